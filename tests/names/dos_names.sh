#!/usr/bin/env bash
# Documents from DOS disks through the real program and real files: with
# --dos-names an included file's name is read as DOS read it (drive, "\"
# or "/", any case); without it every name is the file's name as written.
#   dos_names.sh PROGRAM
set -u
prog=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; echo "files: $(find . -mindepth 1 | sort | tr '\n' ' ')"; exit 1; }

# A fresh directory for each case.
n=0
fresh() {
  n=$((n + 1))
  mkdir "$work/c$n" && cd "$work/c$n" || exit 1
}
# A file holding one word, in a directory made for it.
chapter() {
  mkdir -p "$(dirname "$1")"
  printf '%s\r\n' "$2" > "$1"
}
# The document M.DOC: one include command, then "Ende".
document() { printf '..FTZ=3\r\n%s..ED=%s\r\nEnde\r\n' "${2:-}" "$1" > M.DOC; }
run() { timeout 10 "$prog" -q "$@" M.DOC < /dev/null > out.txt 2> err.txt; }
# The run of `run` under strace, tracing the calls of class $1 into
# trace.txt (the leak check of a sanitizer build cannot run under ptrace).
traced() {
  local calls=$1
  shift
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 timeout 10 \
    strace -f -e trace="$calls" -o trace.txt "$prog" -q "$@" M.DOC < /dev/null > out.txt 2> err.txt
}
# Whether the list holds the word.
listed() { grep -q -- "$1" M.LST; }
# The include failed: the list holds no chapter, and standard error is the
# 003 line with the document's first 10 bytes of the name, then `$2`.
failed() {
  local expected
  expected="M.DOC:2: error 003: unzulässiger Dateiname 2 [..ED=${1:0:10}]${2:+
$2}"
  [ "$(head -c 5 M.LST | od -An -c | tr -d ' ')" = '\fEnde' ] || return 1
  [ "$(cat err.txt)" = "$expected" ] || { echo "standard error: $(cat err.txt)"; return 1; }
}

# A directory and a file of any case; without the option 003, as always.
for tree in texte/kap1.doc TEXTE/KAP1.DOC TeXtE/Kap1.Doc; do
  fresh
  chapter "$tree" kapitel
  document 'TEXTE\KAP1.DOC'
  run --dos-names && listed kapitel || fail "$tree: not included: $(cat err.txt)"
  [ ! -s err.txt ] || fail "$tree: $(cat err.txt)"
  run && failed 'TEXTE\KAP1.DOC' || fail "$tree without --dos-names"
done

# A drive with and without its mapping, a leading backslash without a
# drive: the current directory unless the drive is mapped.
fresh
chapter briefe/anlage.doc hier
chapter archiv/Briefe/ANLAGE.DOC archiviert
document 'C:\BRIEFE\ANLAGE.DOC'
run --dos-names && listed hier && ! listed archiviert || fail "C: unmapped"
run --dos-names --dos-drive=C=archiv && listed archiviert && ! listed hier || fail "C: mapped"
run --dos-names --dos-drive=c="$PWD/archiv/" && listed archiviert || fail "c: mapped absolutely"
run --dos-names --dos-drive=C=elsewhere --dos-drive=C=archiv && listed archiviert ||
  fail "the last mapping of a drive counts"
run && failed 'C:\BRIEFE\ANLAGE.DOC' || fail "C: without --dos-names"
document '\BRIEFE\ANLAGE.DOC'
for options in --dos-names "--dos-names --dos-drive=C=archiv"; do
  # shellcheck disable=SC2086
  run $options && listed hier && ! listed archiviert || fail "\\BRIEFE with $options"
done
run && failed '\BRIEFE\ANLAGE.DOC' || fail "\\BRIEFE without --dos-names"
document 'c:KAP1.DOC'
chapter kap1.doc eins
run --dos-names && listed eins || fail "c:KAP1.DOC"
run && failed 'c:KAP1.DOC' || fail "c:KAP1.DOC without --dos-names"

# No way out of a drive's root: 003, and no file above it looked at.
fresh
chapter root/kap1.doc drinnen
chapter secret.doc geheim
document 'C:\..\..\etc\hostname'
traced file --dos-names
failed 'C:\..\..\etc\hostname' "satzpro: C:\\..\\..\\etc\\hostname: \"..\" above the drive's root ." ||
  fail "C:\\..\\.. unmapped"
! grep -q -e hostname -e '"etc' trace.txt || fail "a name above the root was looked at: $(grep etc trace.txt)"
document 'C:\..\SECRET.DOC'
traced file --dos-names --dos-drive=C=root
failed 'C:\..\SECRET.DOC' "satzpro: C:\\..\\SECRET.DOC: \"..\" above the drive's root root/" &&
  ! listed geheim || fail "C:\\.. mapped"
! grep -qi secret trace.txt || fail "secret.doc was looked at"
document 'C:\TEXTE\..\KAP1.DOC'
mkdir root/texte
run --dos-names --dos-drive=C=root && listed drinnen || fail ".. back to the root"

# Letters of the code page: a CP437 Ü (0x9A) finds a UTF-8 ü (C3 BC); a
# raw CP437 ü (0x81) beside it makes two candidates, named in byte order.
fresh
chapter $'\xc3\xbcbung.doc' utf8
document $'\x9aBUNG.DOC'
run --dos-names && listed utf8 || fail "ÜBUNG.DOC: $(cat err.txt)"
run && failed 'ÜBUNG.DOC' || fail "ÜBUNG.DOC without --dos-names"
chapter $'\x81bung.doc' raw
run --dos-names && failed 'ÜBUNG.DOC' \
  $'satzpro: \xc3\x9cBUNG.DOC: more than one name for \xc3\x9cBUNG.DOC in .: \x81bung.doc, \xc3\xbcbung.doc' ||
  fail "ÜBUNG.DOC with two candidates"
