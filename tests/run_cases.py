#!/usr/bin/env python3
"""Run the end-to-end cases of tests/cases/ against a build of the program.

    run_cases.py --program PATH --cases DIR [--case NAME ...] [--no-clock-only]
                 [--show DIR]
    run_cases.py --cases DIR --list

Every case is DIR/NAME/case.txt.  For each case the runner makes a fresh
temporary directory, writes the case's input files there, runs the program
in it with the case's arguments (default "T.DOC T.LST T.FHL") and standard
input, with the clock frozen at 1992-03-05 09:05:33 (faketime) and a limit of
60 seconds, and then compares the exit code, the set of files present (the
inputs plus the expected outputs, nothing else) and every file byte for
byte.  A failing case prints where the first difference is.  The last line
printed is "N passed, M failed"; the exit status is 1 when any case failed.

--no-clock-only runs only the cases whose result cannot depend on the clock
(no expected error log, no date field in any input) and runs them without
faketime, for builds under which faketime hangs; a case named with --case
that depends on the clock then fails.

--list prints one line per case, "NAME clock" or "NAME noclock" (a case
that does not parse counts as "clock", so that its run shows why): CTest
registers every case by it as the test case.NAME, and each case that does
not depend on the clock once more as case.NAME.noclock.

case.txt
--------
Header lines before the first section:
    title: ...                   what the case shows (required)
    args: T.DOC T.LST T.FHL      one word per argument (default)
    stdin: \\r\\e                  escapes as below (default empty)
    exit: 0                      expected exit code (default 0)
    stdout-contains: TEXT        loose checks of the screen text (repeatable)
    stdout-lacks: TEXT
    stderr: LINE                 one line of standard error, in order
                                 (repeatable); without it standard error
                                 must be empty
Sections:
    == input NAME        every line is one document line; CR LF is added
    == input NAME raw    nothing is added: write every line end as an escape
    == expect NAME       the exact bytes of an output file, one row a line
    == absent NAME       the file must not exist after the run
    == notes             the derivation, free text
Text is UTF-8 and is stored as CP437.  Escapes: \\t \\r \\n \\f \\e (0x1B)
\\xNN \\\\ \\{ \\} \\| \\s (blank); {TEXT*N} repeats TEXT N times.  An input line
"@repeat N TEXT" stands for N lines TEXT.
An expect row is  PRE|CONTENT|POST [*N]: PRE and POST hold escapes only,
CONTENT lies between the first and the last "|", "*N" repeats the row.
"@width N" checks that every following row's CONTENT is N bytes long;
"@repeat N" ... "@end" repeats a block; "@include FILE" reads a snippet from
DIR/_snippets/.  Empty lines and lines starting with "#" are comments in
expect sections.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

DEFAULT_ARGS = ["T.DOC", "T.LST", "T.FHL"]
FROZEN_CLOCK = "1992-03-05 09:05:33"
TIME_LIMIT = 60


class NotationError(Exception):
    pass


ESCAPES = {"t": b"\t", "r": b"\r", "n": b"\n", "f": b"\f", "e": b"\x1b",
           "\\": b"\\", "{": b"{", "}": b"}", "|": b"|", "s": b" "}


def unescape(text, where):
    """Bytes of a notation text: escapes resolved, characters as CP437."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            try:
                out += c.encode("cp437")
            except UnicodeEncodeError:
                raise NotationError("%s: %r has no CP437 code" % (where, c))
            i += 1
            continue
        if i + 1 >= len(text):
            raise NotationError("%s: backslash at the end" % where)
        n = text[i + 1]
        if n == "x":
            digits = text[i + 2:i + 4]
            if not re.fullmatch(r"[0-9A-Fa-f]{2}", digits):
                raise NotationError("%s: bad \\x escape" % where)
            out.append(int(digits, 16))
            i += 4
        elif n in ESCAPES:
            out += ESCAPES[n]
            i += 2
        else:
            raise NotationError("%s: unknown escape \\%s" % (where, n))
    return bytes(out)


