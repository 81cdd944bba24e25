#!/usr/bin/env bash
# The error-log entries on standard error as make and editors take them,
# and the README's Makefile rule:
#   editors.sh PROGRAM README
set -u
prog=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Line 3 of the document is 300 characters long: the log counts it as two
# lines, so "..FTZ=2" is line 5 for the log and line 4 for an editor.
{
  printf '..FTS=80\r\n..ED=SUB.DOC\r\n'
  printf 'x%.0s' $(seq 300)
  printf '\r\n..FTZ=2\r\n'
} > T.DOC
printf 'text\r\n..ED=X\r\n' > SUB.DOC
expected='T.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]
SUB.DOC:2: error 001: unzulässige  Kommandoreihenfolge [..ED=X]
T.DOC:5: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]'

timeout 10 "$prog" -q T 2> errors.txt
rc=$?
[ $rc = 0 ] || fail "exit $rc"
[ "$(cat errors.txt)" = "$expected" ] || fail "standard error: $(cat errors.txt)"

# The GNU form FILE:LINE: message, which Emacs's compilation mode and Vim's
# default errorformat ("%f:%l:%m") read.
while IFS= read -r line; do
  [[ $line =~ ^([^:]+):([0-9]+):\ (.*)$ ]] || fail "not FILE:LINE: message: $line"
  [ -e "${BASH_REMATCH[1]}" ] || fail "no such file: ${BASH_REMATCH[1]}"
done < errors.txt

# Vim itself, with its default errorformat, when it is installed.
if command -v vim >/dev/null; then
  vim -N -u NONE -i NONE -es -c 'set errorformat&' -c 'cfile errors.txt' \
    -c 'call writefile(map(getqflist(), {_, v -> v.valid . " " . bufname(v.bufnr) . ":" . v.lnum}), "quickfix.txt")' \
    -c 'qa!' < /dev/null
  [ "$(cat quickfix.txt)" = "1 T.DOC:1
1 SUB.DOC:2
1 T.DOC:5" ] || fail "Vim's quickfix list: $(cat quickfix.txt)"
else
  echo "vim not installed: its quickfix list not checked"
fi

# The Makefile rule of the README: a list with entries in its log is not
# kept (exit 2, .DELETE_ON_ERROR), a clean one is, and is then up to date.
if command -v make >/dev/null; then
  sed -n '/^```make$/,/^```$/p' "$readme" | sed '1d;$d' > Makefile
  grep -qF '$(SATZPRO) -q --strict $<' Makefile || fail "no Makefile rule in the README: $(cat Makefile)"
  rm -f T.LST
  make -s SATZPRO="$prog" T.LST > make.out 2>&1
  rc=$?
  [ $rc != 0 ] || fail "make succeeded on a document with problems"
  [ ! -e T.LST ] || fail "make kept T.LST after the failed run"
  grep -q '^T.DOC:1: error 002' make.out || fail "make's output lacks the entries: $(cat make.out)"
  printf 'x\r\n' > CLEAN.DOC
  make -s SATZPRO="$prog" CLEAN.LST > make.out 2>&1 || fail "make failed: $(cat make.out)"
  [ -e CLEAN.LST ] && [ ! -e CLEAN.FHL ] || fail "after make: $(ls)"
  [ "$(make SATZPRO="$prog" CLEAN.LST)" = "make: 'CLEAN.LST' is up to date." ] ||
    fail "CLEAN.LST made again"
else
  echo "make not installed: the Makefile rule not checked"
fi
echo pass
