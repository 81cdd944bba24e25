#!/usr/bin/env bash
# The bash completion of editors/bash-completion for satzpro and
# satzpro-pdf, called as bash calls it, with COMP_WORDS and COMP_CWORD:
#   bash_completion.sh PROGRAM PDF_PROGRAM SOURCE_DIR
# (PDF_PROGRAM "-" when satzpro-pdf is not built.)
set -u
prog=$1
pdf=$2
src=$3
here=$src/tests/editors
export LC_ALL=C
. "$here/common.sh"
main=/usr/share/bash-completion/bash_completion
if [ ! -r "$main" ]; then
  if [ "${SATZPRO_REQUIRE_EDITORS:-}" = 1 ]; then
    fail "bash-completion is not installed and SATZPRO_REQUIRE_EDITORS=1"
  fi
  echo "skipped: bash-completion is not installed (tools/install-deps test installs it)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub
touch A.DOC b.doc C.LST notes.txt
bin=$(dirname "$prog")
PATH="$bin:$PATH"
# Loaded by command name, as bash-completion does: the file for satzpro-pdf
# is the same.
. "$main"
. "$src/editors/bash-completion/satzpro"
[ "$(complete -p satzpro-pdf)" = "complete -F _satzpro satzpro-pdf" ] ||
  fail "satzpro-pdf: $(complete -p satzpro-pdf)"
cmp -s "$src/editors/bash-completion/satzpro" "$src/editors/bash-completion/satzpro-pdf" ||
  fail "the completion file satzpro-pdf is not that of satzpro"

# compopt works only inside a completion bash runs: here it is noted.
nospace=
compopt() { [ "$*" = "-o nospace" ] && nospace=1; }

# Complete LINE (the cursor at its end) as bash does: words split at blanks
# and at "=", an empty word after a final blank. Prints the sorted offers,
# then "(nospace)" if one was asked for.
complete_line() {
  local line=$1 spaced
  spaced=${line//=/ = }
  read -ra COMP_WORDS <<< "$spaced"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  nospace=
  _satzpro "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
  [ -z "$nospace" ] || printf ' (nospace)'
}

check() {
  local got
  got=$(complete_line "$1")
  [ "$got" = "$2" ] || fail "'$1': offered '$got', expected '$2'"
}

check 'satzpro --enc' '--encoding= (nospace)'
check 'satzpro --encoding=' 'cp437 utf-8'
check 'satzpro --encoding=u' 'utf-8'
check 'satzpro -e ' 'cp437 utf-8'
check 'satzpro --encoding ' 'cp437 utf-8'
check 'satzpro --list-encoding=' 'cp437 utf-8'
check 'satzpro --st' '--strict'
check 'satzpro -q -' '-- --diagnostics --dos-drive= --dos-names --encoding= --force --help --list-encoding= --outline= --quiet --strict --version -V -e -h -q'
# The first name is a document, the others any file.
check 'satzpro ' 'A.DOC b.doc sub'
check 'satzpro -q -e utf-8 ' 'A.DOC b.doc sub'
check 'satzpro A ' 'A.DOC C.LST b.doc notes.txt sub'
check 'satzpro -- ' 'A.DOC b.doc sub'
check 'satzpro -- -' ''
check 'satzpro -- x -' ''

# Every option of --help is offered, long and short.
help_options() {
  "$1" --help | grep -E '^ {2,8}-' | sed 's/^ *//; s/  .*//' | grep -oE -- '--?[A-Za-z0-9-]*' | sort -u | tr '\n' ' '
}
offered=$(complete_line 'satzpro -' | sed 's/=//g; s/ (nospace)//' | tr ' ' '\n' | sort -u | tr '\n' ' ')
[ "$offered" = "$(help_options "$prog")" ] ||
  fail "satzpro: --help has '$(help_options "$prog")', the completion offers '$offered'"

# Options are read from the lines that begin with one, not from a
# description that goes on with a word starting with "-".

cat > sub/satzpro <<'HELP'
#!/bin/sh
cat <<'TEXT'
Usage: satzpro [OPTION]... [DOCUMENT]
  -q, --quiet              no screen output; with
                           --not-an-option in the description
      --outline=FILE       an option further right
TEXT
HELP
chmod +x sub/satzpro
check 'sub/satzpro -' '--outline= --quiet -q'
check 'sub/satzpro --outline=s' 'sub'

if [ "$pdf" != - ]; then
  PATH="$(dirname "$pdf"):$PATH"
  check 'satzpro-pdf --pa' '--paper= (nospace)'
  check 'satzpro-pdf --paper=' 'a4 letter'
  check 'satzpro-pdf -e ' 'auto cp437 utf-8'
  check 'satzpro-pdf -o ' 'A.DOC C.LST b.doc notes.txt sub'
  check 'satzpro-pdf --output=s' 'sub'
  check 'satzpro-pdf ' 'A.DOC C.LST b.doc notes.txt sub'
  offered=$(complete_line 'satzpro-pdf -' | sed 's/=//g; s/ (nospace)//' | tr ' ' '\n' | sort -u | tr '\n' ' ')
  [ "$offered" = "$(help_options "$pdf")" ] ||
    fail "satzpro-pdf: --help has '$(help_options "$pdf")', the completion offers '$offered'"
fi
echo pass
