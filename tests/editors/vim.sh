#!/usr/bin/env bash
# Vim with the files of editors/vim: the syntax groups at the positions of
# positions.txt, the detection of documents, and the compiler's quickfix
# entries from sample diagnostics and from ":make" on a document:
#   vim.sh PROGRAM SOURCE_DIR
set -u
prog=$1
src=$2
here=$src/tests/editors
. "$here/common.sh"
require vim
vim -N -u NONE -i NONE -es -c 'if !has("syntax") || !has("quickfix") | cq | endif' -c 'qa!' </dev/null ||
  fail "this vim has no syntax highlighting or quickfix (vim-tiny?); install vim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export PATH="$(dirname "$prog"):$PATH"

# vim -es runs FILE.vim with the runtime path of the source tree, as a user
# with ":set rtp+=" would.
run_vim() {
  vim -N -u NONE -i NONE -es --cmd "set rtp^=$src/editors/vim" -c 'filetype plugin on' \
    -c 'syntax on' -S "$1" -c 'qa!' </dev/null
}

# The syntax groups.
cp "$here/SYNTAX.DOC" "$here/MARKERS.doc" .
cat > groups.vim <<VIM
let out = []
for row in filter(readfile('$here/positions.txt'), {_, v -> v !~ '^#'})
  let [file, line, col, group] = split(row)[0:3]
  if bufname('%') !=# file
    execute 'edit ' . file
  endif
  let name = synIDattr(synID(str2nr(line), str2nr(col), 1), 'name')
  call add(out, join([file, line, col, name ==# '' ? '-' : name, &filetype]))
endfor
call writefile(out, 'groups.txt')
VIM
run_vim groups.vim
expected=$(grep -v '^#' "$here/positions.txt" | awk '{ print $1, $2, $3, $4, "satzpro" }')
[ -s groups.txt ] || fail "vim wrote no groups"
diff <(echo "$expected") groups.txt > groups.diff || fail "syntax groups (expected, found):
$(cat groups.diff)"

# Detection.
expected=$(detection_files | sed 's/ other$/ -/')
cat > detect.vim <<'VIM'
let out = []
for f in ['PLAIN.DOC', 'LINE20.DOC', 'LINE21.doc', 'LOWER.DOC', 'chapter', 'chapter2', 'chapter3',
      \ 'notes.txt', 'NUL.DOC', 'LATENUL.DOC', 'SYNTAX.DOC', 'MARKERS.doc']
  execute 'edit ' . f
  call add(out, f . ' ' . (&filetype ==# '' ? '-' : &filetype))
  bwipe!
endfor
call writefile(out, 'detect.txt')
VIM
run_vim detect.vim
[ "$(cat detect.txt)" = "$expected" ] || fail "detection: $(cat detect.txt)"

# The compiler's errorformat on diagnostics as satzpro writes them: entries
# of the error log are errors (004 without a line), replaced characters
# warnings, other lines text.
sample_diagnostics > sample.txt
cat > efm.vim <<'VIM'
compiler satzpro
let out = [&makeprg]
cgetfile sample.txt
for v in getqflist()
  call add(out, join([v.valid, bufname(v.bufnr), v.lnum, v.type, v.nr, v.text], '|'))
endfor
call writefile(out, 'efm.txt')
VIM
run_vim efm.vim
expected="satzpro -q --strict %:S
1|T.DOC|3|E|2|unzulässiger Kommandoparameter [..FTS=80]
1|CHAPTER.DOC|12|E|1|unzulässige  Kommandoreihenfolge [..FTZ=60]
1|T.DOC|0|E|4|Dateifehler  Dateiname 1
1|R.DOC|7|W|-1|character not in code page 437 replaced by '?'
0||0||-1|satzpro: R.DOC: 4 more lines with replaced characters"
[ "$(cat efm.txt)" = "$expected" ] || fail "quickfix from the sample: $(cat efm.txt)"

# ":make" on a document with two problems: the filetype plugin sets the
# compiler.
problem_document
cat > make.vim <<'VIM'
edit my\ report.DOC
silent make
let out = []
for v in getqflist()
  call add(out, join([v.valid, bufname(v.bufnr), v.lnum, v.type, v.nr], '|'))
endfor
call writefile(out, 'make.txt')
VIM
run_vim make.vim > /dev/null
expected='1|my report.DOC|1|E|2
1|my report.DOC|3|E|1'
[ "$(cat make.txt)" = "$expected" ] || fail "quickfix from :make: $(cat make.txt)"
[ -e 'my report.FHL' ] && [ -e 'my report.LST' ] || fail ":make did not run satzpro: $(ls)"
echo pass
