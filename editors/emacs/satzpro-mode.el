;;; satzpro-mode.el --- Major mode for SATZPRO documents  -*- lexical-binding: t -*-

;; Copyright 2026 the SATZPRO developers
;; SPDX-License-Identifier: MIT
;; Keywords: wp

;;; Commentary:

;; A SATZPRO document is plain text whose lines beginning with two full
;; stops are commands.  This mode shows them: the command words up to the
;; columns that are recognised (upper case only), their parameters, the
;; columns after them that are not read, comment lines "..*", lines that
;; look like a command but are printed as text, "..F" lines that are no
;; layout command and are dropped, the header and footer blocks with their
;; date, page and heading codes, the counter codes of text lines, and the
;; keyword markers of filled text ("_" unless "..SWB=" sets another one in
;; the format phase).  `compile-command' formats the document without the
;; dialog; the entries of the error log come into the compilation buffer.
;;
;; In init.el:  (require 'satzpro-mode)
;; Then a *.DOC or *.doc file with a command line among its first 20
;; non-empty lines opens in this mode, and so does a file of another name
;; that no other mode claims when its first non-empty line is a command.

;;; Code:

(defvar compile-command)

(defconst satzpro-command-regexp
  (concat "\\.\\.\\(?:\\*\\|ED=\\|RRA=\\|SI=\\|AK=\\|BR=\\|F\\(?:FA\\|FE\\|KA\\|KE\\)"
          "\\|F\\(?:TS\\|TZ\\|LR\\|RR\\|RZ\\)=\\|IVA=\\|SWA=\\|SWB=\\|ES=\\|EZ=\\|I[0-9]"
          "\\|NS\\|NZ\\|RZ=\\|SWE=\\|TA\\|TW\\)")
  "The beginning of a line that SATZPRO takes as a command.")

(defconst satzpro--numeric
  '((1 . font-lock-keyword-face) (2 . font-lock-constant-face)
    (3 . font-lock-comment-face) (4 . error))
  "Faces of a command word, its parameter, the columns not read, a wrong one.
The groups: 1 the command word, 2 its parameter, 3 the columns after it
that are not read, 4 a parameter that is not of its kind.")

(defconst satzpro--early-commands
  `(("\\(\\.\\.\\*.*\\)" (1 . font-lock-comment-face))
    ("\\(\\.\\.ED=\\)\\(.\\{0,65\\}\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-string-face) (3 . font-lock-comment-face))
    ("\\(\\.\\.RRA=\\)\\(?:\\([JN]\\)\\(.*\\)\\|\\(.+\\)\\)?" ,@satzpro--numeric)
    ("\\(\\.\\.SI=\\)\\(?:\\([0-9]\\)\\(.*\\)\\|\\(.+\\)\\)?" ,@satzpro--numeric)
    ("\\(\\.\\.\\(?:AK\\|BR\\)=\\)\\(?:\\([0-9]\\{1,3\\}\\)\\(.*\\)\\|\\(.+\\)\\)?"
     ,@satzpro--numeric)
    ("\\(\\.\\.F\\(?:FA\\|FE\\|KA\\|KE\\)\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-comment-face))
    ("\\(\\.\\.F\\(?:TS\\|TZ\\|LR\\|RR\\)=\\)\\(?:\\([0-9]\\{1,3\\}\\)\\(.*\\)\\|\\(.+\\)\\)?"
     ,@satzpro--numeric)
    ("\\(\\.\\.\\(?:FRZ\\|SWB\\)=\\)\\(?:\\([^ ]\\)\\(.*\\)\\|\\(.+\\)\\)?" ,@satzpro--numeric)
    ("\\(\\.\\.\\(?:IVA\\|SWA\\)=\\)\\(.\\{0,65\\}\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-string-face) (3 . font-lock-comment-face))
    ;; Every other "..F" line: dropped in the format phase, error 001 after.
    ("\\(\\.\\.F.*\\)" (1 . error)))
  "The commands executed wherever they stand, also in a header or footer block.
Each is a regexp for the line and the faces of its groups.")

(defconst satzpro--late-commands
  `(("\\(\\.\\.\\(?:ES\\|EZ\\|RZ\\)=\\)\\(?:\\([0-9]\\{1,3\\}\\)\\(.*\\)\\|\\(.+\\)\\)?"
     ,@satzpro--numeric)
    ("\\(\\.\\.I\\)\\([0-9]\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-constant-face)
     (3 . font-lock-function-name-face))
    ("\\(\\.\\.I.*\\)" (1 . error))
    ("\\(\\.\\.\\(?:NS\\|NZ\\|TA\\|TW\\)\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-comment-face))
    ("\\(\\.\\.SWE=\\)\\(.\\{0,40\\}\\)\\(.*\\)"
     (1 . font-lock-keyword-face) (2 . font-lock-string-face) (3 . font-lock-comment-face))
    ;; Two full stops and no command: printed as text.
    ("\\(\\.\\..*\\)" (1 . font-lock-warning-face)))
  "The commands of the text, which are lines of a header or footer block there.
Each is a regexp for the line and the faces of its groups.")

(defconst satzpro--head-code "&\\(?:DATUM-[DE]\\|S[12]\\|I[NT][0-9]\\)"
  "The date, page and heading codes of header and footer lines.")

(defconst satzpro--counter-code "&\\(?:VAR\\|RFV\\)[0-9]"
  "The counter codes of text lines.")

(defvar-local satzpro--layout nil
  "The blocks and the keyword marker of the buffer.
A list (TICK MARKER BLOCKS): BLOCKS a list of (START END KIND), KIND
`header', `footer' or `verbatim', the lines from START up to END inside it.")

(defun satzpro--scan ()
  "Find the keyword marker and the blocks of the buffer.
The marker is the last one \"..SWB=\" sets before the first text line or
text command; blocks run from their first command to their second
\(\"..FKA\" to \"..FKE\", \"..FFA\" to \"..FFE\", \"..TW\" to \"..TA\") or to
the end of the buffer."
  (save-excursion
    (save-restriction
      (widen)
      (goto-char (point-min))
      (let ((marker "_") (header nil) (footer nil) (case-fold-search nil))
        (while (and (not (eobp))
                    (cond ((looking-at "\\.\\.\\(?:\\*\\|ED=\\|RRA=\\|SI=\\|AK=\\|BR=\\|F\\|IVA=\\|SWA=\\|SWB=\\)")
                           (cond ((looking-at "\\.\\.SWB=\\([^ \n]\\)")
                                  (setq marker (match-string-no-properties 1)))
                                 ((and (looking-at "\\.\\.FKA") (not header)) (setq header 'open))
                                 ((and (looking-at "\\.\\.FKE") (eq header 'open)) (setq header 'closed))
                                 ((and (looking-at "\\.\\.FFA") (not footer)) (setq footer 'open))
                                 ((and (looking-at "\\.\\.FFE") (eq footer 'open)) (setq footer 'closed)))
                           t)
                          (t (or (eq header 'open) (eq footer 'open)))))
          (forward-line 1))
        (goto-char (point-min))
        (let ((blocks nil) (kind nil) (start nil)
              (ends '((header . "..FKE") (footer . "..FFE") (verbatim . "..TA"))))
          (while (re-search-forward "^\\.\\.\\(?:FKA\\|FFA\\|TW\\|FKE\\|FFE\\|TA\\)" nil t)
            (let ((word (match-string-no-properties 0)))
              (cond ((null kind)
                     (setq kind (cdr (assoc word '(("..FKA" . header) ("..FFA" . footer)
                                                   ("..TW" . verbatim)))))
                     (setq start (min (point-max) (1+ (line-end-position)))))
                    ((equal word (cdr (assq kind ends)))
                     (push (list start (line-beginning-position) kind) blocks)
                     (setq kind nil))))
            (forward-line 1))
          (when kind (push (list start (point-max) kind) blocks))
          (list (buffer-chars-modified-tick) marker blocks))))))

(defun satzpro--layout ()
  "The layout of the buffer, scanned again after every change."
  (unless (eq (car satzpro--layout) (buffer-chars-modified-tick))
    (setq satzpro--layout (satzpro--scan)))
  satzpro--layout)

(defun satzpro--context (pos layout)
  "Return the block of LAYOUT around the line at POS.
That is `header', `footer', `verbatim', or nil for none."
  (let ((found nil))
    (dolist (b (nth 2 layout))
      (when (and (>= pos (nth 0 b)) (< pos (nth 1 b)))
        (setq found (nth 2 b))))
    found))

(defun satzpro--command (commands)
  "Fontify the line at point if it is one of COMMANDS; non-nil then."
  (let ((done nil))
    (while (and commands (not done))
      (let ((c (car commands)))
        (when (looking-at (car c))
          (dolist (g (cdr c))
            (when (match-beginning (car g))
              (put-text-property (match-beginning (car g)) (match-end (car g)) 'face (cdr g))))
          (setq done t)))
      (setq commands (cdr commands)))
    done))

(defun satzpro--codes (regexp face eol)
  "Give FACE to every match of REGEXP from point to EOL."
  (while (re-search-forward regexp eol t)
    (put-text-property (match-beginning 0) (match-end 0) 'face face)))

(defun satzpro--markers (marker eol)
  "Fontify the keyword MARKERs from point to EOL and the keywords between them."
  (let ((m (regexp-quote marker)))
    (while (re-search-forward m eol t)
      (let ((open (match-beginning 0)))
        (put-text-property open (point) 'face 'font-lock-builtin-face)
        (when (re-search-forward m eol t)
          (put-text-property (match-beginning 0) (point) 'face 'font-lock-builtin-face)
          (when (< (+ open 1) (match-beginning 0))
            (put-text-property (+ open 1) (match-beginning 0) 'face 'underline)))))))

(defun satzpro--fontify (limit)
  "Fontify the lines from point to LIMIT.
A font-lock matcher that applies the faces itself and finds nothing."
  (let ((layout (satzpro--layout)) (case-fold-search nil))
    (beginning-of-line)
    (while (< (point) limit)
      (let ((bol (point)) (eol (line-end-position))
            (context (satzpro--context (point) layout)))
        (cond ((satzpro--command satzpro--early-commands))
              ((memq context '(header footer))
               (if (looking-at "\\.\\..*")
                   (put-text-property bol (match-end 0) 'face 'font-lock-warning-face)
                 (put-text-property bol eol 'face 'font-lock-doc-face)
                 (satzpro--codes satzpro--head-code 'font-lock-preprocessor-face eol)))
              ((satzpro--command satzpro--late-commands))
              (t
               (satzpro--codes satzpro--counter-code 'font-lock-preprocessor-face eol)
               (goto-char bol)
               (unless (eq context 'verbatim)
                 (satzpro--markers (nth 1 layout) eol))))
        (goto-char bol)
        (forward-line 1)
        (when (eobp) (goto-char limit)))))
  nil)

(defvar satzpro-font-lock-keywords '((satzpro--fontify))
  "The faces of a SATZPRO document, given line by line by one function.
The function knows the blocks each line stands in.")

;;;###autoload
(defun satzpro-document-p (lines)
  "Return non-nil when the buffer is a SATZPRO document.
That is: no NUL byte in its first 512 bytes, and a command line among
its first LINES non-empty lines."
  (save-excursion
    (save-restriction
      (widen)
      (goto-char (point-min))
      (and (let ((case-fold-search nil))
             (not (search-forward "\0" (min (point-max) (+ (point-min) 512)) t)))
           (let ((seen 0) (found nil) (case-fold-search nil))
             (goto-char (point-min))
             (while (and (not found) (< seen lines) (not (eobp)))
               (unless (looking-at "[ \t\r\f]*$")
                 (setq found (looking-at satzpro-command-regexp))
                 (setq seen (1+ seen)))
               (forward-line 1))
             found)))))

;;;###autoload
(defconst satzpro-file-name-regexp "\\.\\(?:DOC\\|doc\\)\\'"
  "The names of documents.")

;;;###autoload
(defun satzpro-mode-maybe ()
  "Choose `satzpro-mode' for a *.DOC or *.doc file if it is a document.
It is when a command line is among its first 20 non-empty lines; any
other file gets the default major mode."
  (if (satzpro-document-p 20)
      (satzpro-mode)
    (funcall (default-value 'major-mode))))

;;;###autoload
(defun satzpro-magic-p ()
  "Return non-nil for a document that no entry of `auto-mode-alist' claims.
That is a file of a name other than *.DOC whose first non-empty line is
a command."
  (and buffer-file-name
       (not (let ((case-fold-search nil))
              (string-match-p satzpro-file-name-regexp buffer-file-name)))
       (not (assoc-default buffer-file-name auto-mode-alist #'string-match))
       (satzpro-document-p 1)))

;;;###autoload
(define-derived-mode satzpro-mode text-mode "SATZPRO"
  "Major mode for SATZPRO documents.
Command lines, their parameters, comments, header and footer blocks,
codes and keyword markers are highlighted; \\[compile] formats the
document with \"satzpro -q --strict FILE\" and lists the entries of its
error log."
  (setq-local font-lock-defaults '(satzpro-font-lock-keywords t))
  ;; A block command changes the lines below it.
  (setq-local jit-lock-contextually t)
  (setq-local comment-start "..* ")
  (setq-local comment-start-skip "^\\.\\.\\*+ *")
  (setq-local comment-end "")
  (setq-local comment-use-syntax nil)
  ;; Comment lines begin in column 1.
  (setq-local comment-style 'plain)
  ;; Command lines are not filled into the text.
  (setq-local paragraph-separate (concat "\\.\\.\\|" paragraph-separate))
  (setq-local paragraph-start (concat "\\.\\.\\|" paragraph-start))
  (setq-local compile-command
              (concat "satzpro -q --strict "
                      (if buffer-file-name
                          (shell-quote-argument (file-name-nondirectory buffer-file-name))
                        ""))))

;; The entries with a line are in the GNU form, which compilation mode reads;
;; 004 has none.
(with-eval-after-load 'compile
  (defvar compilation-error-regexp-alist)
  (defvar compilation-error-regexp-alist-alist)
  (add-to-list 'compilation-error-regexp-alist-alist
               '(satzpro "^\\([^: \n][^:\n]*\\): error [0-9]+: " 1 nil nil 2))
  (add-to-list 'compilation-error-regexp-alist 'satzpro))

;;;###autoload
(add-to-list 'auto-mode-alist (cons satzpro-file-name-regexp #'satzpro-mode-maybe))
;;;###autoload
(add-to-list 'magic-mode-alist (cons #'satzpro-magic-p #'satzpro-mode))

(provide 'satzpro-mode)

;;; satzpro-mode.el ends here
