" Vim syntax file
" Language:	SATZPRO document (text lines and ".." command lines)
"
" A command line starts in column 1 with two full stops and is recognised
" by its fixed leading columns, upper case; what follows the recognised
" columns and the parameter is not read (group satzproIgnored). A line that
" starts with ".." and is no command is printed as text (satzproUnknown),
" except that every "..F" line is taken as a layout command: one that is
" none of them is dropped in the format phase (satzproDropped). The keyword
" marker is "_" unless a "..SWB=" of the format phase sets another one; it
" is read when the syntax is loaded (":set syntax=satzpro" reads it again).

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

syn case match
syn sync fromstart

" Text that looks like a command, and "..F" lines that are none.
syn match satzproUnknown /^\.\..*/
syn match satzproDropped /^\.\.F.*/

" The parameters, each after its command word.
syn match satzproIgnored /.\+/ contained
syn match satzproBad /.\+/ contained
syn match satzproNumber /\d\{1,3}/ contained nextgroup=satzproIgnored
syn match satzproDigit /\d/ contained nextgroup=satzproIgnored
syn match satzproSwitch /[JN]/ contained nextgroup=satzproIgnored
syn match satzproChar /[^ ]/ contained nextgroup=satzproIgnored
syn match satzproFileName /.\{1,65}/ contained nextgroup=satzproIgnored
syn match satzproTitle /.\{1,65}/ contained nextgroup=satzproIgnored
syn match satzproKeywordEntry /.\{1,40}/ contained nextgroup=satzproIgnored
syn match satzproHeadingText /.\+/ contained

" Commands accepted anywhere, and the format commands: executed also
" between the lines of a header or footer block.
syn match satzproComment /^\.\.\*.*/
syn match satzproCommand /^\.\.ED=/ nextgroup=satzproFileName
syn match satzproCommand /^\.\.RRA=/ nextgroup=satzproSwitch,satzproBad
syn match satzproCommand /^\.\.SI=/ nextgroup=satzproDigit,satzproBad
syn match satzproCommand /^\.\.\%(AK\|BR\)=/ nextgroup=satzproNumber,satzproBad
syn match satzproCommand /^\.\.F\%(FA\|FE\|KA\|KE\)/ nextgroup=satzproIgnored
syn match satzproCommand /^\.\.F\%(TS\|TZ\|LR\|RR\)=/ nextgroup=satzproNumber,satzproBad
syn match satzproCommand /^\.\.FRZ=/ nextgroup=satzproChar,satzproBad
syn match satzproCommand /^\.\.\%(IVA\|SWA\)=/ nextgroup=satzproTitle
syn match satzproCommand /^\.\.SWB=/ nextgroup=satzproChar,satzproBad
syn cluster satzproEarly contains=satzproComment,satzproCommand,satzproDropped

" Text commands: they end the format phase. Inside a header or footer block
" they are lines of the block, not commands.
syn match satzproTextCommand /^\.\.\%(ES\|EZ\|RZ\)=/ nextgroup=satzproNumber,satzproBad
syn match satzproBadHeading /^\.\.I\%(\d\)\@!.*/
syn match satzproTextCommand /^\.\.I\ze\d/ nextgroup=satzproLevel
syn match satzproLevel /\d/ contained nextgroup=satzproHeadingText
syn match satzproTextCommand /^\.\.\%(NS\|NZ\|TA\|TW\)/ nextgroup=satzproIgnored
syn match satzproTextCommand /^\.\.SWE=/ nextgroup=satzproKeywordEntry
" "..IVA=" is tested before the heading "..I".
syn match satzproCommand /^\.\.IVA=/ nextgroup=satzproTitle

" Counter codes of text lines.
syn match satzproCounterCode /&\%(VAR\|RFV\)\d/

" Keyword markers of filled text: the text between two of them is a keyword
" of the index; a marker without its pair is still removed.
let s:marker = '_'
let s:header = ''
let s:footer = ''
for s:n in range(1, line('$'))
  let s:l = getline(s:n)
  if s:l =~# '^\.\.\%(\*\|ED=\|RRA=\|SI=\|AK=\|BR=\|F\|IVA=\|SWA=\|SWB=\)'
    if s:l =~# '^\.\.SWB=[^ ]'
      let s:marker = matchstr(s:l, '^\.\.SWB=\zs.')
    elseif s:l =~# '^\.\.FKA' && s:header ==# ''
      let s:header = 'A'
    elseif s:l =~# '^\.\.FKE' && s:header ==# 'A'
      let s:header = 'E'
    elseif s:l =~# '^\.\.FFA' && s:footer ==# ''
      let s:footer = 'A'
    elseif s:l =~# '^\.\.FFE' && s:footer ==# 'A'
      let s:footer = 'E'
    endif
  elseif s:header !=# 'A' && s:footer !=# 'A'
    " The first text line or text command ends the format phase.
    break
  endif
endfor
let s:m = '\V' . escape(s:marker, '/\')
execute 'syn match satzproMarker /' . s:m . '/'
execute 'syn region satzproKeyword matchgroup=satzproMarker start=/' . s:m . '/ end=/' . s:m . '/ oneline'
unlet s:marker s:header s:footer s:n s:l s:m

" Verbatim text: lines taken as they stand, markers included.
syn region satzproVerbatim matchgroup=satzproTextCommand start=/^\.\.TW.*$/ end=/^\.\.TA.*$/
      \ contains=@satzproEarly,satzproTextCommand,satzproBadHeading,satzproUnknown,satzproCounterCode

" Header and footer blocks: the lines between "..FKA" and "..FKE", "..FFA"
" and "..FFE", with their date, page and heading codes.
syn match satzproHeadCode /&\%(DATUM-[DE]\|S[12]\|I[NT]\d\)/ contained
syn match satzproBlockLine /^\.\..*/ contained
syn region satzproHeader matchgroup=satzproCommand start=/^\.\.FKA.*$/ end=/^\.\.FKE.*$/
      \ contains=@satzproEarly,satzproBlockLine,satzproHeadCode
syn region satzproFooter matchgroup=satzproCommand start=/^\.\.FFA.*$/ end=/^\.\.FFE.*$/
      \ contains=@satzproEarly,satzproBlockLine,satzproHeadCode

hi def link satzproComment      Comment
hi def link satzproCommand      Statement
hi def link satzproTextCommand  Statement
hi def link satzproNumber       Number
hi def link satzproDigit        Number
hi def link satzproLevel        Number
hi def link satzproSwitch       Constant
hi def link satzproChar         Character
hi def link satzproFileName     String
hi def link satzproTitle        String
hi def link satzproKeywordEntry String
hi def link satzproHeadingText  Title
hi def link satzproIgnored      Comment
hi def link satzproBad          Error
hi def link satzproBadHeading   Error
hi def link satzproDropped      Error
hi def link satzproUnknown      WarningMsg
hi def link satzproBlockLine    WarningMsg
hi def link satzproCounterCode  PreProc
hi def link satzproHeadCode     PreProc
hi def link satzproMarker       Special
hi def link satzproKeyword      Underlined
hi def link satzproHeader       Identifier
hi def link satzproFooter       Identifier

let b:current_syntax = 'satzpro'
let &cpo = s:cpo_save
unlet s:cpo_save
