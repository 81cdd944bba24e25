#!/usr/bin/env python3
"""Prints the bench table from the hyperfine JSON files that run.sh wrote:
MB/s per tool (input bytes / mean time), the ratios and the targets."""

import argparse
import datetime
import json
import os
import platform
import subprocess

INPUT = {  # tool -> input file, per size
    "small": {"satzpro": "plain_s.DOC", "satzpro-rich": "rich_s.DOC", "fmt": "plain_s.txt",
              "par": "plain_s.txt", "groff": "plain_s.txt", "cat": "plain_s.txt",
              "bare-loop": "plain_s.DOC"},
    "large": {"satzpro": "plain_l.DOC", "fmt": "plain_l.txt", "par": "plain_l.txt",
              "groff": "plain_l.txt", "cat": "plain_l.txt", "bare-loop": "plain_l.DOC"},
}


def means(path):
    with open(path) as f:
        return {r["command"]: (r["mean"], r["stddev"] or 0.0) for r in json.load(f)["results"]}


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--small-mb", required=True)
    ap.add_argument("--large-mb", required=True)
    ap.add_argument("--rss-1", type=int, required=True)
    ap.add_argument("--rss-large", type=int, required=True)
    ap.add_argument("--rss-rich", type=int, required=True)
    a = ap.parse_args()
    d = a.dir
    rate = {}
    time = {}
    for size in ("small", "large"):
        m = means(os.path.join(d, size + ".json"))
        for tool, (mean, sd) in m.items():
            mb = os.path.getsize(os.path.join(d, INPUT[size][tool])) / 1e6
            rate[size, tool] = mb / mean
            time[size, tool] = (mean, sd)
    copies = means(os.path.join(d, "copies.json"))

    gxx = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout.split("\n")[0]
    print("date %s, %s, nproc %d, CPU %s, %s" % (
        datetime.date.today().isoformat(), platform.node() or "host", os.cpu_count() or 0,
        cpu_model(), gxx))
    print()
    for size, mb in (("small", a.small_mb), ("large", a.large_mb)):
        print("%s MB document          mean time s      MB/s   satzpro / tool" % mb)
        for tool in INPUT[size]:
            mean, sd = time[size, tool]
            ratio = rate[size, "satzpro"] / rate[size, tool]
            print("  %-14s %10.3f +- %.3f %9.1f %10.2fx" % (tool, mean, sd, rate[size, tool], ratio))
        print()

    def target(name, value, ok):
        print("  %-52s %10s   %s" % (name, value, "met" if ok else "NOT MET"))

    s = lambda tool: rate["small", tool]
    print("targets")
    target("satzpro / fmt -w 74 (%s MB, >= 4)" % a.small_mb, "%.2fx" % (s("satzpro") / s("fmt")),
           s("satzpro") / s("fmt") >= 4)
    target("satzpro / par (>= 12)", "%.2fx" % (s("satzpro") / s("par")), s("satzpro") / s("par") >= 12)
    target("satzpro / groff -Tascii (>= 50)", "%.2fx" % (s("satzpro") / s("groff")),
           s("satzpro") / s("groff") >= 50)
    target("satzpro / bare loop (>= 0.35)", "%.2f" % (s("satzpro") / s("bare-loop")),
           s("satzpro") / s("bare-loop") >= 0.35)
    target("rich profile / plain prose (>= 0.5)", "%.2f" % (s("satzpro-rich") / s("satzpro")),
           s("satzpro-rich") / s("satzpro") >= 0.5)
    lin = time["large", "satzpro"][0] / time["small", "satzpro"][0]
    target("time %s MB / time %s MB (<= 4.2)" % (a.large_mb, a.small_mb), "%.2fx" % lin, lin <= 4.2)
    ak = copies["satzpro-99"][0] / copies["satzpro-1"][0]
    target('"..AK=99" / one copy, 1 MB (<= 108.9)', "%.1fx" % ak, ak <= 1.1 * 99)
    target("peak RSS 1 MB (KiB)", "%d" % a.rss_1, a.rss_1 < 8192)
    target("peak RSS %s MB (KiB, same as 1 MB, < 8 MiB)" % a.large_mb, "%d" % a.rss_large,
           a.rss_large < 8192 and abs(a.rss_large - a.rss_1) <= 256)
    target("peak RSS rich %s MB (KiB, < 8 MiB)" % a.small_mb, "%d" % a.rss_rich, a.rss_rich < 8192)


if __name__ == "__main__":
    main()
