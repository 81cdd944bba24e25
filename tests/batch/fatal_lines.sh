#!/usr/bin/env bash
# Every fatal end writes one line to standard error, naming the file and the
# cause, after the screen's last line; real files and the real system's
# errors:
#   fatal_lines.sh PROGRAM
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Each row runs in a fresh directory holding T.DOC (clean), F.DOC (one
# rejected command, so the error log is opened) and I.DOC (included by
# J.DOC, with a rejected command of its own).
row=0
setup() {
  row=$((row + 1))
  dir="$work/$row"
  mkdir "$dir" && cd "$dir" || exit 1
  printf 'x\r\n' > T.DOC
  printf 'x\r\n..FTZ=5\r\n' > F.DOC
  printf '..ED=I.DOC\r\nx\r\n' > J.DOC
  printf 'i\r\n..FTS=999\r\n' > I.DOC
}

# check WHAT EXIT LINE ARGS...: standard error is exactly LINE, the exit
# code is EXIT; run once more with both streams in one file, LINE is its
# last line, after every line of the screen.
check() {
  local what=$1 code=$2 line=$3
  shift 3
  timeout 10 "$prog" "$@" < /dev/null > out.txt 2> err.txt
  local rc=$?
  [ $rc = "$code" ] || fail "$what: exit $rc, expected $code"
  [ "$(cat err.txt)" = "$line" ] || fail "$what: standard error: $(cat err.txt)"
  [ "$(wc -l < err.txt)" = 1 ] || fail "$what: $(wc -l < err.txt) lines on standard error"
  timeout 10 "$prog" "$@" < /dev/null > both.txt 2>&1
  [ "$(tail -n 1 both.txt)" = "$line" ] || fail "$what: not the last line: $(cat both.txt)"
  [ "$(head -n -1 both.txt)" = "$(cat out.txt)" ] || fail "$what: the screen differs around it"
}

setup
check "missing document" 1 "satzpro: N.DOC: cannot open: No such file or directory" 'N;'
grep -qx 'SATZPRO - Programmende' out.txt || fail "missing document: no closing line"
[ ! -e N.LST ] && [ ! -e N.FHL ] || fail "missing document: files made: $(ls)"

setup
mkdir D.DOC
check "document is a directory" 1 "satzpro: D.DOC: is a directory" 'D;'

setup
ln -s /dev/full X.LST
check "list file on a full device" 1 "satzpro: X.LST: write failed: No space left on device" \
  'T X;'
[ "$(tail -n 1 out.txt)" = "9   028" ] || fail "list file on a full device: screen ends $(tail -n 1 out.txt)"

setup
check "list file in no directory" 1 "satzpro: nodir/L.LST: cannot open: No such file or directory" \
  'T nodir/L;'

setup
ln -s /dev/full E.FHL
check "error log on a full device" 1 "satzpro: E.FHL: write failed: No space left on device" \
  'F F E;'

setup
check "error log in no directory" 1 \
  "satzpro: nodir/E.FHL: cannot open: No such file or directory" 'F F nodir/E;'

setup
ln -s T.DOC L.LST
check "list file linked to the document" 1 "satzpro: L.LST: is the same file as T.DOC" 'T L;'
[ "$(cat T.DOC)" = x$'\r' ] || fail "the document was changed"

setup
ln -s I.DOC S.FHL
check "error log linked to the included file" 1 "satzpro: S.FHL: is the same file as I.DOC" \
  'J J S;'

setup
check "input ended at the document prompt" 1 \
  "satzpro: end of input while asking for the document name"
check "input ended at the list prompt" 1 \
  "satzpro: end of input while asking for the list file name" T
check "input ended at the error log prompt" 1 \
  "satzpro: end of input while asking for the error log name" T,,
[ ! -e T.LST ] || fail "a list file was made after the input ended"

# A control byte of a file name never reaches the terminal through standard
# error: ESC [ 2 J (clear the screen) in a name is shown as "?[2J", in fatal
# lines, usage errors and the file part of diagnostics alike.
setup
clear=$'\033[2J'
cp F.DOC "F${clear}.DOC"
ln -s T.DOC "L${clear}.LST"
printf 'x\r\n' > "O${clear}.DOC"
long="${clear}$(printf 'x%.0s' {1..58}).LST"
check "missing document with ESC" 1 "satzpro: N?[2J.DOC: cannot open: No such file or directory" \
  -q "N${clear}.DOC"
check "list file with ESC linked to the document" 1 \
  "satzpro: L?[2J.LST: is the same file as T.DOC" -q T.DOC "L${clear}.LST"
check "over-long name with ESC" 1 "satzpro: ?[2J${long#"$clear"}: file name longer than 65 characters" \
  -q T.DOC "$long"
check ".DOC list file with ESC" 1 \
  "satzpro: O?[2J.DOC: refusing to write the list file over a document (.DOC); use --force if you mean it" \
  -q T.DOC "O${clear}.DOC"
check "diagnostics of a document with ESC" 0 \
  "F?[2J.DOC:2: error 001: unzulässige  Kommandoreihenfolge [..FTZ=5]" \
  -q --diagnostics "F${clear}.DOC" X.LST X.FHL

# --help and --version that cannot be written: the reason, exit 1.
for option in --help --version; do
  timeout 10 "$prog" $option > /dev/full 2> err.txt
  rc=$?
  [ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: write error: No space left on device" ] ||
    fail "$option on a full device: exit $rc, $(cat err.txt)"
done

# Orderly ends write no fatal line: with entries in the log (the one line
# counts them), and when the dialog is cancelled (nothing).
setup
timeout 10 "$prog" 'F;' > out.txt 2> err.txt
rc=$?
[ $rc = 0 ] && [ "$(cat err.txt)" = "satzpro: 1 error in F.DOC; see the error log F.FHL" ] &&
  [ -e F.FHL ] || fail "orderly run: exit $rc, $(cat err.txt)"
printf '\033' | timeout 10 "$prog" T > out.txt 2> err.txt
rc=$?
[ $rc = 0 ] && [ ! -s err.txt ] || fail "cancelled: exit $rc, $(cat err.txt)"
echo pass
