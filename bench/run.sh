#!/usr/bin/env bash
# The speed and memory bench. Builds SATZPRO with the project's default
# build, builds the floor program (bench/bare_loop.cc), generates seeded
# German prose and times, side by side in one hyperfine run per size,
# SATZPRO (plain and rich document, list file to /dev/null and to a real
# file), the floor program (to /dev/null and to a file), fmt, par and
# cat; groff with a preamble that does the same job on a smaller document;
# "..AK=99" against the same work in one pass. Every timed SATZPRO output is
# checked once against the sha256 recorded in bench/list-sha256.txt (clock
# frozen by faketime), and peak memory is taken from 1 MB to 1 GB.
#
#   bash bench/run.sh                               # the full bench
#   BENCH_SMALL_MB=5 BENCH_LARGE_MB=20 BENCH_HUGE_MB=40 bash bench/run.sh   # quick look
#
# Sizes: BENCH_SMALL_MB (50), BENCH_LARGE_MB (200), BENCH_HUGE_MB (1000,
# memory only), BENCH_PEER_MB (5, the groff run); BENCH_SEED (1992);
# rounds and runs per round: BENCH_ROUNDS and BENCH_RUNS (5 and 3) for the
# small document and "..AK=99", BENCH_LARGE_ROUNDS and BENCH_LARGE_RUNS (3
# and 2) for the large one.
#
# BENCH_PROGRAM=path times a program built elsewhere (the previous main)
# beside this tree's build and reports its time over this one's; BENCH_RECORD=1
# writes the sha256 of the outputs into bench/list-sha256.txt (only on
# purpose: when the generator or the program's output is meant to change).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
small_mb=${BENCH_SMALL_MB:-50}
large_mb=${BENCH_LARGE_MB:-200}
huge_mb=${BENCH_HUGE_MB:-1000}
peer_mb=${BENCH_PEER_MB:-5}
seed=${BENCH_SEED:-1992}
small_rounds=${BENCH_ROUNDS:-5}
small_runs=${BENCH_RUNS:-3}
large_rounds=${BENCH_LARGE_ROUNDS:-3}
large_runs=${BENCH_LARGE_RUNS:-2}
record=${BENCH_RECORD:-0}
clock='1992-03-05 09:05:33'
export LC_ALL=C

# --- tools -----------------------------------------------------------------
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v par >/dev/null || missing+=(par)
command -v faketime >/dev/null || missing+=(faketime)
[ -x /usr/bin/time ] || missing+=(time)
command -v groff >/dev/null || missing+=(groff-base)
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y "${missing[@]}"
fi

[ -n "${BENCH_PROGRAM:-}" ] && BENCH_PROGRAM=$(realpath "$BENCH_PROGRAM")

