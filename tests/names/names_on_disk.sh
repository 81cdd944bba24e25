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
# The name of an include command in a UTF-8 document reaches the system as
# the document's own bytes: Kap€.TXT is included, not the Kap?.TXT beside
# it (the code page has no €), and a byte that is no UTF-8 stays that byte.
mkdir utf8
cd utf8 || exit 1
printf 'euro\r\n' > 'Kap€.TXT'
printf 'frage\r\n' > 'Kap?.TXT'
printf 'ff\r\n' > $'Kap\xff.TXT'
for name in 'Kap€.TXT' $'Kap\xff.TXT'; do
  printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\n..ED=%s\r\n' "$name" > U.DOC
  rm -f U.LST U.FHL
  run -q -e utf-8 U.DOC U.LST U.FHL
  rc=$?
  want=$(tr -d '\r' < "$name")
  [ $rc = 0 ] && cmp -s U.LST <(listed "$want") && [ ! -e U.FHL ] ||
    fail "..ED=$name: exit $rc, $(od -c U.LST | head -2), $(cat err.txt)"
done
# The read-ahead takes the name as the include's open does: a list file
# under the included file's name is refused, the file keeps its bytes.
printf '..ED=Kap€.TXT\r\n' > U.DOC
before=$(sha256sum 'Kap€.TXT')
run -q -e utf-8 U.DOC 'Kap€.TXT' U.FHL
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = 'satzpro: Kap€.TXT: is the same file as Kap€.TXT' ] &&
  [ "$(sha256sum 'Kap€.TXT')" = "$before" ] ||
  fail "list file Kap€.TXT: exit $rc, $(cat err.txt)"
cd .. || exit 1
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

# A name with ", " or ";" that exists is one name, with "--" and without;
# the neighbour it would otherwise be read as stays as it was.
mkdir commas
cd commas || exit 1
page neighbour > Bericht.DOC
page final > 'Bericht, final.DOC'
neighbour=$(sha256sum Bericht.DOC)
for args in "-- 'Bericht, final.DOC'" "'Bericht, final.DOC'" "'Bericht, final'"; do
  eval "run -q $args"
  rc=$?
  [ $rc = 0 ] && [ ! -s err.txt ] || fail "$args: exit $rc, $(cat err.txt)"
  cmp -s 'Bericht, final.LST' <(listed final) || fail "$args: not the list of 'Bericht, final.DOC'"
  [ "$(sha256sum Bericht.DOC)" = "$neighbour" ] || fail "$args: Bericht.DOC changed"
  [ ! -e final.DOC ] && [ ! -e Bericht.LST ] || fail "$args: the name was read as a list"
  rm 'Bericht, final.LST'
done
# The whole name wins over its first word.
page ab > 'A,B.DOC'
page a > A.DOC
run -q 'A,B'
rc=$?
[ $rc = 0 ] && cmp -s 'A,B.LST' <(listed ab) || fail "'A,B': exit $rc"
[ ! -e A.LST ] && [ ! -e B.LST ] || fail "'A,B': read as a list"
rm 'A,B.LST' 'A,B.DOC'
# No such file: the list reading as before. A,,PROT: the list keeps its
# default, the error log is PROT.FHL; 'A;' takes the derived names.
printf '..FTZ=2\r\n..NS\r\n..RZ=0\r\nx\r\n' > A.DOC
run -q 'A,,PROT'
rc=$?
[ $rc = 0 ] && [ -s A.LST ] && [ -s PROT.FHL ] && [ ! -e A.FHL ] || fail "A,,PROT: exit $rc, $(ls)"
rm -f A.LST PROT.FHL
page test > TEST.DOC
run -q 'TEST;'
rc=$?
[ $rc = 0 ] && cmp -s TEST.LST <(listed test) || fail "'TEST;': exit $rc, $(ls)"
# After "--" an argument is one name even where no file exists.
run -q -- 'Bericht, neu'
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: Bericht, neu.DOC: cannot open: No such file or directory" ] ||
  fail "-- 'Bericht, neu': exit $rc, $(cat err.txt)"
cd .. || exit 1

# Devices, FIFOs and descriptors are taken as named: no extension.
mkdir devices
cd devices || exit 1
page dev > A.DOC
timeout 10 "$prog" -q A.DOC /dev/stdout < /dev/null > out 2> err.txt
rc=$?
[ $rc = 0 ] && cmp -s out <(listed dev) || fail "/dev/stdout: exit $rc, $(cat err.txt)"
# (/dev/zero: other programs on the machine may write /dev/null.LST.)
run -q A.DOC /dev/zero
rc=$?
[ $rc = 0 ] && [ ! -e /dev/zero.LST ] && [ -c /dev/zero ] || fail "/dev/zero: exit $rc"
timeout 10 "$prog" -q A.DOC /dev/fd/3 < /dev/null 3> fd3 2> err.txt
rc=$?
[ $rc = 0 ] && cmp -s fd3 <(listed dev) || fail "/dev/fd/3: exit $rc, $(cat err.txt)"
# A FIFO as the list file: its reader gets the list.
mkfifo P
cat P > from_fifo &
reader=$!
run -q A.DOC P
rc=$?
wait $reader
[ $rc = 0 ] && [ -p P ] && cmp -s from_fifo <(listed dev) || fail "FIFO list: exit $rc"
[ ! -e P.LST ] || fail "P.LST was created"
# The error log on /dev/stderr; a regular file without an extension still
# gets one.
printf '..FTZ=2\r\n..NS\r\n..RZ=0\r\nx\r\n' > E.DOC
timeout 10 "$prog" E.DOC E.LST /dev/stderr < /dev/null > /dev/null 2> log
rc=$?
timeout 10 "$prog" E.DOC X.LST X.FHL < /dev/null > /dev/null 2>&1
[ $rc = 0 ] && [ "$(wc -c < log)" = "$(wc -c < X.FHL)" ] &&
  cmp -s <(tail -c +519 log) <(tail -c +519 X.FHL) || fail "/dev/stderr: exit $rc, $(od -c log | head)"
# Without -q, a list file or error log named as standard output shows no
# screen, which would write over it.
timeout 10 "$prog" A.DOC /dev/stdout < /dev/null > out 2> err.txt
rc=$?
[ $rc = 0 ] && cmp -s out <(listed dev) || fail "/dev/stdout without -q: exit $rc, $(od -c out | head)"
timeout 10 "$prog" E.DOC E.LST /dev/stdout < /dev/null > log 2> /dev/null
rc=$?
[ $rc = 0 ] && [ "$(wc -c < log)" = "$(wc -c < X.FHL)" ] && ! grep -aq Programmende log &&
  cmp -s <(head -c 74 log) <(head -c 74 X.FHL) && cmp -s <(tail -c +519 log) <(tail -c +519 X.FHL) ||
  fail "error log /dev/stdout without -q: exit $rc, $(od -c log | head)"
: > OUT
run -q A.DOC OUT
[ -s OUT.LST ] && [ ! -s OUT ] || fail "OUT: the list did not go to OUT.LST"
cd .. || exit 1
echo "pass"