REPETITION = re.compile(r"(?<!\\)\{((?:[^{}\\]|\\.)*)\*(\d+)\}")


def decode(text, where):
    """Bytes of a notation text with {TEXT*N} repetitions."""
    out = bytearray()
    pos = 0
    for m in REPETITION.finditer(text):
        out += unescape(text[pos:m.start()], where)
        out += unescape(m.group(1), where) * int(m.group(2))
        pos = m.end()
    out += unescape(text[pos:], where)
    return bytes(out)


ROW = re.compile(r"^([^|]*)\|(.*)\|([^|]*?)(?:\s+\*(\d+))?\s*$")


def parse_expect(lines, where, snippets):
    """Bytes described by the rows of an expect section (or a snippet)."""
    blocks = [[]]
    counts = []
    width = None
    for number, line in enumerate(lines, 1):
        w = "%s line %d" % (where, number)
        if not line.strip() or line.startswith("#"):
            continue
        word = line.split()[0]
        if word == "@width":
            width = int(line.split()[1])
        elif word == "@repeat":
            counts.append(int(line.split()[1]))
            blocks.append([])
        elif word == "@end":
            if not counts:
                raise NotationError("%s: @end without @repeat" % w)
            body = b"".join(blocks.pop())
            blocks[-1].append(body * counts.pop())
        elif word == "@include":
            name = line.split(None, 1)[1].strip()
            path = os.path.join(snippets, name)
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
            except OSError as e:
                raise NotationError("%s: %s" % (w, e))
            blocks[-1].append(parse_expect(text.splitlines(), "%s:%s" % (w, name), snippets))
        else:
            m = ROW.match(line)
            if not m:
                raise NotationError("%s: not a row: %r" % (w, line))
            pre, content, post, count = m.groups()
            body = decode(content, w)
            if width is not None and len(body) != width:
                raise NotationError("%s: row has %d bytes, @width is %d" % (w, len(body), width))
            row = unescape(pre, w) + body + unescape(post.strip(), w)
            blocks[-1].append(row * (int(count) if count else 1))
    if counts:
        raise NotationError("%s: @repeat without @end" % where)
    return b"".join(blocks[0])


def parse_input(lines, raw, where):
    """Bytes of an input section: one document line per line of text."""
    out = bytearray()
    for number, line in enumerate(lines, 1):
        count = 1
        if line.startswith("@repeat "):
            parts = line.split(" ", 2)
            count = int(parts[1])
            line = parts[2] if len(parts) > 2 else ""
        data = decode(line, "%s line %d" % (where, number))
        out += (data + (b"" if raw else b"\r\n")) * count
    return bytes(out)


