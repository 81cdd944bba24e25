" SATZPRO documents: a file named *.DOC or *.doc whose first 20 non-empty
" lines include a command line, a file of any other name (that no other
" rule claimed) whose first non-empty line is one; never a file with a NUL
" byte in its first 512 bytes.

" Does line l begin with a command word of SATZPRO?
function! s:IsCommand(l) abort
  return a:l =~# '^\.\.\%(\*\|ED=\|RRA=\|SI=\|AK=\|BR=\|F\%(FA\|FE\|KA\|KE\)'
        \ . '\|F\%(TS\|TZ\|LR\|RR\|RZ\)=\|IVA=\|SWA=\|SWB=\|ES=\|EZ=\|I\d\|NS\|NZ\|RZ=\|SWE=\|TA\|TW\)'
endfunction

" The buffer holds a NUL byte (a NL in the buffer's lines) in its first 512
" bytes.
function! s:HasNul() abort
  let bytes = 0
  let n = 1
  while n <= line('$') && bytes < 512
    let l = getline(n)
    if stridx(strpart(l, 0, 512 - bytes), "\n") >= 0
      return 1
    endif
    let bytes += len(l) + 1
    let n += 1
  endwhile
  return 0
endfunction

" Is a command among the first `lines` non-empty lines?
function! s:CommandWithin(lines) abort
  let seen = 0
  let n = 1
  while n <= line('$') && seen < a:lines
    let l = getline(n)
    if l =~# '\S'
      if s:IsCommand(l)
        return 1
      endif
      let seen += 1
    endif
    let n += 1
  endwhile
  return 0
endfunction

function! s:Detect(lines) abort
  if !s:HasNul() && s:CommandWithin(a:lines)
    setfiletype satzpro
  endif
endfunction

autocmd BufNewFile,BufRead *.DOC,*.doc call s:Detect(20)
autocmd BufNewFile,BufRead * if !did_filetype() | call s:Detect(1) | endif
