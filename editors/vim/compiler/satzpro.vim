" Vim compiler file
" Compiler:	satzpro, the document formatter
"
" ":make" formats the current document without the dialog, and every entry
" of its error log comes into the quickfix list with the diagnostics of
" standard error:
"   FILE:LINE: error NNN: text [columns]    an error-log entry (E)
"   FILE: error 004: text                   the document as a whole (E)
"   FILE:LINE: warning: text                a character replaced (W)
" Other lines (the fatal ends, "satzpro: NAME: ...") are shown as they are.

if exists('current_compiler')
  finish
endif
let current_compiler = 'satzpro'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

CompilerSet makeprg=satzpro\ -q\ --strict\ %:S
CompilerSet errorformat=%E%f:%l:\ error\ %n:\ %m,
      \%E%f:\ error\ %n:\ %m,
      \%W%f:%l:\ warning:\ %m,
      \%f:%l:\ %m

let &cpo = s:cpo_save
unlet s:cpo_save