class Case:
    """One case.txt, parsed."""

    def __init__(self, name, directory, snippets):
        self.name = name
        self.title = None
        self.args = list(DEFAULT_ARGS)
        self.stdin = b""
        self.exit = 0
        self.stdout_has = []
        self.stdout_lacks = []
        self.stderr_lines = []
        self.inputs = {}
        self.expects = {}
        self.absent = []
        with open(os.path.join(directory, "case.txt"), encoding="utf-8") as f:
            text = f.read()
        sections = re.split(r"^== ", text, flags=re.M)
        for line in sections[0].splitlines():
            if not line.strip() or line.startswith("#"):
                continue
            key, _, value = line.partition(":")
            key, value = key.strip(), value.strip()
            if key == "title":
                self.title = value
            elif key == "args":
                self.args = value.split()
            elif key == "stdin":
                self.stdin = unescape(value, name + " stdin")
            elif key == "exit":
                self.exit = int(value)
            elif key == "stdout-contains":
                self.stdout_has.append(value)
            elif key == "stdout-lacks":
                self.stdout_lacks.append(value)
            elif key == "stderr":
                self.stderr_lines.append(value)
            else:
                raise NotationError("%s: unknown header %r" % (name, key))
        for section in sections[1:]:
            head, _, body = section.partition("\n")
            words = head.split()
            lines = body.split("\n")
            if lines and lines[-1] == "":
                lines.pop()
            where = "%s: %s" % (name, head.strip())
            kind = words[0] if words else ""
            if kind == "input":
                self.inputs[words[1]] = parse_input(lines, "raw" in words[2:], where)
            elif kind == "expect":
                self.expects[words[1]] = parse_expect(lines, where, snippets)
            elif kind == "absent":
                self.absent.append(words[1])
            elif kind != "notes":
                raise NotationError("%s: unknown section %r" % (name, kind))
        if not self.title:
            raise NotationError("%s: no title" % name)
        for absent in self.absent:
            if absent in self.expects or absent in self.inputs:
                raise NotationError("%s: %s is both absent and present" % (name, absent))

    def error_log_name(self):
        """The error log's file name as the arguments give it (or None)."""
        return self.args[2] if len(self.args) >= 3 else None

    def depends_on_clock(self):
        """True when an expected file may show the date or the time."""
        log = self.error_log_name()
        for name in self.expects:
            if name == log or name.upper().endswith(".FHL"):
                return True
        return any(b"&DATUM-" in data for data in self.inputs.values())


def locate(data, pos):
    """Page (form feeds before pos, at least 1), row and column of a byte."""
    end = pos + 1 if data[pos:pos + 1] == b"\f" else pos  # a form feed opens its page
    page = data.count(b"\f", 0, end) or 1
    start = max(data.rfind(b"\f", 0, end), -1) + 1
    row = data.count(b"\n", start, pos) + 1
    line_start = max(data.rfind(b"\n", 0, pos), data.rfind(b"\f", 0, pos)) + 1
    return page, row, pos - line_start + 1, line_start


def row_at(data, line_start):
    """The bytes of the row that begins at line_start, without its line end."""
    end = data.find(b"\n", line_start)
    return data[line_start:len(data) if end < 0 else end + 1]


def first_difference(name, want, have):
    """A short text saying where two files first differ."""
    pos = 0
    limit = min(len(want), len(have))
    while pos < limit and want[pos] == have[pos]:
        pos += 1
    page, row, column, line_start = locate(want if pos < len(want) else have, pos)
    text = ["%s: first difference at byte %d (page %d, row %d, column %d); "
            "expected %d bytes, got %d" % (name, pos, page, row, column, len(want), len(have))]
    _, _, _, ws = locate(want, min(pos, len(want)))
    _, _, _, hs = locate(have, min(pos, len(have)))
    text.append("  expected row: %r" % row_at(want, ws)[:300])
    text.append("  actual row:   %r" % row_at(have, hs)[:300])
    return "\n".join(text)


def files_in(directory):
    """Relative path -> bytes of every file under a directory."""
    found = {}
    for root, dirs, files in os.walk(directory):
        for fn in files:
            path = os.path.join(root, fn)
            rel = os.path.relpath(path, directory)
            try:
                with open(path, "rb") as f:
                    found[rel] = f.read()
            except OSError:
                found[rel] = None
        for d in dirs:
            path = os.path.join(root, d)
            if os.path.islink(path):
                found[os.path.relpath(path, directory)] = None
    return found


