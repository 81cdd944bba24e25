#!/usr/bin/env bash
# The speed and memory bench: builds SATZPRO in Release, generates seeded
# documents in a temporary directory and times SATZPRO side by side with
# fmt, par, groff, cat and a bare read-pad-write loop, every tool writing
# to /dev/null. Prints MB/s, the ratios and the targets, and peak memory.
#
#   bash bench/run.sh            # 50 MB and 200 MB documents
#   BENCH_SMALL_MB=5 BENCH_LARGE_MB=20 BENCH_RUNS=3 bash bench/run.sh   # quick look
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
small_mb=${BENCH_SMALL_MB:-50}
large_mb=${BENCH_LARGE_MB:-200}
runs=${BENCH_RUNS:-5}
large_runs=${BENCH_LARGE_RUNS:-3}
seed=${BENCH_SEED:-1992}

# --- tools -----------------------------------------------------------------
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v par >/dev/null || missing+=(par)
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

work=$(mktemp -d /tmp/satzpro-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# --- build -----------------------------------------------------------------
echo "building SATZPRO (Release) in $work/build"
cmake -S "$repo" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DSATZPRO_TESTS=OFF >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null
satzpro="$work/build/satzpro"
g++ -O2 -std=c++20 -o "$work/bare_loop" "$repo/bench/bare_loop.cc"

# --- documents ---------------------------------------------------------------
cd "$work"
gen() { python3 "$repo/bench/gen_doc.py" --seed "$seed" "$@"; }
echo "generating documents (seed $seed)"
gen --profile plain --mb "$small_mb" --out plain_s.DOC --text plain_s.txt
gen --profile rich --mb "$small_mb" --out rich_s.DOC
gen --profile plain --mb "$large_mb" --out plain_l.DOC --text plain_l.txt
gen --profile plain --mb 1 --out plain_1.DOC
gen --profile plain --mb 1 --copies 99 --out plain_1x99.DOC
# The list file and the error log go to /dev/null; a name without an
# extension gets ".LST" appended, so the link carries it.
ln -s /dev/null BENCH.LST
ln -s /dev/null BENCH.FHL

sp() { echo "$satzpro $1 BENCH BENCH.FHL > /dev/null"; }

# --- timings -----------------------------------------------------------------
hf() { hyperfine --style basic --warmup 1 "$@"; }
echo
echo "== $small_mb MB: every tool in one run =="
hf --runs "$runs" --export-json small.json \
  -n satzpro "$(sp plain_s.DOC)" \
  -n satzpro-rich "$(sp rich_s.DOC)" \
  -n fmt "fmt -w 74 plain_s.txt > /dev/null" \
  -n par "par 74j p0 s0 < plain_s.txt > /dev/null" \
  -n groff "groff -Tascii plain_s.txt > /dev/null 2>&1" \
  -n cat "cat plain_s.txt > /dev/null" \
  -n bare-loop "$work/bare_loop plain_s.DOC > /dev/null"
echo
echo "== $large_mb MB: every tool in one run =="
hf --runs "$large_runs" --export-json large.json \
  -n satzpro "$(sp plain_l.DOC)" \
  -n fmt "fmt -w 74 plain_l.txt > /dev/null" \
  -n par "par 74j p0 s0 < plain_l.txt > /dev/null" \
  -n groff "groff -Tascii plain_l.txt > /dev/null 2>&1" \
  -n cat "cat plain_l.txt > /dev/null" \
  -n bare-loop "$work/bare_loop plain_l.DOC > /dev/null"
echo
echo "== 1 MB: one copy against ..AK=99 =="
hf --runs 10 --export-json copies.json \
  -n satzpro-1 "$(sp plain_1.DOC)" \
  -n satzpro-99 "$(sp plain_1x99.DOC)"

# --- memory ------------------------------------------------------------------
rss_1=$(/usr/bin/time -f %M "$satzpro" plain_1.DOC BENCH BENCH.FHL 2>&1 >/dev/null | tail -1)
rss_l=$(/usr/bin/time -f %M "$satzpro" plain_l.DOC BENCH BENCH.FHL 2>&1 >/dev/null | tail -1)
rss_r=$(/usr/bin/time -f %M "$satzpro" rich_s.DOC BENCH BENCH.FHL 2>&1 >/dev/null | tail -1)

echo
python3 "$repo/bench/report.py" --dir "$work" --small-mb "$small_mb" --large-mb "$large_mb" \
  --rss-1 "$rss_1" --rss-large "$rss_l" --rss-rich "$rss_r"
