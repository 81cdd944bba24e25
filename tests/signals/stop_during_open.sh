#!/usr/bin/env bash
# An open that waits on a FIFO goes on waiting through a stop and a
# continue (SIGSTOP, SIGCONT, as Ctrl-Z and fg give): the included file is
# read and the list file written once their other ends come.
#   stop_during_open.sh PROGRAM
set -u
prog=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the program (the child of the timeout command PID) sleeps in
# the kernel, in its open of the FIFO, then stops and continues it.
stop_and_continue() {
  local child=
  for _ in $(seq 100); do
    child=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
    [ -n "$child" ] && grep -q 'State:.*S' "/proc/${child% }/status" 2>/dev/null && break
    sleep 0.05
  done
  [ -n "$child" ] || fail "no program started"
  sleep 0.3
  kill -STOP $child
  sleep 0.2
  kill -CONT $child
  sleep 0.2
}

# The included file: its writer comes after the stop.
mkfifo F
printf '..FRR=9\r\n..FTS=10\r\n..FTZ=3\r\n..TW\r\n..ED=F\r\nx\r\n' > T.DOC
timeout 20 "$prog" T.DOC T.LST T.FHL > out.txt 2>&1 &
pid=$!
stop_and_continue $pid
timeout 5 bash -c "printf 'inc\r\n' > F"
wait $pid
rc=$?
[ $rc -eq 0 ] || fail "included file: exit $rc"
[ ! -e T.FHL ] || fail "included file: error log written"
# The line end of "inc" gives one more, empty line.
printf '\finc       \r\n          \r\nx         \r\n' > want.LST
cmp -s want.LST T.LST || fail "included file: list file $(od -c T.LST | head -5)"

# The list file: its reader comes after the stop.
mkfifo L.LST
printf '..FRR=9\r\n..FTS=10\r\n..FTZ=1\r\n..TW\r\nx\r\n' > T.DOC
timeout 20 "$prog" T.DOC L.LST T.FHL > out.txt 2>&1 &
pid=$!
stop_and_continue $pid
timeout 5 cat L.LST > got.LST
wait $pid
rc=$?
[ $rc -eq 0 ] || fail "list file: exit $rc: $(tail -4 out.txt)"
printf '\fx         \r\n' > want.LST
cmp -s want.LST got.LST || fail "list file: $(od -c got.LST | head -5)"
echo pass
