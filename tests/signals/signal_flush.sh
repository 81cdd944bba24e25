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
echo pass
