#!/usr/bin/env python3
"""Long physical lines in fill mode through the real program.

    long_lines.py --program PATH

Each check runs the program in a fresh temporary directory with all three
names on the command line and standard input from /dev/null:

- a paragraph saved as one line of 2,088 characters: every word of it
  stands whole and in order in the list file;
- one word of 300 letters: every letter is in the list file, in order;
- a UTF-8 paragraph line whose CP437 form is 600 bytes, read with
  --encoding=utf-8: the list file of its CP437 twin, every word whole;
- "..AK=2" with long lines: both copies alike, every word whole.

The last line printed is "N passed, M failed"; exit status 1 on a failure.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from check_runner import read, run_checks, write  # noqa: E402

SENTENCES = [
    "Der Absatz steht in einer einzigen Zeile, wie ihn ein Editor mit weichem "
    "Umbruch speichert.",
    "Die Stra\u00dfe f\u00fchrt \u00fcber die Br\u00fccke, und f\u00fcr jeden Satz "
    "gilt dieselbe Regel.",
    "Kein Buchstabe geht verloren, auch nicht an der Stelle, an der die Zeile "
    "geteilt wird.",
    "\u00c4rger \u00fcber verlorene W\u00f6rter soll es nicht mehr geben.",
]


def run(program, work, args):
    return subprocess.run([program] + args, cwd=work, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def paragraph(length):
    """German sentences in turn up to `length` characters, cut at a word."""
    text = ""
    i = 0
    while len(text) < length:
        text += ("" if not text else " ") + SENTENCES[i % len(SENTENCES)]
        i += 1
    text = text[:length]
    if text.endswith(" "):
        text = text[:-1] + "x"
    return text


def list_words(data):
    """The words of a list file: its rows without form feeds, split at blanks."""
    return data.replace(b"\f", b" ").split()


def format_document(program, work, doc, args=()):
    write(os.path.join(work, "T.DOC"), doc)
    result = run(program, work, list(args) + ["T.DOC", "T.LST", "T.FHL"])
    problems = []
    if result.returncode != 0 or result.stderr:
        problems.append("exit %d, %r" % (result.returncode, result.stderr[:200]))
    if os.path.exists(os.path.join(work, "T.FHL")):
        problems.append("error log written")
    listed = read(os.path.join(work, "T.LST")) if os.path.exists(os.path.join(work, "T.LST")) else b""
    return listed, problems


def check_paragraph(program, work):
    text = paragraph(2088).encode("cp437")
    listed, problems = format_document(program, work, b"..FTZ=60\r\n" + text + b"\r\n")
    if len(text) != 2088:
        problems.append("model: %d characters" % len(text))
    if list_words(listed) != text.split():
        problems.append("the words of the list file are not those of the paragraph")
    return problems


def check_long_word(program, work):
    word = b"abcdefghij" * 30
    listed, problems = format_document(program, work, b"..FTZ=10\r\nvor\r\n" + word + b" nach\r\n")
    if b"".join(list_words(listed)) != b"vor" + word + b"nach":
        problems.append("the letters of the list file are not those of the word")
    return problems


def check_utf8_line(program, work):
    text = paragraph(600)
    listed, problems = format_document(program, work, ("..FTZ=20\r\n" + text + "\r\n").encode(),
                                       ["--encoding=utf-8"])
    os.rename(os.path.join(work, "T.LST"), os.path.join(work, "U.LST"))
    twin, twin_problems = format_document(program, work,
                                          ("..FTZ=20\r\n" + text + "\r\n").encode("cp437"))
    problems += twin_problems
    if len(text.encode()) <= 600 or len(text.encode("cp437")) != 600:
        problems.append("model: %d bytes" % len(text.encode("cp437")))
    if listed != twin:
        problems.append("the UTF-8 line gives another list file than its CP437 twin")
    if list_words(listed) != text.encode("cp437").split():
        problems.append("the words of the list file are not those of the line")
    return problems


def check_copies(program, work):
    first, second = paragraph(1000).encode("cp437"), paragraph(700).encode("cp437")
    doc = b"..AK=2\r\n..FTZ=30\r\n" + first + b"\r\n" + second + b"\r\n"
    listed, problems = format_document(program, work, doc)
    half = len(listed) // 2
    if listed[:half] != listed[half:]:
        problems.append("the two copies differ")
    if list_words(listed[:half]) != first.split() + second.split():
        problems.append("the words of a copy are not those of the document")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args(argv)
    program = os.path.abspath(args.program)
    checks = [
        ("paragraph of 2088 characters", lambda w: check_paragraph(program, w)),
        ("word of 300 letters", lambda w: check_long_word(program, w)),
        ("UTF-8 line of 600 bytes in CP437", lambda w: check_utf8_line(program, w)),
        ("two copies", lambda w: check_copies(program, w)),
    ]
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