# A character the code page lacks never matches a "?".
fresh
chapter 'kap€.doc' euro
document 'KAP?.DOC'
run --dos-names && failed 'KAP?.DOC' 'satzpro: KAP?.DOC: no file KAP?.DOC in . in any case' ||
  fail "KAP?.DOC beside kap€.doc"

# Two variants, none exact: 003 naming both; the exact name is taken.
fresh
chapter kap1.doc klein
chapter KAP1.DOC gross
document 'Kap1.Doc'
run --dos-names &&
  failed 'Kap1.Doc' 'satzpro: Kap1.Doc: more than one name for Kap1.Doc in .: KAP1.DOC, kap1.doc' ||
  fail "Kap1.Doc with two variants"
document 'KAP1.DOC'
run --dos-names && listed gross && ! listed klein || fail "KAP1.DOC beside kap1.doc"
# The exact directory is taken, with no backtracking into its variant.
fresh
mkdir TEXTE
chapter texte/kap1.doc kapitel
document 'TEXTE\KAP1.DOC'
run --dos-names &&
  failed 'TEXTE\KAP1.DOC' 'satzpro: TEXTE\KAP1.DOC: no file KAP1.DOC in TEXTE/ in any case' ||
  fail "TEXTE/ beside texte/"
rmdir TEXTE
document 'TEXTE\KAP2.DOC'
run --dos-names &&
  failed 'TEXTE\KAP2.DOC' 'satzpro: TEXTE\KAP2.DOC: no file KAP2.DOC in texte/ in any case' ||
  fail "no KAP2.DOC"
document 'BILDER\KAP1.DOC'
run --dos-names &&
  failed 'BILDER\KAP1.DOC' 'satzpro: BILDER\KAP1.DOC: no directory BILDER in . in any case' ||
  fail "no BILDER"

# A file literally named TEXTE\KAP1.DOC: the file without the option, the
# directory's with it (the literal file cannot be reached then).
fresh
chapter 'TEXTE\KAP1.DOC' literal
chapter TEXTE/KAP1.DOC verzeichnis
document 'TEXTE\KAP1.DOC'
run && listed literal && ! listed verzeichnis || fail "the literal file without --dos-names"
run --dos-names && listed verzeichnis && ! listed literal || fail "the directory's file with --dos-names"

# An include that names the list file in another case is refused, whether
# or not the list exists yet: nothing created or changed. Each copy of
# "..AK=2" reads the one file.
fresh
chapter kap1.doc eins
document 'T.LST' $'..AK=2\r\n..ED=KAP1.DOC\r\n'
for existing in no yes; do
  [ $existing = no ] || printf 'alte Liste\r\n' > t.lst
  before=$(sha256sum ./* | grep -v -e out.txt -e err.txt)
  timeout 10 "$prog" -q --dos-names M.DOC t.lst M.FHL < /dev/null > out.txt 2> err.txt
  rc=$?
  [ $rc = 1 ] && [ "$(cat err.txt)" = "satzpro: t.lst: is the same file as T.LST" ] ||
    fail "T.LST with the list t.lst ($existing): exit $rc, $(cat err.txt)"
  [ "$(sha256sum ./* | grep -v -e out.txt -e err.txt)" = "$before" ] ||
    fail "T.LST with the list t.lst ($existing): a file changed"
  [ $existing = yes ] || [ ! -e t.lst ] || fail "t.lst was created"
done
rm t.lst
chapter t.lst liste
timeout 10 "$prog" -q --dos-names M.DOC other.lst < /dev/null > out.txt 2> err.txt
[ "$(grep -c 'eins liste' other.lst)" = 2 ] || fail "..AK=2: $(cat -v other.lst | head -3)"
timeout 10 "$prog" -q M.DOC t.lst < /dev/null > out.txt 2> err.txt || fail "T.LST without --dos-names"
[ "$(grep -c Ende t.lst)" = 2 ] && ! grep -q liste t.lst || fail "T.LST without --dos-names: the list"

# The cost: without the option no directory is listed; with it each
# directory at most once, and only where no exact name is found.
fresh
chapter texte/kap1.doc a
chapter texte/kap2.doc b
chapter TEXTE2/KAP3.DOC c
printf '..FTZ=3\r\n..AK=2\r\n..ED=TEXTE\\KAP1.DOC\r\n..ED=TEXTE\\KAP2.DOC\r\n..ED=TEXTE2\\KAP3.DOC\r\n' > M.DOC
traced openat
! grep -q O_DIRECTORY trace.txt || fail "a directory listed without --dos-names"
traced openat --dos-names
[ "$(grep O_DIRECTORY trace.txt | sed 's/.*openat(AT_FDCWD, "\([^"]*\)".*/\1/' | tr '\n' ' ')" = ". texte/ " ] ||
  fail "listings: $(grep O_DIRECTORY trace.txt)"
[ "$(grep -c 'a b c' M.LST)" = 2 ] || fail "three chapters in two copies"

# --dos-drive: a letter A-Z and a directory, and only with --dos-names.
for bad in '--dos-names --dos-drive=1=x' '--dos-names --dos-drive=C' '--dos-drive=C=x'; do
  # shellcheck disable=SC2086
  timeout 10 "$prog" -q $bad M.DOC < /dev/null > out.txt 2> err.txt
  rc=$?
  [ $rc = 1 ] && grep -q "Try 'satzpro --help'" err.txt || fail "$bad: exit $rc"
done
echo "pass"
