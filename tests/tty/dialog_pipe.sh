#!/usr/bin/env bash
# The dialog when standard input and output are not a terminal:
#   dialog_pipe.sh PROGRAM
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\nx\r\n' > TEST.DOC
printf '\fx%20s\r\n%21s\r\n' '' '' > want.LST

# No keys at all: the list prompt finds the input ended, exit 1, no file.
timeout 10 "$prog" TEST < /dev/null > out.txt
rc=$?
[ $rc = 1 ] || fail "exit $rc with /dev/null as input, expected 1"
[ ! -e TEST.LST ] && [ ! -e TEST.FHL ] || fail "a file was written after the input ended"
grep -qx 'List file-name \[TEST.LST\]:' out.txt || fail "no list prompt: $(cat out.txt)"

# The document name typed, the defaults taken with Enter.
printf 'TEST\r\r\r' | timeout 10 "$prog" > out.txt
rc=$?
[ $rc = 0 ] || fail "exit $rc after TEST and two Enters"
cmp -s want.LST TEST.LST || fail "TEST.LST differs"
# One line per screen row; a prompt and the name typed on one line.
expected="$(printf '%s\n' "SATZPRO - Schriftsatzwerkzeugkasten      Version 1.0" \
  "Textsatz fuer Drucklisten" "Dokument, Listendatei und Fehlerprotokoll werden abgefragt." "" \
  "Document file-name [.DOC]: TEST" "List file-name [TEST.LST]:" "Error file-name [TEST.FHL]:" "" \
  "SATZPRO - Programmende")"
[ "$(cat out.txt)" = "$expected" ] || fail "output differs: $(cat out.txt)"
rm -f TEST.LST

# LF ends a name like CR; Escape at the error prompt cancels with exit 0.
printf 'TEST\n\n\033' | timeout 10 "$prog" > out.txt
rc=$?
[ $rc = 0 ] || fail "exit $rc after Escape"
[ ! -e TEST.LST ] && [ ! -e TEST.FHL ] || fail "a file was written after Escape"
grep -qx 'SATZPRO - Programmende' out.txt || fail "no closing line"
# The bytes of a pipe are keys as they stand: an Escape is the Escape key
# however closely the next byte follows it (20 runs, so that no timing
# lets a merged key through), and 0x00 with the byte after it is an
# extended key (00 4B: Left).
for i in $(seq 1 20); do
  printf '\033\n' | timeout 10 "$prog" TEST > out.txt
  rc=$?
  [ $rc = 0 ] || fail "run $i: exit $rc after Escape and LF, expected 0"
  [ ! -e TEST.LST ] || fail "run $i: TEST.LST written after Escape"
done
printf '\033TEST\r\r\r' | timeout 10 "$prog" > out.txt
rc=$?
[ $rc = 0 ] && [ ! -e TEST.LST ] && [ ! -e EST.LST ] || fail "Escape then TEST: exit $rc, files: $(ls)"
printf 'TESX\000\113T\r\r\r' | timeout 10 "$prog" > out.txt
rc=$?
[ $rc = 0 ] || fail "exit $rc after TESX, Left, T"
cmp -s want.LST TEST.LST || fail "TESX, Left, T did not format TEST.DOC: $(ls)"
rm -f TEST.LST
# A name outside ASCII, typed and given on the command line, names the
# same file: the system's UTF-8 name.
printf 'x\r\n' > Übung.DOC
printf 'Übung\r\r\r' | timeout 10 "$prog" > out.txt
rc=$?
[ $rc = 0 ] && [ -e Übung.LST ] || fail "typed Übung: exit $rc, files: $(ls)"
grep -qx 'Document file-name \[.DOC\]: Übung' out.txt ||
  fail "the typed name is not shown as UTF-8: $(cat out.txt)"
rm -f Übung.LST
timeout 10 "$prog" 'Übung;' > out.txt
rc=$?
[ $rc = 0 ] && [ -e Übung.LST ] || fail "Übung on the command line: exit $rc, files: $(ls)"
echo "pass"
