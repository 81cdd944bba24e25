#!/usr/bin/env python3
"""satzpro --outline=FILE through the real program.

  outline_runs.py --program PATH --cases DIR

1. Every case of tests/cases is run twice under the frozen clock, as it
   stands and with --outline=.OUTLINE.json before its arguments: exit code,
   screen, standard error and every file it leaves (the description aside)
   are the same byte for byte. After an orderly end the description is
   checked against its documented form and against the list file: every key
   with its type, the list's size and page count, every place within the
   list, each heading's number and title on its row, each contents row
   printing the number of the page it points at, each index number that of
   its target page.
2. The outline file is refused like the list file: a name ending in .DOC
   that would replace another existing file (unless --force), the document,
   an included file, the list file, the error log; '-' and an empty name
   are usage errors; a write failure ends the run with exit 1.

The last line is "N passed, M failed".
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import run_cases  # noqa: E402  (the cases' notation and their clock)

OUTLINE = ".OUTLINE.json"


def files_in(directory):
    result = {}
    for root, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                result[os.path.relpath(path, directory)] = f.read()
    return result


def run_in(case, program, options):
    work = tempfile.mkdtemp(prefix="outline-%s-" % case.name)
    try:
        for name, data in case.inputs.items():
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        command = ["timeout", str(run_cases.TIME_LIMIT), "faketime", "-f", run_cases.FROZEN_CLOCK,
                   program] + options + case.args
        r = subprocess.run(command, cwd=work, input=case.stdin, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
        return r, files_in(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def description_problems(desc, lst):
    """What is wrong with a description of the list file's bytes lst."""
    problems = []
    text = lst.decode("cp437")
    pages = text.split("\f")[1:] if text.startswith("\f") else ([text] if text else [])
    pages = [[row.rstrip("\r") for row in page.split("\n")] for page in pages]
    for rows in pages:
        if rows and rows[-1] == "":
            rows.pop()

    def need(condition, message):
        if not condition:
            problems.append(message)
        return condition

    if not need(desc.get("format") == "satzpro outline" and desc.get("version") == 1,
                "format or version"):
        return problems
    need(desc["list"] == {"bytes": len(lst), "pages": len(pages), "encoding": "cp437"},
         "list %s, the file has %d bytes and %d pages" % (desc["list"], len(lst), len(pages)))
    described = desc["pages"]
    need(described == [{"page": i + 1, "copy": p["copy"], "number": p["number"],
                        "kind": p["kind"]} for i, p in enumerate(described)] and
         len(described) == len(pages) and
         all(p["kind"] in ("text", "index", "contents") for p in described),
         "the pages are not the list's")
    if problems:
        return problems

    def row(item):
        page, r = item["page"], item["row"]
        if 1 <= page <= len(pages) and 1 <= r <= len(pages[page - 1]):
            return pages[page - 1][r - 1]
        problems.append("page %s row %s is outside the list" % (page, r))
        return None

    def shown(item):
        text = row(item)
        first, last = item["columns"]
        if text is None or not need(1 <= first <= last <= len(text),
                                    "columns %s outside the row" % item["columns"]):
            return None
        return text[first - 1:last]

    for c, copy in enumerate(desc["copies"], 1):
        need(set(copy) == {"copy", "headings", "keywords", "contents", "contents_rows", "index",
                           "index_numbers"} and copy["copy"] == c, "copy %d's keys" % c)
        for h in copy["headings"]:
            need(set(h) == {"level", "number", "title", "page", "row", "columns"} and
                 1 <= h["level"] <= 10, "heading keys %s" % sorted(h))
            s = shown(h)
            # The number, blanks, the title; on a narrow page cut at the
            # right edge of the text.
            gap = re.match(re.escape(h["number"][:len(s or "")]) + "( *)", s or "")
            whole = h["number"] + (gap.group(1) if gap else " ") + h["title"]
            need(s is not None and gap and s == whole[:len(s)] and s == s.rstrip(),
                 "heading %s %r: its row shows %r" % (h["number"], h["title"], s))
        for name in ("contents", "index"):
            if copy[name] is not None:
                need(set(copy[name]) == {"page", "row", "title"}, name + " keys")
                row(copy[name])
        for item in copy["contents_rows"]:
            s = shown(item)
            target = described[item["target"] - 1]
            need(s is None or (s.split() and s.split()[-1] == str(target["number"]) and
                               target["kind"] == "text" and target["copy"] == c),
                 "contents row %r points at page %d (%s)" % (s, item["target"], target))
        for item in copy["index_numbers"]:
            s = shown(item)
            target = described[item["target"] - 1]
            need(s is None or (s.isdigit() and int(s) == target["number"] and
                               target["kind"] != "contents" and target["copy"] == c),
                 "index number %r points at page %d (%s)" % (s, item["target"], target))
        for k in copy["keywords"]:
            need(set(k) == {"text", "pages"} and
                 all(1 <= p <= len(pages) for p in k["pages"]), "keyword %s" % k)
    return problems


