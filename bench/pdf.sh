#!/usr/bin/env bash
# The PDF bench: satzpro-pdf against the route it replaced (the list file
# through a2ps with its CP437 encoding, then ps2pdf), side by side in one
# hyperfine run, on a list of 1,000 pages of 69 rows of 74 columns (the
# default page, which the old route still put on one sheet each). Both PDFs
# are checked for their page count first. Then the cost of an outline: a
# list of about as many pages with 250 headings, a table of contents and a
# keyword index of 300 keywords, turned into a PDF without and with its description
# (satzpro --outline), side by side in a second hyperfine run.
#
#   bash bench/pdf.sh
#
# BENCH_PDF_PAGES (1000) and BENCH_PDF_RUNS (10) change the list and the
# runs per command. Installs hyperfine, a2ps, ghostscript and poppler-utils
# when they are missing; builds SATZPRO and satzpro-pdf with the project's
# default build in a temporary directory, removed at the end.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pages=${BENCH_PDF_PAGES:-1000}
runs=${BENCH_PDF_RUNS:-10}
export LC_ALL=C

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v a2ps >/dev/null || missing+=(a2ps)
command -v ps2pdf >/dev/null || missing+=(ghostscript)
command -v pdfinfo >/dev/null || missing+=(poppler-utils)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y "${missing[@]}"
fi

work=$(mktemp -d "$repo/build-bench-pdf.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "building SATZPRO and satzpro-pdf (default build) in $work/build"
cmake -S "$repo" -B build -DSATZPRO_TESTS=OFF >/dev/null
cmake --build build -j "$(($(nproc) < 8 ? $(nproc) : 8))" >/dev/null
[ -x build/satzpro-pdf ] || { echo "satzpro-pdf was not built (cairo or fontconfig missing)" >&2; exit 1; }

# A document of verbatim rows with umlauts, ß and box characters, 69 to a page.
python3 - "$pages" <<'EOF'
import random, sys
random.seed(1992)
words = "Zeile Öztürk Straße Größe Übung äußere Maß Ärger Liste Seite Rahmen │ ║ ─ ═".split()
rows = ["..TW"]
for _ in range(69 * int(sys.argv[1])):
    rows.append(" ".join(random.choice(words) for _ in range(9))[:74])
open("BENCH.DOC", "wb").write(("\r\n".join(rows) + "\r\n").encode("cp437"))
EOF
build/satzpro BENCH.DOC BENCH.LST BENCH.FHL >/dev/null </dev/null
list_pages=$(tr -cd '\f' <BENCH.LST | wc -c)

# The old route, as the a2ps wrapper ran it: the leading form feed dropped,
# CR LF made LF, 69 lines of at least 80 characters to a sheet.
cat >old-route.sh <<'EOF'
sed '1s/^\f//; s/\r$//' "$1" >"$1.txt"
a2ps -q -X ibm-cp437 -1 -R -B --borders=no --margin=0 -i --lines-per-page=69 \
  --chars-per-line=80 -o "$1.ps" "$1.txt"
ps2pdf "$1.ps" "$2"
EOF

build/satzpro-pdf -o new.pdf BENCH.LST
bash old-route.sh BENCH.LST old.pdf
new_pages=$(pdfinfo new.pdf | awk '/^Pages:/ { print $2 }')
old_pages=$(pdfinfo old.pdf | awk '/^Pages:/ { print $2 }')
echo "list: $list_pages pages, $(stat -c %s BENCH.LST) bytes"
echo "satzpro-pdf: $new_pages PDF pages, $(stat -c %s new.pdf) bytes"
echo "a2ps + ps2pdf: $old_pages PDF pages, $(stat -c %s old.pdf) bytes"

hyperfine --warmup 1 --runs "$runs" --export-markdown pdf-bench.md \
  -n "satzpro-pdf" "build/satzpro-pdf -o new.pdf BENCH.LST" \
  -n "a2ps + ps2pdf" "bash old-route.sh BENCH.LST old.pdf"
cat pdf-bench.md

# The outline: filled text of the same words (headings and keywords need
# it; it packs 69 lines into about two thirds of a page, so there are half
# as many lines again), a heading every 414 lines (the table of contents
# holds 250), two marked keywords in every tenth line.
python3 - "$pages" <<'EOF'
import random, sys
random.seed(1993)
words = "Zeile Öztürk Straße Größe Übung äußere Maß Ärger Liste Seite Rahmen".split()
rows = ["..SWB=~", "..SWA=Stichwortverzeichnis", "..IVA=Inhaltsverzeichnis"]
n = 0
for page in range(int(sys.argv[1]) * 3 // 2):
    if page % 6 == 0:
        n += 1
        rows.append(("..I0Kapitel %d" if n % 3 == 1 else "..I1Abschnitt %d") % n)
    for r in range(68 if page % 6 == 0 else 69):
        line = " ".join(random.choice(words) for _ in range(7))
        if r % 10 == 0:
            line = "~Wort%03d~ %s ~Wort%03d~" % (random.randrange(300), line[:40],
                                                random.randrange(300))
        rows.append(line[:74])
open("OUTLINE.DOC", "wb").write(("\r\n".join(rows) + "\r\n").encode("cp437"))
EOF
build/satzpro -q --outline=OUTLINE.json OUTLINE.DOC OUTLINE.LST OUTLINE.FHL </dev/null
echo "outline list: $(tr -cd '\f' <OUTLINE.LST | wc -c) pages, $(stat -c %s OUTLINE.LST) bytes;" \
  "description: $(stat -c %s OUTLINE.json) bytes"
hyperfine --warmup 1 --runs "$runs" --export-markdown pdf-outline-bench.md \
  -n "satzpro-pdf" "build/satzpro-pdf -o plain.pdf OUTLINE.LST" \
  -n "satzpro-pdf --outline" "build/satzpro-pdf --outline=OUTLINE.json -o outline.pdf OUTLINE.LST"
cat pdf-outline-bench.md
