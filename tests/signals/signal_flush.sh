#!/usr/bin/env bash
# A run ended by SIGTERM, SIGINT or SIGHUP leaves the pages it had printed
# in the list file:  signal_flush.sh PROGRAM
set -u
# Job control: background jobs then keep SIGINT (a shell script would start
# them with SIGINT ignored, which the program keeps ignored).
set -m
prog=$1
work=$(mktemp -d)
cleanup() { exec 3>&- 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

for sig in TERM INT HUP; do
  rm -f T.LST T.FHL F
  # The document includes a pipe that delivers two full pages and then
  # waits, so the run blocks after printing them.
  mkfifo F
  printf '..FRR=9\r\n..FTS=10\r\n..FTZ=2\r\n..TW\r\n..ED=F\r\n' > T.DOC
  timeout 20 "$prog" T.DOC T.LST T.FHL > out.txt 2>&1 &
  pid=$!
  exec 3> F
  printf 'eins\r\nzwei\r\ndrei\r\nvier\r\n' >&3
  # Wait until the program has read the lines (it then blocks on the pipe).
  for _ in $(seq 50); do
    grep -q 'State:.*S' /proc/$pid/status 2>/dev/null && [ -e T.LST ] && break
    sleep 0.1
  done
  sleep 0.3
  kill -$sig $pid
  wait $pid
  rc=$?
  exec 3>&-
  [ $rc -ne 0 ] || fail "SIG$sig: exit 0"
  printf '\feins      \r\nzwei      \r\n\fdrei      \r\nvier      \r\n' > want.LST
  cmp -s want.LST T.LST || fail "SIG$sig: list file $(od -c T.LST | head -5)"
done

# SIGTERM, then SIGINT while the held rows are still being written out to a
# slow reader of the list file: the second signal waits, every row is
# written once and the run dies of the first. The document prints 13 pages
# of 50 rows (49,413 bytes, held in the list buffer), then waits on the
# included FIFO; the reader takes 512 bytes every 20 ms from a pipe of
# 4,096 bytes, so the rows take about two seconds to drain.
rm -f T.LST T.FHL F
mkfifo F L.LST
{
  printf '..FTZ=50\r\n..TW\r\n'
  for i in $(seq 650); do printf 'row %d\r\n' "$i"; done
  printf '..ED=F\r\n'
} > T.DOC
python3 -c '
import fcntl, os, time
fd = os.open("L.LST", os.O_RDONLY)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
with open("got.LST", "wb") as out:
    while True:
        data = os.read(fd, 512)
        if not data:
            break
        out.write(data)
        time.sleep(0.02)
' &
reader=$!
timeout 20 "$prog" T.DOC L.LST T.FHL > out.txt 2>&1 &
pid=$!
# The signals go to the program itself, the child of timeout.
child=
for _ in $(seq 100); do
  child=$(cat /proc/$pid/task/$pid/children 2>/dev/null)
  [ -n "$child" ] && grep -q 'State:.*S' /proc/${child% }/status 2>/dev/null && break
  sleep 0.05
done
[ -n "$child" ] || fail "SIGTERM and SIGINT: no program started"
sleep 0.5
kill -TERM $child
sleep 0.3
kill -INT $child
wait $pid
rc=$?
wait $reader
for i in $(seq 650); do
  [ $(( (i - 1) % 50 )) -eq 0 ] && printf '\f'
  printf '%-74s\r\n' "row $i"
done > want.LST
cmp -s want.LST got.LST ||
  fail "SIGTERM and SIGINT: $(wc -c < got.LST) bytes of rows, expected $(wc -c < want.LST)"
[ $rc -eq 143 ] || fail "SIGTERM and SIGINT: exit $rc, expected 143 (SIGTERM)"
echo pass
