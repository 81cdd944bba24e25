#!/usr/bin/env bash
# The UTF-8 bench: the 50 MB German prose document of bench/gen_doc.py and
# its UTF-8 twin, the twin formatted with --encoding=utf-8, side by side in
# one hyperfine run per round. First both list files are checked to be the
# same bytes and the UTF-8 run to say nothing on standard error.
#
#   bash bench/utf8.sh
#
# BENCH_UTF8_MB (50), BENCH_SEED (1992), BENCH_ROUNDS (9) and BENCH_RUNS (3)
# change the size, the seed, the rounds and the runs per command and round;
# BENCH_PROGRAM=path measures a program built elsewhere. Installs hyperfine
# when it is missing; builds SATZPRO with the project's default build in a
# temporary directory of the repository, removed at the end.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mb=${BENCH_UTF8_MB:-50}
seed=${BENCH_SEED:-1992}
rounds=${BENCH_ROUNDS:-9}
runs=${BENCH_RUNS:-3}
export LC_ALL=C

if ! command -v hyperfine >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y hyperfine
fi
[ -n "${BENCH_PROGRAM:-}" ] && BENCH_PROGRAM=$(realpath "$BENCH_PROGRAM")

work=$(mktemp -d "$repo/build-bench-utf8.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

if [ -n "${BENCH_PROGRAM:-}" ]; then
  satzpro=$BENCH_PROGRAM
else
  echo "building SATZPRO (default build) in $work/build"
  cmake -S "$repo" -B build -DSATZPRO_TESTS=OFF >/dev/null
  cmake --build build -j "$(($(nproc) < 8 ? $(nproc) : 8))" >/dev/null
  satzpro=$work/build/satzpro
fi

echo "generating the $mb MB document and its UTF-8 twin (seed $seed)"
python3 "$repo/bench/gen_doc.py" --seed "$seed" --profile plain --mb "$mb" --out CP.DOC \
  --utf8 U8.DOC --stats
echo "CP437: $(stat -c %s CP.DOC) bytes, UTF-8: $(stat -c %s U8.DOC) bytes"

"$satzpro" CP.DOC CP.LST CP.FHL >/dev/null </dev/null
"$satzpro" --encoding=utf-8 U8.DOC U8.LST U8.FHL >/dev/null 2>U8.err </dev/null
cmp CP.LST U8.LST || { echo "the list files differ" >&2; exit 1; }
[ ! -e CP.FHL ] && [ ! -e U8.FHL ] || { echo "an error log was written" >&2; exit 1; }
[ ! -s U8.err ] || { echo "the UTF-8 run wrote to standard error:" >&2; cat U8.err >&2; exit 1; }
echo "list files identical: $(sha256sum <CP.LST | cut -c1-64)"

ln -s /dev/null NULL.LST
ln -s /dev/null NULL.FHL
for r in $(seq "$rounds"); do
  warmup=0
  [ "$r" = 1 ] && warmup=2
  hyperfine --style none --warmup "$warmup" --runs "$runs" --export-json "round.$r.json" \
    -n cp437 "$satzpro CP.DOC NULL NULL.FHL" \
    -n utf-8 "$satzpro --encoding=utf-8 U8.DOC NULL NULL.FHL" 2>&1 >/dev/null |
    { grep -v -e 'Statistical outliers' -e 'first benchmarking run' -e '^ *$' || true; }
done

# Per round the speed of the UTF-8 run as a share of the CP437 run's
# (median time of the one over median time of the other); the median over
# the rounds is the figure.
python3 - "$rounds" <<'EOF'
import json, statistics, sys
rounds = int(sys.argv[1])
shares, cp, u8 = [], [], []
for r in range(1, rounds + 1):
    res = {x["command"]: x for x in json.load(open("round.%d.json" % r))["results"]}
    a, b = statistics.median(res["cp437"]["times"]), statistics.median(res["utf-8"]["times"])
    cp.append(a); u8.append(b); shares.append(a / b)
    print("round %d: cp437 %.1f ms, utf-8 %.1f ms, speed %.1f %%" % (r, a * 1e3, b * 1e3, 100 * a / b))
print("median over %d rounds: cp437 %.1f ms, utf-8 %.1f ms; utf-8 at %.1f %% of the cp437 speed "
      "(rounds %.1f to %.1f %%)" % (rounds, statistics.median(cp) * 1e3, statistics.median(u8) * 1e3,
                                    100 * statistics.median(shares), 100 * min(shares),
                                    100 * max(shares)))
EOF
