" Vim filetype plugin
" Language:	SATZPRO document
"
" Comment lines begin with "..*"; ":make" runs satzpro on the document.

if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal commentstring=..*\ %s
compiler satzpro
let b:undo_ftplugin = 'setlocal commentstring< makeprg< errorformat<'
