# Sourced by the editor tests.
fail() {
  echo "FAIL: $*"
  exit 1
}

# Skip (exit 77) when PROGRAM is missing, unless SATZPRO_REQUIRE_EDITORS=1
# (set by CI), which makes it a failure.
require() {
  command -v "$1" >/dev/null 2>&1 && return
  if [ "${SATZPRO_REQUIRE_EDITORS:-}" = 1 ]; then
    fail "$1 is not installed and SATZPRO_REQUIRE_EDITORS=1 (tools/install-deps test installs it)"
  fi
  echo "skipped: $1 is not installed (tools/install-deps test installs it)"
  exit 77
}

# Files for the detection of documents, written into the current
# directory; prints each name and what an editor must take it for:
# satzpro, text (a name another rule claims) or other. A *.DOC or *.doc
# name is a document with a command among its first 20 non-empty lines,
# another name when its first non-empty line is a command; never with a
# NUL byte in the first 512 bytes.
detection_files() {
  local text20
  text20=$(for i in $(seq 20); do echo "text $i"; done)
  printf 'Nur Text.\nKein Kommando.\n' > PLAIN.DOC
  printf '\n\n%s\n\n..NS\n' "$(head -n 19 <<< "$text20")" > LINE20.DOC
  printf '%s\n..NS\n' "$text20" > LINE21.doc
  printf '..i1 lower case\n' > LOWER.DOC
  printf '\n  \n..I0Kapitel\ntext\n' > chapter
  printf 'text\n..I0Kapitel\n' > chapter2
  printf '..Ix no level digit\n' > chapter3
  printf '..NS\n' > notes.txt
  printf '..NS\ntext\0more\n' > NUL.DOC
  printf '..NS\n%600s\0\n' x > LATENUL.DOC
  echo 'PLAIN.DOC other
LINE20.DOC satzpro
LINE21.doc other
LOWER.DOC other
chapter satzpro
chapter2 other
chapter3 other
notes.txt text
NUL.DOC other
LATENUL.DOC satzpro
SYNTAX.DOC satzpro
MARKERS.doc satzpro'
}

# The sample of diagnostics lines as satzpro writes them: entries of the
# error log (also 004, which has no line), a replaced character, a line
# about a whole file.
sample_diagnostics() {
  cat <<'SAMPLE'
T.DOC:3: error 002: unzulässiger Kommandoparameter [..FTS=80]
CHAPTER.DOC:12: error 001: unzulässige  Kommandoreihenfolge [..FTZ=60]
T.DOC: error 004: Dateifehler  Dateiname 1
R.DOC:7: warning: character not in code page 437 replaced by '?'
satzpro: R.DOC: 4 more lines with replaced characters
SAMPLE
}

# A document with two problems, its name with a blank: error 002 on line 1
# ("..FTS=" while the right margin is not given) and 001 on line 3 (a format
# command after the text began).
problem_document() {
  printf '..FTS=80\r\ntext\r\n..AK=2\r\n' > 'my report.DOC'
}
