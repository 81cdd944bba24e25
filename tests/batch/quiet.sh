#!/usr/bin/env bash
# -q: no screen output and no dialog; the names not given take their
# derived defaults; fatal ends are one line on standard error:
#   quiet.sh PROGRAM
set -u
prog=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\nx\r\n' > TEST.DOC
printf '\fx%20s\r\n%21s\r\n' '' '' > want.bytes

# run EXIT ARGS...: the exit code, standard output empty.
run() {
  local code=$1
  shift
  timeout 10 "$prog" "$@" > out.txt 2> err.txt
  local rc=$?
  [ $rc = "$code" ] || fail "$*: exit $rc, expected $code; $(cat err.txt)"
  [ ! -s out.txt ] || fail "$*: standard output: $(od -c out.txt | head -n 5)"
}

# The names not given are derived, as after ";"; keys waiting on standard
# input (an Escape that would cancel the dialog) are not read.
for args in "TEST" "TEST,,X" "TEST X"; do
  rm -f ./*.LST ./*.FHL
  printf '\033' | run 0 -q $args
  [ ! -s err.txt ] || fail "-q $args: standard error: $(cat err.txt)"
  case "$args" in
    "TEST X") list=X.LST ;;
    *) list=TEST.LST ;;
  esac
  cmp -s want.bytes "$list" || fail "-q $args: $list differs or is missing: $(ls)"
done
printf '..FTZ=0\r\nx\r\n' > BAD.DOC
run 0 -q BAD
[ -e BAD.LST ] && [ -e BAD.FHL ] || fail "-q BAD: derived names not used: $(ls)"

# A missing document: one line, nothing made.
rm -f ./*.LST ./*.FHL
run 1 -q NONE
[ "$(cat err.txt)" = "satzpro: NONE.DOC: cannot open: No such file or directory" ] ||
  fail "missing document: $(cat err.txt)"
[ ! -e NONE.LST ] && [ ! -e NONE.FHL ] || fail "missing document: files made: $(ls)"

# The list file on a full device.
ln -s /dev/full X.LST
run 1 -q TEST X
[ "$(cat err.txt)" = "satzpro: X.LST: write failed: No space left on device" ] ||
  fail "list file on /dev/full: $(cat err.txt)"

# Without a document name -q is a usage error before anything happens.
rm -f X.LST
run 1 -q
[ "$(cat err.txt)" = "satzpro: --quiet needs a document name
Try 'satzpro --help' for more information." ] || fail "no name: $(cat err.txt)"
[ "$(ls)" = "$(printf '%s\n' BAD.DOC TEST.DOC err.txt out.txt want.bytes)" ] ||
  fail "files after the usage error: $(ls)"
echo pass
