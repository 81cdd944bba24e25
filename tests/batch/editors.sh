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

# LINE is the line an editor shows, counted by line feeds, where the log
# counts other lines: line 3 of the document is 300 characters long (two
# lines for the log), line 5 is 255 characters long before its CR LF (two
# lines), a 0x1A inside line 6 ends a line for the log, and line 7 is a
# command of 308 characters (three lines). Line 3 of the included file
# is 600 characters long. A document read as UTF-8 has a replaced
# character after a long line.
letters() { printf "$1%.0s" $(seq "$2"); }
{
  printf '..FTS=80\r\n..ED=SUB.DOC\r\n'
  letters x 300
  printf '\r\n..FTZ=2\r\n'
  letters E 255
  printf '\r\ny\x1a..BR=0\r\n..FTZ=3 '
  letters w 300
  printf '\r\n'
} > T.DOC
{
  printf 'text\r\n'
  letters q 600
  printf '\r\n..ED=X\r\n'
} > SUB.DOC
{
  printf '..TW\r\n'
  letters a 300
  printf '\r\nEuro \xe2\x82\xac\r\n'
} > U.DOC
expected='T.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]
SUB.DOC:3: error 001: unzulässige  Kommandoreihenfolge [..ED=X]
T.DOC:4: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]
T.DOC:6: error 001: unzulässige  Kommandoreihenfolge [..BR=0]
T.DOC:7: error 001: unzulässige  Kommandoreihenfolge [..FTZ=3]'
warning="U.DOC:3: warning: character not in code page 437 replaced by '?'"

timeout 10 "$prog" -q T 2> errors.txt
rc=$?
[ $rc = 0 ] || fail "exit $rc"
[ "$(cat errors.txt)" = "$expected" ] || fail "standard error: $(cat errors.txt)"
timeout 10 "$prog" -q -e utf-8 U 2> warnings.txt || fail "exit $? for U.DOC"
[ "$(cat warnings.txt)" = "$warning" ] || fail "standard error for U.DOC: $(cat warnings.txt)"
cat warnings.txt >> errors.txt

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
1 SUB.DOC:3
1 T.DOC:4
1 T.DOC:6
1 T.DOC:7
1 U.DOC:3" ] || fail "Vim's quickfix list: $(cat quickfix.txt)"
elif [ "${SATZPRO_REQUIRE_EDITORS:-}" = 1 ]; then
  fail "vim is not installed and SATZPRO_REQUIRE_EDITORS=1 (tools/install-deps test installs it)"
else
  echo "vim not installed: its quickfix list not checked"
fi

# The Makefile rule of the README: a list with entries in its log is not
# kept (exit 2, .DELETE_ON_ERROR), a clean one is, and is then up to date.
if command -v make >/dev/null; then
  sed -n '/^```make$/,/^```$/p' "$readme" | sed '1d;$d' > Makefile
  grep -qF '$(SATZPRO) -q --strict --outline=$*.json $<' Makefile ||
    fail "no Makefile rule in the README: $(cat Makefile)"
  rm -f T.LST
  make -s SATZPRO="$prog" T.LST > make.out 2>&1
  rc=$?
  [ $rc != 0 ] || fail "make succeeded on a document with problems"
  [ ! -e T.LST ] || fail "make kept T.LST after the failed run"
  grep -q '^T.DOC:1: error 002' make.out || fail "make's output lacks the entries: $(cat make.out)"
  printf 'x\r\n' > CLEAN.DOC
  make -s SATZPRO="$prog" CLEAN.LST > make.out 2>&1 || fail "make failed: $(cat make.out)"
  [ -e CLEAN.LST ] && [ -s CLEAN.json ] && [ ! -e CLEAN.FHL ] || fail "after make: $(ls)"
  [ "$(make SATZPRO="$prog" CLEAN.LST)" = "make: 'CLEAN.LST' is up to date." ] ||
    fail "CLEAN.LST made again"
else
  echo "make not installed: the Makefile rule not checked"
fi
echo pass
