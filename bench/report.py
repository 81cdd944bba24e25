#!/usr/bin/env python3
"""Prints the bench report from what run.sh left in its work directory: the
hyperfine JSON files, the output sums, the memory figures and the corpus
statistics. Tables are Markdown, so that they can go into bench/README.md
as they are. Exit status 1 when an output differs from its recorded sum."""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys

# Input of each command, per run: the ratios are taken on the same prose.
INPUTS = {
    "small": {"satzpro": "plain_s.DOC", "satzpro-rich": "rich_s.DOC",
              "satzpro-file": "plain_s.DOC", "floor": "plain_s.DOC",
              "floor-file": "plain_s.DOC", "fmt": "plain_s.txt", "par": "plain_s.txt",
              "cat": "plain_s.DOC", "previous": "plain_s.DOC", "previous-rich": "rich_s.DOC"},
    "large": {"satzpro": "plain_l.DOC", "satzpro-file": "plain_l.DOC", "floor": "plain_l.DOC",
              "floor-file": "plain_l.DOC", "fmt": "plain_l.txt", "par": "plain_l.txt",
              "cat": "plain_l.DOC", "previous": "plain_l.DOC"},
    "peer": {"satzpro": "plain_p.DOC", "groff": "plain_p.txt"},
    "copies": {"ak99": "ak99.DOC", "once99": "once99.DOC"},
}
TITLES = {
    "satzpro": "SATZPRO, list to /dev/null",
    "satzpro-rich": "SATZPRO, rich profile, to /dev/null",
    "satzpro-file": "SATZPRO, list to a file",
    "floor": "floor program, to /dev/null",
    "floor-file": "floor program, to a file",
    "fmt": "fmt -w 74",
    "par": "par 74j p0 s0",
    "cat": "cat",
    "groff": "groff -Tlatin1, same layout",
    "ak99": "SATZPRO, \"..AK=99\", 1 MB",
    "once99": "SATZPRO, the same in one pass",
    "previous": "BENCH_PROGRAM, list to /dev/null",
    "previous-rich": "BENCH_PROGRAM, rich profile, to /dev/null",
}
RSS_LIMIT_KIB = 4096
RSS_FLAT_KIB = 256  # largest spread of the plain documents, 1 MB to 1 GB


class timing:
    """All runs of one command over the rounds, and the median per round."""

    def __init__(self, size):
        self.size = size
        self.times = []
        self.rounds = []

    def add(self, times):
        self.times += times
        self.rounds.append(statistics.median(times))

    def finish(self):
        times = sorted(self.times)
        self.median = statistics.median(times)
        q = statistics.quantiles(times, n=4) if len(times) > 1 else [times[0]] * 3
        self.q1, self.q3 = q[0], q[2]
        self.min = times[0]
        self.runs = len(times)
        return self

    @property
    def rate(self):
        return self.size / 1e6 / self.median


def load(d, run):
    """The rounds run.sh wrote as RUN.1.json, RUN.2.json, ..."""
    # "..AK=99" formats its document 99 times.
    passes = {"ak99": 99}
    out = {}
    r = 1
    while os.path.exists(os.path.join(d, "%s.%d.json" % (run, r))):
        with open(os.path.join(d, "%s.%d.json" % (run, r))) as f:
            for result in json.load(f)["results"]:
                tool = result["command"]
                if tool not in out:
                    size = os.path.getsize(os.path.join(d, INPUTS[run][tool]))
                    out[tool] = timing(passes.get(tool, 1) * size)
                out[tool].add(result["times"])
        r += 1
    return {tool: t.finish() for tool, t in out.items()}


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def ratio(a, b, scale=1.0):
    """a / b of the per-round medians: the median over the rounds, and the
    lowest and the highest round."""
    per_round = sorted(scale * x / y for x, y in zip(a.rounds, b.rounds))
    return statistics.median(per_round), per_round[0], per_round[-1]