def run_case(case, program, frozen, keep):
    """Runs one case; returns a list of problems (empty when it passed)."""
    work = tempfile.mkdtemp(prefix="case-%s-" % case.name)
    problems = []
    try:
        for name, data in case.inputs.items():
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        command = ["timeout", str(TIME_LIMIT)]
        if frozen:
            command += ["faketime", "-f", FROZEN_CLOCK]
        command += [program] + case.args
        result = subprocess.run(command, cwd=work, input=case.stdin,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if result.returncode == 124:
            problems.append("no end within %d seconds" % TIME_LIMIT)
        elif result.returncode < 0:
            problems.append("killed by signal %d" % -result.returncode)
        elif result.returncode != case.exit:
            problems.append("exit code %d, expected %d" % (result.returncode, case.exit))
        stderr_lines = result.stderr.decode("utf-8", "replace").splitlines()
        if stderr_lines != case.stderr_lines:
            problems.append("standard error: %r, expected %r"
                            % (stderr_lines[:10], case.stderr_lines))
        screen = result.stdout.decode("utf-8", "replace")
        for text in case.stdout_has:
            if text not in screen:
                problems.append("screen lacks %r" % text)
        for text in case.stdout_lacks:
            if text in screen:
                problems.append("screen shows %r" % text)
        have = files_in(work)
        want = dict(case.inputs)
        want.update(case.expects)
        for name in sorted(set(want) - set(have)):
            problems.append("missing file %s" % name)
        for name in sorted(set(have) - set(want)):
            problems.append("unexpected file %s (%s bytes)" % (
                name, "?" if have[name] is None else len(have[name])))
        # a file named in an absent section is never wanted, so the file
        # set check above already reports it when it exists
        for name in sorted(set(want) & set(have)):
            if have[name] != want[name]:
                role = "expected file" if name in case.expects else "input, which must stay unchanged,"
                problems.append("%s differs from the %s\n%s" % (
                    name, role, first_difference(name, want[name], have[name] or b"")))
        if problems and keep:
            target = os.path.join(keep, case.name)
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(work, target, symlinks=True)
            with open(os.path.join(target, "_stdout"), "wb") as f:
                f.write(result.stdout)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--program", help="the program to run (required unless --list)")
    ap.add_argument("--cases", required=True, help="directory of case directories")
    ap.add_argument("--case", action="append", help="run only this case (repeatable)")
    ap.add_argument("--no-clock-only", action="store_true",
                    help="only cases that do not depend on the clock, without faketime")
    ap.add_argument("--show", metavar="DIR", help="keep what each failing case left in DIR/NAME")
    ap.add_argument("--list", action="store_true",
                    help='print "NAME clock" or "NAME noclock" for every case and run nothing')
    a = ap.parse_args(argv)
    if not a.list and not a.program:
        ap.error("--program is required")

    cases_dir = os.path.abspath(a.cases)
    snippets = os.path.join(cases_dir, "_snippets")
    listed = os.listdir(cases_dir) if os.path.isdir(cases_dir) else []
    names = a.case or sorted(
        d for d in listed
        if not d.startswith("_") and os.path.isfile(os.path.join(cases_dir, d, "case.txt")))
    if a.list:
        for name in names:
            try:
                clock = Case(name, os.path.join(cases_dir, name), snippets).depends_on_clock()
            except (NotationError, OSError, ValueError, IndexError):
                clock = True
            print("%s %s" % (name, "clock" if clock else "noclock"))
        return 0
    program = os.path.abspath(a.program)
    if a.show:
        os.makedirs(a.show, exist_ok=True)
    passed = failed = 0
    for name in names:
        try:
            case = Case(name, os.path.join(cases_dir, name), snippets)
        except (NotationError, OSError, ValueError, IndexError) as e:
            print("FAIL %s  (case does not parse: %s)" % (name, e))
            failed += 1
            continue
        if a.no_clock_only and case.depends_on_clock():
            if a.case:
                print("FAIL %s  (depends on the clock: not run without faketime)" % name)
                failed += 1
            continue
        problems = run_case(case, program, not a.no_clock_only,
                            os.path.abspath(a.show) if a.show else None)
        if problems:
            failed += 1
            print("FAIL %s  (%s)" % (name, case.title))
            for p in problems:
                for line in p.splitlines():
                    print("    " + line)
        else:
            passed += 1
            print("pass %s" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
