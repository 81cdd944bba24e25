;;; satzpro-mode-test.el --- Tests of satzpro-mode  -*- lexical-binding: t -*-

;; Run by emacs.sh in a directory that holds the fixtures, the detection
;; files and detect.txt (each name and what it must be taken for).

;;; Code:

(require 'ert)
(require 'satzpro-mode)

(defvar satzpro-test-dir (file-name-directory (or load-file-name buffer-file-name))
  "The folder of the tests, with positions.txt.")

(defun satzpro-test-rows (file)
  "The lines of FILE that are not comments, split at blanks."
  (with-temp-buffer
    (insert-file-contents file)
    (delq nil (mapcar (lambda (l) (unless (or (string-prefix-p "#" l) (string= l ""))
                                   (split-string l)))
                      (split-string (buffer-string) "\n")))))

(ert-deftest satzpro-mode-compiles-cleanly ()
  (let ((byte-compile-error-on-warn t)
        (byte-compile-dest-file-function (lambda (_) (make-temp-file "satzpro-mode" nil ".elc"))))
    (should (byte-compile-file (locate-library "satzpro-mode.el")))))

(ert-deftest satzpro-mode-detects-documents ()
  (dolist (row (satzpro-test-rows "detect.txt"))
    (let* ((buffer (find-file-noselect (car row)))
           (wanted (cdr (assoc (cadr row) '(("satzpro" . satzpro-mode) ("text" . text-mode)
                                           ("other" . fundamental-mode))))))
      (should (equal (list (car row) (buffer-local-value 'major-mode buffer))
                     (list (car row) wanted)))
      (kill-buffer buffer))))

(ert-deftest satzpro-mode-faces ()
  (dolist (row (satzpro-test-rows (expand-file-name "positions.txt" satzpro-test-dir)))
    (with-current-buffer (find-file-noselect (nth 0 row))
      (font-lock-ensure)
      (goto-char (point-min))
      (forward-line (1- (string-to-number (nth 1 row))))
      (forward-char (1- (string-to-number (nth 2 row))))
      (let ((face (get-text-property (point) 'face)))
        (should (equal (list (nth 0 row) (nth 1 row) (nth 2 row) (if face (symbol-name face) "-"))
                       (list (nth 0 row) (nth 1 row) (nth 2 row) (nth 4 row))))))))

(ert-deftest satzpro-mode-comments ()
  (with-temp-buffer
    (satzpro-mode)
    ;; In column 1 also before indented lines.
    (insert "  eingerueckt\n  weiter\n")
    (comment-region (point-min) (point-max))
    (should (equal (buffer-string) "..*   eingerueckt\n..*   weiter\n"))
    (uncomment-region (point-min) (point-max))
    (should (equal (buffer-string) "  eingerueckt\n  weiter\n"))))

(ert-deftest satzpro-mode-compiles-the-document ()
  (with-current-buffer (find-file-noselect "my report.DOC")
    (should (eq major-mode 'satzpro-mode))
    (should (equal compile-command "satzpro -q --strict my\\ report.DOC"))
    (let* ((compilation-buffer (compile compile-command))
           (process (get-buffer-process compilation-buffer)))
      (while (process-live-p process) (accept-process-output process 0.1))
      (with-current-buffer compilation-buffer
        (goto-char (point-min))
        (let ((found nil))
          (dotimes (_ 2)
            (compilation-next-error 1)
            (let ((loc (compilation--message->loc (get-text-property (point) 'compilation-message))))
              (push (list (caar (compilation--loc->file-struct loc)) (compilation--loc->line loc))
                    found)))
          (should (equal (nreverse found) '(("my report.DOC" 1) ("my report.DOC" 3)))))))))

(ert-deftest satzpro-mode-diagnostics-in-compilation-mode ()
  (with-temp-buffer
    (insert "satzpro -q --strict T\n")
    (insert-file-contents "sample.txt")
    (compilation-mode)
    (let ((found nil))
      (goto-char (point-min))
      (condition-case nil
          (while t
            (compilation-next-error 1)
            (let* ((message (get-text-property (point) 'compilation-message))
                   (loc (compilation--message->loc message)))
              (push (list (caar (compilation--loc->file-struct loc)) (compilation--loc->line loc)
                          (compilation--message->type message))
                    found)))
        (error nil))
      ;; Type 2 is an error, 1 a warning.
      (should (equal (nreverse found) '(("T.DOC" 3 2) ("CHAPTER.DOC" 12 2) ("T.DOC" nil 2)
                                        ("R.DOC" 7 1)))))))

;;; satzpro-mode-test.el ends here