def verdict(value, low, high, at_least, limit):
    """met or NOT MET by the median; "within the spread" when the rounds
    lie on both sides of the limit."""
    meets = (lambda x: x >= limit) if at_least else (lambda x: x <= limit)
    word = "met" if meets(value) else "NOT MET"
    if meets(low) != meets(high):
        word += " (within the spread)"
    return word


def run_table(name, mb, runs, base):
    print("| %s MB | median s | q1-q3 s | min s | runs | MB/s | time / SATZPRO |" % mb)
    print("|---|---:|---:|---:|---:|---:|---:|")
    for tool, t in runs.items():
        print("| %s | %.4f | %.4f-%.4f | %.4f | %d | %.0f | %.2f |" % (
            TITLES[tool], t.median, t.q1, t.q3, t.min, t.runs, t.rate, t.median / base.median))
    print()


def check_outputs(path_sums, path_outputs, seed, record):
    recorded = {}
    lines = []
    if os.path.exists(path_sums):
        with open(path_sums) as f:
            lines = f.read().splitlines()
        for line in lines:
            if line.strip() and not line.startswith("#"):
                s, rseed, name = line.split()
                recorded[rseed, name] = s
    checked = {}
    timed = []
    with open(path_outputs) as f:
        for line in f:
            s, rseed, name, how = line.split()
            if how == "timed":
                timed.append((name, s))
            else:
                checked[name] = (s, how)
    failures = 0
    rows = []
    for name, (s, log) in checked.items():
        want = recorded.get((str(seed), name))
        if log != "none":
            state, failures = "an error log was written", failures + 1
        elif want is None:
            state = "recorded now" if record else "no recorded sum for this seed and size"
        elif want == s:
            state = "same as recorded"
        else:
            state, failures = "DIFFERS from the recorded %s" % want[:16], failures + 1
        rows.append((name, s, state))
    for name, s in timed:
        same = checked.get(name, ("",))[0] == s
        failures += 0 if same else 1
        rows.append((name + ", file written while timed", s,
                     "same as checked" if same else "DIFFERS from the checked output"))
    print("| list file (clock frozen) | sha256 | |")
    print("|---|---|---|")
    for name, s, state in rows:
        print("| %s | %s... | %s |" % (name, s[:16], state))
    print()
    if record:
        keep = [line for line in lines
                if not line.strip() or line.startswith("#")
                or (line.split()[1], line.split()[2]) not in
                {(str(seed), n) for n in checked}]
        if not keep:
            keep = ["# sha256 of the bench's list files (clock frozen at 1992-03-05 09:05:33):",
                    "# sum, generator seed, document (profile-MB); written by BENCH_RECORD=1"]
        keep += ["%s %s %s" % (s, seed, n) for n, (s, log) in checked.items() if log == "none"]
        with open(path_sums, "w") as f:
            f.write("\n".join(keep) + "\n")
        print("recorded the sums in %s" % path_sums)
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--sums", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--fs", required=True)
    ap.add_argument("--record", action="store_true")
    a = ap.parse_args()
    d = a.dir
    small, large = load(d, "small"), load(d, "large")
    peer, copies = load(d, "peer"), load(d, "copies")
    mb = lambda t: "%.0f" % (t.size / 1e6)

    gxx = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout.split("\n")[0]
    print("%s, %s, kernel %s, nproc %d, CPU %s, %s; %s; work files on %s; seed %d" % (
        datetime.date.today().isoformat(), platform.node() or "host", platform.release(),
        os.cpu_count() or 0, cpu_model(), gxx, a.build, a.fs, a.seed))
    with open(os.path.join(d, "corpus.txt")) as f:
        print("corpus: " + f.read().strip().replace("\n", "; "))
    print()
    run_table("small", mb(small["satzpro"]), small, small["satzpro"])
    run_table("large", mb(large["satzpro"]), large, large["satzpro"])
    run_table("peer", mb(peer["satzpro"]), peer, peer["satzpro"])
    run_table("copies", "1", copies, copies["once99"])

    rows = []

    def target(name, limit, at_least, pairs, fmt):
        figures = []
        verdicts = []
        for value, low, high in pairs:
            figures.append((fmt % value) + (" (" + fmt + "-" + fmt + ")") % (low, high))
            verdicts.append(verdict(value, low, high, at_least, limit))
        bad = [v for v in verdicts if v.startswith("NOT")]
        word = bad[0] if bad else ("met" if all(v == "met" for v in verdicts)
                                   else "met (within the spread)")
        rows.append((name, " / ".join(figures), word))

    both = lambda a, b: [ratio(s[a], s[b]) for s in (small, large)]
    sizes = "%s and %s MB" % (mb(small["satzpro"]), mb(large["satzpro"]))
    target("plain to /dev/null, speed / floor program (>= 0.40), " + sizes, 0.40, True,
           both("floor", "satzpro"), "%.2f")
    target("speed / fmt -w 74 (>= 5x), " + sizes, 5, True, both("fmt", "satzpro"), "%.2fx")
    target("speed / par (>= 15x), " + sizes, 15, True, both("par", "satzpro"), "%.2fx")
    target("to a file, speed / floor program to a file (>= 0.60), " + sizes, 0.60, True,
           both("floor-file", "satzpro-file"), "%.2f")
    rich, plain = small["satzpro-rich"], small["satzpro"]
    target("rich profile, bytes/s / plain bytes/s (>= 0.75), %s MB" % mb(plain), 0.75, True,
           [ratio(plain, rich, rich.size / plain.size)], "%.2f")
    target('"..AK=99" time / one pass of the same work (<= 1.05)', 1.05, False,
           [ratio(copies["ak99"], copies["once99"])], "%.3f")

    if "previous" in small:
        # The program compared with, beside this build in the same rounds:
        # its time over this build's, so above 1 is a gain.
        rows.append(("BENCH_PROGRAM time / this build's time, plain to /dev/null, " + sizes,
                     " / ".join("%.3f (%.3f-%.3f)" % r for r in both("previous", "satzpro")),
                     ""))
        rows.append(("BENCH_PROGRAM time / this build's time, rich profile, %s MB" % mb(plain),
                     "%.3f (%.3f-%.3f)" % ratio(small["previous-rich"], rich), ""))

    memory = []
    with open(os.path.join(d, "memory.txt")) as f:
        for line in f:
            kind, size, kib, secs = line.split()
            memory.append((kind, int(size), int(kib), float(secs)))
    plain_kib = [m[2] for m in memory if m[0] == "plain"]
    top = max(m[2] for m in memory)
    spread = max(plain_kib) - min(plain_kib)
    mem_ok = top < RSS_LIMIT_KIB and spread <= RSS_FLAT_KIB
    rows.append(("peak RSS < %d KiB, flat (plain 1 MB to %.0f MB within %d KiB)" % (
        RSS_LIMIT_KIB, max(m[1] for m in memory) / 1e6, RSS_FLAT_KIB),
        "%d KiB at most, plain spread %d KiB" % (top, spread), "met" if mem_ok else "NOT MET"))

    print("| peak memory | input MB | peak RSS KiB | one run s | MB/s |")
    print("|---|---:|---:|---:|---:|")
    for kind, size, kib, secs in memory:
        rate = "%.0f" % (size / 1e6 / secs) if secs >= 0.05 else "-"
        print("| %s | %.0f | %d | %.2f | %s |" % (kind, size / 1e6, kib, secs, rate))
    print()
    failures = check_outputs(a.sums, os.path.join(d, "outputs.txt"), a.seed, a.record)
    rows.append(("output bytes: the sha256 checks above", "%d differ" % failures,
                 "met" if failures == 0 else "NOT MET"))
    groff = ratio(peer["groff"], peer["satzpro"])
    print("| target | median of the rounds (lowest-highest round) | |")
    print("|---|---|---|")
    for name, fig, word in rows:
        print("| %s | %s | %s |" % (name, fig, word))
    print()
    print("For information: groff with the same layout takes %.1fx the time of SATZPRO "
          "(%s MB); cat reads the %s MB document in %.1f %% of SATZPRO's time." % (
              groff[0], mb(peer["satzpro"]), mb(small["satzpro"]),
              100 * small["cat"].median / small["satzpro"].median))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