# Everything, the list files written to a real file included, lives on the
# repository's file system (a build directory that git ignores).
work=$(mktemp -d "$repo/build-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
fs_type=$(df --output=fstype . | tail -1)
echo "work directory $work (file system $fs_type)"
[ "$fs_type" = tmpfs ] && echo "warning: the real-file figures are taken on tmpfs"

# --- build -----------------------------------------------------------------
echo "building SATZPRO (default build) in $work/build"
cmake -S "$repo" -B build -DSATZPRO_TESTS=OFF >/dev/null
cmake --build build -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
satzpro="$work/build/satzpro"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' build/CMakeCache.txt)
flags=$(sed -n "s/^CMAKE_CXX_FLAGS_${build_type^^}:[A-Z]*=//p" build/CMakeCache.txt)
# The optimised builds compile the hot files at -O3 and the rest of the core
# at -Os, and link with link-time optimisation where the compiler takes it.
ipo=without
grep -q -- -flto build/CMakeFiles/satzpro.dir/link.txt 2>/dev/null && ipo=with
build_note="default build: $build_type ($flags; the hot files -O3, the rest of the core -Os, $ipo link-time optimisation)"
# The program compared with (the previous main): timed beside SATZPRO on the
# plain and the rich documents, in the same rounds.
previous_s=() previous_l=()
if [ -n "${BENCH_PROGRAM:-}" ]; then
  build_note="$build_note; compared with $BENCH_PROGRAM"
  previous_s=(-n previous "$BENCH_PROGRAM plain_s.DOC NULL NULL.FHL"
    -n previous-rich "$BENCH_PROGRAM rich_s.DOC NULL NULL.FHL")
  previous_l=(-n previous "$BENCH_PROGRAM plain_l.DOC NULL NULL.FHL")
fi
# The floor program: no formatting, only reading, splitting, padding and
# writing rows. Its build stays as it is, whatever the project's flags.
g++ -O2 -std=c++20 -o bare_loop "$repo/bench/bare_loop.cc"

# --- documents ---------------------------------------------------------------
echo "generating documents (seed $seed)"
gen() { python3 "$repo/bench/gen_doc.py" --seed "$seed" "$@"; }
pids=()
gen --profile plain --mb "$small_mb" --out plain_s.DOC --text plain_s.txt --utf8 plain_s.U8.DOC \
  --stats 2>corpus.txt &
pids+=($!)
gen --profile plain --mb "$large_mb" --out plain_l.DOC --text plain_l.txt &
pids+=($!)
gen --profile rich --mb "$small_mb" --out rich_s.DOC --utf8 rich_s.U8.DOC &
pids+=($!)
gen --profile plain --mb "$peer_mb" --out plain_p.DOC --text plain_p.txt &
pids+=($!)
gen --profile plain --mb 1 --out plain_1.DOC &
pids+=($!)
for p in "${pids[@]}"; do wait "$p"; done

# The text part of a plain document: everything after its running head.
text_part() { awk 'p; /^\.\.FKE\r$/ { p = 1 }' "$1"; }
text_part plain_1.DOC >body_1.part
{ printf '..AK=99\r\n'; cat plain_1.DOC; } >ak99.DOC
{ cat plain_1.DOC; for _ in $(seq 98); do cat body_1.part; done; } >once99.DOC
# The list file and the error log go to /dev/null through links (a name
# without an extension gets ".LST" appended); REAL.LST is a real file.
ln -s /dev/null NULL.LST
ln -s /dev/null NULL.FHL
sp() { echo "$satzpro $1 NULL NULL.FHL"; }

# --- timings -----------------------------------------------------------------
# Each set of commands is timed in rounds: one hyperfine run over all of
# them per round, the first with a warm-up run. A ratio is taken within each
# round and the median over the rounds is reported, so that a change of the
# machine's load during the bench hits both sides of a ratio alike; the
# commands compared stand next to each other for the same reason.
timed() {
  local name=$1 rounds=$2 runs=$3 r warmup
  shift 3
  for r in $(seq "$rounds"); do
    warmup=0
    [ "$r" = 1 ] && warmup=1
    echo "round $r of $rounds"
    # hyperfine's advice on outliers is left out: the rounds are there
    # for them.
    hyperfine --style none --warmup "$warmup" --runs "$runs" --export-json "$name.$r.json" "$@" 2>&1 |
      { grep -v -e 'Warning: Statistical outliers' -e '^ *$' || true; }
  done
}
echo
echo "== $small_mb MB: every tool, $small_rounds rounds of $small_runs runs =="
timed small "$small_rounds" "$small_runs" \
  -n satzpro "$(sp plain_s.DOC)" \
  -n floor "./bare_loop plain_s.DOC > /dev/null" \
  -n satzpro-file "$satzpro plain_s.DOC REAL REAL.FHL" \
  -n floor-file "./bare_loop plain_s.DOC > FLOOR.OUT" \
  -n satzpro-rich "$(sp rich_s.DOC)" \
  -n fmt "fmt -w 74 plain_s.txt > /dev/null" \
  -n par "par 74j p0 s0 < plain_s.txt > /dev/null" \
  -n cat "cat plain_s.DOC > /dev/null" \
  "${previous_s[@]}"
cp REAL.LST REAL_s.LST
echo
echo "== $large_mb MB: every tool, $large_rounds rounds of $large_runs runs =="
timed large "$large_rounds" "$large_runs" \
  -n satzpro "$(sp plain_l.DOC)" \
  -n floor "./bare_loop plain_l.DOC > /dev/null" \
  -n satzpro-file "$satzpro plain_l.DOC REAL REAL.FHL" \
  -n floor-file "./bare_loop plain_l.DOC > FLOOR.OUT" \
  -n fmt "fmt -w 74 plain_l.txt > /dev/null" \
  -n par "par 74j p0 s0 < plain_l.txt > /dev/null" \
  -n cat "cat plain_l.DOC > /dev/null" \
  "${previous_l[@]}"
mv REAL.LST REAL_l.LST
rm -f FLOOR.OUT
echo
echo "== $peer_mb MB: groff with the same page layout =="
timed peer 1 5 \
  -n satzpro "$(sp plain_p.DOC)" \
  -n groff "groff -Tlatin1 $repo/bench/groff-preamble.roff plain_p.txt > /dev/null"
echo
echo "== \"..AK=99\" against the same work in one pass =="
timed copies "$small_rounds" "$small_runs" \
  -n ak99 "$(sp ak99.DOC)" \
  -n once99 "$(sp once99.DOC)"

# --- output checks -------------------------------------------------------------
# Every timed document once more, with the clock frozen, into a real list
# file: its sha256 and whether an error log was written.
check() {
  rm -f CHECK.LST CHECK.FHL
  faketime -f "$clock" "$satzpro" "$2" CHECK CHECK.FHL >/dev/null
  local log=none
  [ -e CHECK.FHL ] && log=written
  echo "$(sha256sum <CHECK.LST | cut -c1-64) $seed $1 $log" >>outputs.txt
}
: >outputs.txt
check "plain-$small_mb" plain_s.DOC
check "rich-$small_mb" rich_s.DOC
check "plain-$large_mb" plain_l.DOC
check "plain-$peer_mb" plain_p.DOC
check ak99-1 ak99.DOC
check once99-1 once99.DOC
# The plain document has no date field: the list files written while timed
# must be the same bytes.
echo "$(sha256sum <REAL_s.LST | cut -c1-64) $seed plain-$small_mb timed" >>outputs.txt
echo "$(sha256sum <REAL_l.LST | cut -c1-64) $seed plain-$large_mb timed" >>outputs.txt
rm -f CHECK.LST REAL_s.LST REAL_l.LST

# --- memory ------------------------------------------------------------------
# Peak resident memory (KiB) and elapsed seconds of one run each.
rss() { /usr/bin/time -f '%M %e' "$satzpro" "$2" NULL NULL.FHL 2>&1 >/dev/null | tail -1 |
  sed "s/^/$1 $(stat -c %s "$2") /" >>memory.txt; }
: >memory.txt
rss plain plain_1.DOC
rss plain plain_s.DOC
rss plain plain_l.DOC
# About BENCH_HUGE_MB: the large document and its text part again.
text_part plain_l.DOC >body_l.part
{
  cat plain_l.DOC
  for _ in $(seq 2 $(((huge_mb + large_mb - 1) / large_mb))); do cat body_l.part; done
} >plain_h.DOC
rm -f body_l.part
rss plain plain_h.DOC
rm -f plain_h.DOC
rss rich rich_s.DOC
rss ak99 ak99.DOC

echo
report_args=(--dir "$work" --seed "$seed" --sums "$repo/bench/list-sha256.txt" --build "$build_note"
  --fs "$fs_type")
[ "$record" = 1 ] && report_args+=(--record)
python3 "$repo/bench/report.py" "${report_args[@]}"
