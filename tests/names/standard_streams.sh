#!/usr/bin/env bash
# "-" on the command line, and documents that can be read only once, with
# the real program, real pipes, FIFOs and descriptors:
#   standard_streams.sh PROGRAM [PDF-PROGRAM]    the streams
#   standard_streams.sh PROGRAM --clock          a list from standard input
#                                                against one from a file
#                                                under a fixed clock (faketime)
set -u
prog=$(realpath "$1")
pdf=${2:-}
[ -z "$pdf" ] || [ "$pdf" = --clock ] || pdf=$(realpath "$pdf")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; echo "files: $(ls -b)"; exit 1; }

# A page of 21 columns with 2 body rows; listed() is its list.
page() { printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\n%s\r\n' "$1"; }
listed() { printf '\f%-21s\r\n%21s\r\n' "$1" ''; }
# Line 4 is rejected: one error-log entry.
faulty() { printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\n..RZ=0\r\n%s\r\n' "$1"; }
entry_line='<stdin>:4: error 002: unzulässiger Kommandoparameter [..RZ=0]'

if [ "$pdf" = --clock ]; then
  # The running head holds the date: the same list from a pipe as from the
  # file, under a fixed clock.
  command -v faketime >/dev/null || { echo "faketime not installed: skipped"; exit 77; }
  at='1992-03-05 09:05:33'
  printf '..FTZ=2\r\n..FKA\r\nStand &DATUM-D\r\n..FKE\r\n..TW\r\neins\r\n' > C.DOC
  faketime "$at" "$prog" -q C.DOC || fail "C.DOC: exit $?"
  grep -q ' 5.03.92' C.LST || fail "the date is not in C.LST: $(od -c C.LST | head -3)"
  printf '..FTZ=2\r\n..FKA\r\nStand &DATUM-D\r\n..FKE\r\n..TW\r\neins\r\n' |
    faketime "$at" "$prog" - > from_pipe 2> err.txt
  rc=$?
  [ $rc = 0 ] && [ ! -s err.txt ] || fail "from a pipe: exit $rc, $(cat err.txt)"
  cmp from_pipe C.LST || fail "the list from standard input differs from C.LST"
  echo "pass"
  exit 0
fi

# A document from standard input: the list on standard output, no file
# written, the entries on standard error naming <stdin>.
faulty pipe | timeout 10 "$prog" - > out 2> err.txt
rc=$?
[ $rc = 0 ] || fail "faulty from a pipe: exit $rc"
cmp -s out <(listed pipe) || fail "the list on standard output: $(od -c out | head -5)"
[ "$(cat err.txt)" = "$entry_line" ] || fail "standard error: $(cat err.txt)"
[ "$(ls)" = "$(printf 'err.txt\nout')" ] || fail "files were written"
# A redirected file is a regular file: read as it is, the same.
faulty pipe > F.DOC
timeout 10 "$prog" - < F.DOC > out 2> err.txt
[ $? = 0 ] && cmp -s out <(listed pipe) && [ "$(cat err.txt)" = "$entry_line" ] ||
  fail "from a redirected file: $(cat err.txt)"
# --strict through a pipe: exit 2.
faulty pipe | timeout 10 "$prog" --strict - 2> /dev/null | cat > out
[ "${PIPESTATUS[1]}" = 2 ] && cmp -s out <(listed pipe) || fail "--strict: exit ${PIPESTATUS[1]}"
# The error log named: it is written, standard error keeps the entries.
faulty pipe | timeout 10 "$prog" - , L.FHL > out 2> err.txt
[ $? = 0 ] && [ "$(wc -c < L.FHL)" = $((8 * 74)) ] && [ "$(cat err.txt)" = "$entry_line" ] ||
  fail "- , L.FHL: $(ls), $(cat err.txt)"
rm -f F.DOC L.FHL

# The list on standard output, the error log keeps its derived name.
faulty file > T.DOC
timeout 10 "$prog" T.DOC - < /dev/null > out 2> err.txt
rc=$?
[ $rc = 0 ] && cmp -s out <(listed file) && [ -s T.FHL ] && [ ! -e -.LST ] && [ ! -e T.LST ] ||
  fail "T.DOC -: exit $rc, $(cat err.txt)"
# The same as the list file of a run with names.
timeout 10 "$prog" -q T.DOC 2> /dev/null
timeout 10 "$prog" T.DOC - < /dev/null 2> /dev/null | cmp - T.LST || fail "T.DOC - | cmp - T.LST"
# The error log on standard error: the log a named run writes.
rm -f T.FHL
timeout 10 "$prog" T.DOC X.LST - < /dev/null > /dev/null 2> log
rc=$?
[ $rc = 0 ] && [ ! -e T.FHL ] && [ ! -e -.FHL ] || fail "T.DOC X.LST -: exit $rc"
timeout 10 "$prog" T.DOC X.LST Y.FHL < /dev/null > /dev/null 2>&1
[ "$(wc -c < log)" = "$(wc -c < Y.FHL)" ] && cmp -s <(tail -c +519 log) <(tail -c +519 Y.FHL) ||
  fail "the error log on standard error: $(od -c log | head -5)"
# Named as standard error, the log is standard error too: no closing line
# about it goes over its first record (standard error a file) or after its
# last (a pipe). The first record and those after the clock are Y.FHL's.
same_log() {
  [ "$(wc -c < "$1")" = "$(wc -c < Y.FHL)" ] && cmp -s <(head -c 74 "$1") <(head -c 74 Y.FHL) &&
    cmp -s <(tail -c +519 "$1") <(tail -c +519 Y.FHL)
}
for name in /dev/stderr /dev/fd/2; do
  timeout 10 "$prog" T.DOC X.LST "$name" < /dev/null > /dev/null 2> log
  same_log log || fail "T.DOC X.LST $name 2> log: $(od -c log | head -3)"
  timeout 10 "$prog" T.DOC X.LST "$name" < /dev/null 2>&1 > /dev/null | cat > log
  same_log log || fail "T.DOC X.LST $name 2>&1 | cat: $(tail -c 100 log)"
done
# With -q or --diagnostics the entries would also go to standard error as
# lines of their own: not when the log is standard error, whose records
# such a line would break.
for option in -q --diagnostics; do
  for name in - /dev/stderr; do
    timeout 10 "$prog" "$option" T.DOC X.LST "$name" < /dev/null > /dev/null 2> log
    rc=$?
    [ $rc = 0 ] && same_log log || fail "$option T.DOC X.LST $name 2> log: exit $rc, $(head -c 700 log | tail -c 200 | od -c | head -5)"
  done
done
rm -f X.LST Y.FHL T.LST

# A closed standard output is the list's open failure; a full one, its
# write failure; no file takes their place.
timeout 10 "$prog" T.DOC - < /dev/null >&- 2> err.txt
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: <stdout>: cannot open: Bad file descriptor" ] ||
  fail "closed standard output: exit $rc, $(cat err.txt)"
timeout 10 "$prog" T.DOC - < /dev/null > /dev/full 2> err.txt
rc=$?
[ $rc = 1 ] && [ "$(tail -n 1 err.txt)" = "satzpro: <stdout>: write failed: No space left on device" ] ||
  fail "standard output on /dev/full: exit $rc, $(cat err.txt)"
[ ! -e T.LST ] && [ ! -e -.LST ] && [ ! -e - ] || fail "a list file was created"
# A closed standard input is the document's open failure.
timeout 10 "$prog" - <&- > out 2> err.txt
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: <stdin>: cannot open: Bad file descriptor" ] ||
  fail "closed standard input: exit $rc, $(cat err.txt)"

# Standard output appended to the document: refused before anything is
# written, the document as it was.
page self > S.DOC
before=$(sha256sum S.DOC)
timeout 10 "$prog" S.DOC - < /dev/null >> S.DOC 2> err.txt
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: <stdout>: is the same file as S.DOC" ] &&
  [ "$(sha256sum S.DOC)" = "$before" ] || fail "S.DOC - >> S.DOC: exit $rc, $(cat err.txt)"
rm S.DOC

# A reader that stops early: the write failure, exit 1, no hang (with
# SIGPIPE as the shell leaves it, and ignored).
for i in $(seq 1 30000); do printf 'Zeile %d mit etwas Text darin\r\n' "$i"; done > BIG.DOC
for disposition in default ignored; do
  if [ $disposition = ignored ]; then trap '' PIPE; fi
  timeout 20 "$prog" BIG.DOC - < /dev/null 2> err.txt | head -c 100 > /dev/null
  rc=${PIPESTATUS[0]}
  trap - PIPE
  [ "$rc" = 1 ] && [ "$(cat err.txt)" = "satzpro: <stdout>: write failed: Broken pipe" ] ||
    fail "reader gone, SIGPIPE $disposition: exit $rc, $(cat err.txt)"
done

# Standard output appended to a file that a size limit stops: what stood
# there before stays, nothing is cut back.
printf 'alt\n%.0s' $(seq 1 2000) > appended
(ulimit -f 100 && timeout 20 "$prog" BIG.DOC - < /dev/null >> appended 2> err.txt)
rc=$?
[ $rc = 1 ] && [ "$(tail -n 1 err.txt)" = "satzpro: <stdout>: write failed: File too large" ] ||
  fail "appended standard output: exit $rc, $(cat err.txt)"
[ "$(wc -c < appended)" = 102400 ] && cmp -s <(head -c 8000 appended) <(printf 'alt\n%.0s' $(seq 1 2000)) ||
  fail "appended standard output: $(wc -c < appended) bytes"
rm appended

# "..AK=2" from standard input and from a FIFO: both copies, from the copy.
twice() { printf '..AK=2\r\n'; page "$1"; }
twice pipe | timeout 10 "$prog" - > out 2> err.txt
rc=$?
[ $rc = 0 ] && [ ! -s err.txt ] && cmp -s out <(listed pipe; listed pipe) ||
  fail "..AK=2 from standard input: exit $rc, $(cat err.txt)"
mkfifo F.DOC
twice fifo > F.DOC &
timeout 10 "$prog" -q F.DOC < /dev/null 2> err.txt
rc=$?
wait
[ $rc = 0 ] && [ ! -s err.txt ] && cmp -s F.LST <(listed fifo; listed fifo) ||
  fail "..AK=2 from a FIFO: exit $rc, $(cat err.txt)"
rm -f F.DOC F.LST
# The list file named as the FIFO document: refused, no open that waits
# for a reader that never comes.
mkfifo F.DOC
page fifo > F.DOC &
timeout 10 "$prog" -q F.DOC F.DOC F.FHL < /dev/null 2> err.txt
rc=$?
wait
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: F.DOC: is the same file as F.DOC" ] ||
  fail "the FIFO document as the list file: exit $rc, $(cat err.txt)"
rm -f F.DOC
# A FIFO document whose list file is named like its include: the include
# is refused before anything is opened, CH.TXT stays as it was.
printf 'Kapitel\r\n' > CH.TXT
before=$(sha256sum CH.TXT)
mkfifo F.DOC
printf '..ED=CH.TXT\r\ntext\r\n' > F.DOC &
timeout 10 "$prog" F.DOC CH.TXT M.FHL < /dev/null > screen.txt 2> err.txt
rc=$?
wait
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: CH.TXT: is the same file as CH.TXT" ] ||
  fail "FIFO including its list file: exit $rc, $(cat err.txt)"
[ "$(sha256sum CH.TXT)" = "$before" ] && [ ! -e M.FHL ] || fail "CH.TXT changed or M.FHL made"
rm -f F.DOC

# The copy goes to TMPDIR and is unlinked at once.
mkdir tmp
page copy | TMPDIR=$PWD/tmp timeout 10 "$prog" - > out 2> err.txt
[ $? = 0 ] && cmp -s out <(listed copy) && [ -z "$(ls -A tmp)" ] || fail "TMPDIR: $(ls -A tmp)"
# A TMPDIR that cannot hold the copy: a fatal end before any output is
# opened (a full tmpfs where a mount namespace can be had, else a file
# size limit).
if unshare -rm true 2> /dev/null; then
  unshare -rm sh -c 'mount -t tmpfs -o size=16k tmpfs tmp &&
    cat BIG.DOC | TMPDIR=$PWD/tmp timeout 10 "$1" - > out 2> err.txt; echo $? > rc.txt' sh "$prog"
  reason="No space left on device"
else
  (ulimit -f 8 && cat BIG.DOC | TMPDIR=$PWD/tmp timeout 10 "$prog" - > out 2> err.txt
    echo $? > rc.txt)
  reason="File too large"
fi
[ "$(cat rc.txt)" = 1 ] && [ ! -s out ] &&
  [ "$(cat err.txt)" = "satzpro: <stdin>: cannot copy to a temporary file in $PWD/tmp: $reason" ] ||
  fail "full TMPDIR: exit $(cat rc.txt), $(cat err.txt)"
[ "$(ls)" = "$(printf 'BIG.DOC\nCH.TXT\nT.DOC\nT.FHL\nerr.txt\nlog\nout\nrc.txt\nscreen.txt\ntmp')" ] ||
  fail "full TMPDIR: a file was written"

# No document name, but a list on standard output.
timeout 10 "$prog" ' ' - < /dev/null > out 2> err.txt
rc=$?
[ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: a list on standard output needs a document name
Try 'satzpro --help' for more information." ] || fail "' ' -: exit $rc, $(cat err.txt)"

# A filter: satzpro - | satzpro-pdf -.
if [ -n "$pdf" ]; then
  page filter | timeout 10 "$prog" - | timeout 20 "$pdf" - -o T.pdf 2> err.txt
  [ "${PIPESTATUS[1]}" = 0 ] && [ "$(head -c 5 T.pdf)" = "%PDF-" ] ||
    fail "satzpro - | satzpro-pdf -: $(cat err.txt)"
fi
echo "pass"
