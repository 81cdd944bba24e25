#!/usr/bin/env bash
# The cost of --dos-names: a document of 200 includes whose files lie in a
# directory of 10,000 entries, run without the option (names exact), with
# it on exact names (no directory listed) and with it on capitals of the
# lower-case names (the directory listed once, every name matched in any
# case).
#   bash bench/dos_names.sh [PROGRAM]      (default: build/satzpro)
set -eu
prog=$(realpath "${1:-build/satzpro}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir texte
for i in $(seq -w 1 10000); do printf 'Kapitel %s\r\n' "$i" > "texte/kap$i.doc"; done
{
  printf '..FTZ=60\r\n'
  for i in $(seq -w 1 50 10000); do printf '..ED=texte/kap%s.doc\r\n' "$i"; done
} > EXACT.DOC
{
  printf '..FTZ=60\r\n'
  for i in $(seq -w 1 50 10000); do printf '..ED=TEXTE\\KAP%s.DOC\r\n' "$i"; done
} > DOS.DOC
[ "$(grep -c ED= DOS.DOC)" = 200 ]
hyperfine -N --warmup 3 --runs 30 \
  "$prog -q EXACT.DOC N.LST" \
  "$prog -q --dos-names EXACT.DOC N.LST" \
  "$prog -q --dos-names DOS.DOC N.LST"
"$prog" -q --dos-names DOS.DOC D.LST
"$prog" -q EXACT.DOC E.LST
cmp D.LST E.LST && echo "the same list from both documents"