def compare_cases(program, cases_dir):
    snippets = os.path.join(cases_dir, "_snippets")
    passed = failed = 0
    for name in sorted(os.listdir(cases_dir)):
        if name.startswith("_") or not os.path.isfile(os.path.join(cases_dir, name, "case.txt")):
            continue
        case = run_cases.Case(name, os.path.join(cases_dir, name), snippets)
        plain, plain_files = run_in(case, program, [])
        with_outline, files = run_in(case, program, ["--outline=" + OUTLINE])
        described = files.pop(OUTLINE, None)
        problems = []
        for what, a, b in [("exit code", plain.returncode, with_outline.returncode),
                           ("screen", plain.stdout, with_outline.stdout),
                           ("standard error", plain.stderr, with_outline.stderr)]:
            if a != b:
                problems.append("%s: %r without, %r with --outline" % (what, a[:200] if
                                isinstance(a, bytes) else a, b[:200] if isinstance(b, bytes) else b))
        if sorted(plain_files) != sorted(files):
            problems.append("files %s without, %s with" % (sorted(plain_files), sorted(files)))
        else:
            problems += ["%s differs" % n for n in plain_files if plain_files[n] != files[n]]
        lists = [n for n in files if n.upper().endswith(".LST") and n not in case.inputs]
        if with_outline.returncode in (0, 2) and len(lists) == 1:
            if described is None:
                problems.append("no description after an orderly end")
            else:
                problems += description_problems(json.loads(described), files[lists[0]])
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for p in problems[:5]:
                print("    " + p)
        else:
            passed += 1
    return passed, failed


def refusals(program):
    """The refusals of the outline file's name, and a write failure."""
    work = tempfile.mkdtemp(prefix="outline-refusals-")
    passed = failed = 0
    try:
        def write(name, data):
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)

        write("T.DOC", b"..I0Eins\r\nText\r\n")
        write("I.DOC", b"..ED=INC.TXT\r\n")
        write("INC.TXT", b"included\r\n")
        write("X.DOC", b"another document\r\n")
        # options, exit code, standard error, files that must not exist after
        cases = [
            (["--outline=X.DOC", "T"], 1, "satzpro: X.DOC: refusing to write the outline file over "
             "a document (.DOC); use --force if you mean it\n", ["T.LST"]),
            (["--outline=T.DOC", "T"], 1, "satzpro: T.DOC: is the same file as T.DOC\n", ["T.LST"]),
            (["--outline=T.LST", "T"], 1, "satzpro: T.LST: is the same file as T.LST\n", ["T.LST"]),
            (["--outline=T.FHL", "T"], 1, "satzpro: T.FHL: is the same file as T.FHL\n",
             ["T.LST", "T.FHL"]),
            (["--outline=INC.TXT", "I"], 1, "satzpro: INC.TXT: is the same file as INC.TXT\n",
             ["I.LST"]),
            (["--outline=-", "T"], 1, "satzpro: --outline needs a file name ('-' is none)\n"
             "Try 'satzpro --help' for more information.\n", ["T.LST"]),
            (["--outline=", "T"], 1, "satzpro: --outline needs a file name ('' is none)\n"
             "Try 'satzpro --help' for more information.\n", ["T.LST"]),
            (["--outline=/dev/full", "T"], 1,
             "satzpro: /dev/full: write failed: No space left on device\n", []),
            (["--outline=NODIR/T.json", "T"], 1,
             "satzpro: NODIR/T.json: cannot open: No such file or directory\n", ["T.LST"]),
            (["--force", "--outline=X.DOC", "T"], 0, "", []),
        ]
        keep = {n: open(os.path.join(work, n), "rb").read()
                for n in ("T.DOC", "I.DOC", "INC.TXT")}
        for options, code, message, absent in cases:
            for name in ("T.LST", "I.LST"):
                if os.path.exists(os.path.join(work, name)):
                    os.unlink(os.path.join(work, name))
            r = subprocess.run([program, "-q"] + options, cwd=work, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=60)
            problems = []
            if r.returncode != code or r.stderr.decode() != message:
                problems.append("exit %d, %r; not %d, %r" % (r.returncode, r.stderr, code,
                                                              message))
            problems += ["%s exists" % n for n in absent if os.path.exists(os.path.join(work, n))]
            problems += ["%s changed" % n for n, data in keep.items()
                         if open(os.path.join(work, n), "rb").read() != data]
            if options[0] != "--force" and open(os.path.join(work, "X.DOC"), "rb").read() != \
                    b"another document\r\n":
                problems.append("X.DOC changed")
            if problems:
                failed += 1
                print("FAIL satzpro -q %s" % " ".join(options))
                for p in problems:
                    print("    " + p)
            else:
                passed += 1
        described = json.loads(open(os.path.join(work, "X.DOC"), "rb").read())
        if described["list"]["bytes"] != os.path.getsize(os.path.join(work, "T.LST")):
            failed += 1
            print("FAIL --force --outline=X.DOC wrote no description of T.LST")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return passed, failed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--cases", required=True)
    a = ap.parse_args()
    program = os.path.abspath(a.program)
    p1, f1 = compare_cases(program, os.path.abspath(a.cases))
    p2, f2 = refusals(program)
    print("%d passed, %d failed" % (p1 + p2, f1 + f2))
    return 1 if f1 + f2 else 0


if __name__ == "__main__":
    sys.exit(main())
