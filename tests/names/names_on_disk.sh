#!/usr/bin/env bash
# File names of the real program on disk: one argument is one name, blanks
# and all, and every name reaches the system byte for byte.
#   names_on_disk.sh PROGRAM
set -u
prog=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; echo "files: $(ls -b)"; exit 1; }

# A page of 21 columns with 2 body rows holding one word.
page() { printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\n%s\r\n' "$1"; }
listed() { printf '\f%-21s\r\n%21s\r\n' "$1" ''; }
run() { timeout 10 "$prog" "$@" < /dev/null > out.txt 2> err.txt; }

# A blank inside an argument: "report v2.DOC" is formatted into OUT.LST;
# the unrelated v2.DOC stays as it was.
page report > 'report v2.DOC'
page other > v2.DOC
before=$(sha256sum v2.DOC)
run 'report v2.DOC' OUT.LST ERR.FHL
rc=$?
[ $rc = 0 ] || fail "report v2.DOC: exit $rc"
cmp -s OUT.LST <(listed report) || fail "OUT.LST is not the list of 'report v2.DOC'"
[ "$(sha256sum v2.DOC)" = "$before" ] || fail "v2.DOC changed"
[ ! -e ERR.FHL ] && [ ! -e report.DOC ] || fail "an unexpected file was written"

# Without an extension the name gets it behind its last character (",,"
# keeps both derived names without asking).
rm -f OUT.LST
run 'report v2' ,,
rc=$?
[ $rc = 0 ] && cmp -s 'report v2.LST' <(listed report) || fail "'report v2' ,,: exit $rc"
rm -f 'report v2.LST'

# In an argument with ";" or "," a blank ends a name as in the dialog:
# 'my report;' is the document my.DOC with the list file report.LST.
page mine > my.DOC
page blank > 'my report.DOC'
run 'my report;'
rc=$?
[ $rc = 0 ] || fail "'my report;': exit $rc"
cmp -s report.LST <(listed mine) || fail "report.LST is not the list of my.DOC"
[ ! -e 'my report.LST' ] && [ ! -e my.LST ] || fail "'my report;' wrote another list file"
rm -f report.LST

# UTF-8 names: the document is found under its own name and the derived
# list name keeps its letters.
page polish > 'łódź.DOC'
run 'łódź;'
rc=$?
[ $rc = 0 ] || fail "'łódź;': exit $rc: $(cat out.txt)"
cmp -s 'łódź.LST' <(listed polish) || fail "łódź.LST missing or wrong"

# Bytes that are not UTF-8 are passed on as they are.
run 'łódź.DOC' $'o\xe9.LST' X
rc=$?
[ $rc = 0 ] || fail "o\\xe9.LST: exit $rc"
[ -e $'o\xe9.LST' ] || fail $'o\\xe9.LST was not created under its bytes'
[ ! -e 'oΘ.LST' ] || fail "the name went through the code page"
# Standard error names a file by the same bytes.
run $'n\xe9' X Y
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = $'satzpro: n\xe9.DOC: cannot open: No such file or directory' ] ||
  fail "missing n\\xe9.DOC: exit $rc, $(od -c err.txt | head -3)"
# Too many names, or a name too long for its field: a message on standard
# error before anything is shown, exit 1, no file touched.
page one > A.DOC
run A B C D
rc=$?
[ $rc = 1 ] || fail "four names: exit $rc"
[ ! -s out.txt ] || fail "four names: the screen was shown: $(cat out.txt)"
[ "$(cat err.txt)" = "satzpro: too many file names (at most three: DOCUMENT LIST ERRORLOG)
Try 'satzpro --help' for more information." ] || fail "four names: $(cat err.txt)"
[ ! -e A.LST ] && [ ! -e B.LST ] || fail "four names: a list file was written"
mkdir out
long=out/HANDBOOK-2026-edition-final-version-for-the-printer-2026-2.LST
[ ${#long} = 66 ] || fail "the long name has ${#long} characters"
run A.DOC "$long"
rc=$?
[ $rc = 1 ] || fail "66 characters: exit $rc"
[ ! -s out.txt ] || fail "66 characters: the screen was shown"
[ "$(cat err.txt)" = "satzpro: $long: file name longer than 65 characters" ] ||
  fail "66 characters: $(cat err.txt)"
[ -z "$(ls out)" ] || fail "66 characters: $(ls out) was created"
# A glob over three documents changes none of them: the list file and the
# error log would be other documents.
mkdir glob
cd glob || exit 1
page a > A.DOC
page b > B.DOC
page c > C.DOC
sums=$(sha256sum ./*.DOC)
run ./*.DOC
rc=$?
[ $rc = 1 ] || fail "*.DOC: exit $rc"
[ ! -s out.txt ] || fail "*.DOC: the screen was shown"
[ "$(cat err.txt)" = "satzpro: ./B.DOC: refusing to write the list file over a document (.DOC); use --force if you mean it
satzpro: ./C.DOC: refusing to write the error log over a document (.DOC); use --force if you mean it" ] ||
  fail "*.DOC: $(cat err.txt)"
[ "$(sha256sum ./*.DOC)" = "$sums" ] || fail "*.DOC: a document changed"
[ "$(ls)" = "$(printf 'A.DOC\nB.DOC\nC.DOC\nerr.txt\nout.txt')" ] || fail "*.DOC: files written"
# A link to the document is the document itself: its failure screen, as
# for the document's own name.
ln -s A.DOC L.DOC
run A.DOC L.DOC X
rc=$?
[ $rc = 1 ] && grep -q 'I/O-FEHLER' out.txt &&
  [ "$(cat err.txt)" = "satzpro: L.DOC: is the same file as A.DOC" ] ||
  fail "a link to the document as the list file: exit $rc, $(cat err.txt)"
rm L.DOC
# --force writes over it.
run --force A.DOC B.DOC C.DOC
rc=$?
[ $rc = 0 ] && cmp -s B.DOC <(listed a) || fail "--force: exit $rc, B.DOC not the list of A.DOC"
cd .. || exit 1
echo "pass"
