#!/usr/bin/env python3
"""UTF-8 documents and UTF-8 list files through the real program.

    encoding_runs.py --program PATH --examples DIR

Each check runs the program in a fresh temporary directory with all three
names on the command line and standard input from /dev/null:

- the manual read as CP437 gives no line on standard error (no hint);
- the manual converted to UTF-8 by iconv(1), read with --encoding=utf-8,
  gives the list file of the manual byte for byte;
- the list file and error log written with --list-encoding=utf-8, taken
  back to CP437 through the code page's glyphs (iconv has no byte for the
  glyphs of the control bytes, such as U+00A7 for 0x15), give the CP437
  files byte for byte (the date and time of the log's head aside, which
  follow the clock); grep finds a document's "§" in the UTF-8 list;
- a document of every byte 0x01-0xFF but tab, line feed, form feed,
  carriage return and 0x1A gives the same list file as its UTF-8 form read
  with --encoding=utf-8;
- a UTF-8 document read as CP437 gives the hint once, as the last line
  after the screen output;
- replaced characters are reported by file and line.

The last line printed is "N passed, M failed"; exit status 1 on a failure.
"""

import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from check_runner import read, run_checks, write  # noqa: E402

HINT = b"satzpro: T.DOC looks like UTF-8; use --encoding=utf-8\n"


def run(program, work, args):
    return subprocess.run([program] + args, cwd=work, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def iconv(data, source, target):
    return subprocess.run(["iconv", "-f", source, "-t", target], input=data,
                          stdout=subprocess.PIPE, check=True).stdout


# The glyphs of the control bytes in UTF-8 text: every byte 0x01-0x1F but
# tab, line feed, form feed, carriage return and 0x1A, and 0x7F.
GLYPHS = {0x01: "☺", 0x02: "☻", 0x03: "♥", 0x04: "♦", 0x05: "♣", 0x06: "♠", 0x07: "•",
          0x08: "◘", 0x0B: "♂", 0x0E: "♫", 0x0F: "☼", 0x10: "►", 0x11: "◄", 0x12: "↕",
          0x13: "‼", 0x14: "¶", 0x15: "§", 0x16: "▬", 0x17: "↨", 0x18: "↑", 0x19: "↓",
          0x1B: "←", 0x1C: "∟", 0x1D: "↔", 0x1E: "▲", 0x1F: "▼", 0x7F: "⌂"}


def utf8_text(data):
    """CP437 bytes as UTF-8, the control bytes through GLYPHS."""
    return "".join(GLYPHS.get(b, bytes([b]).decode("cp437")) for b in data).encode()


def cp437_text(data):
    """UTF-8 text back to CP437, GLYPHS taken back to their bytes."""
    back = {v: k for k, v in GLYPHS.items()}
    return bytes(back[ch] if ch in back else ch.encode("cp437")[0]
                 for ch in data.decode())


def without_clock(log):
    """The log with the date and time of its head (records 2 and 3) blanked."""
    out = bytearray(log)
    for record in (1, 2):
        start = record * 74 + 1 + 62
        out[start:start + 8] = b" " * 8
    return bytes(out)


def check_manual(program, examples, work):
    for name in ("MANUAL.DOC", "COMMANDS.DOC"):
        shutil.copy(os.path.join(examples, name), work)
    plain = run(program, work, ["MANUAL.DOC", "M.LST", "M.FHL"])
    problems = []
    if plain.stderr:
        problems.append("standard error for the CP437 manual: %r" % plain.stderr[:200])
    if os.path.exists(os.path.join(work, "M.FHL")):
        problems.append("the manual has error-log entries")
    # The UTF-8 copies under the same names in a directory of their own.
    utf8_dir = os.path.join(work, "utf8")
    os.mkdir(utf8_dir)
    for name in ("MANUAL.DOC", "COMMANDS.DOC"):
        write(os.path.join(utf8_dir, name), iconv(read(os.path.join(work, name)), "CP437", "UTF-8"))
    utf8 = run(program, utf8_dir, ["--encoding=utf-8", "MANUAL.DOC", "U.LST", "U.FHL"])
    if utf8.returncode != 0 or utf8.stderr:
        problems.append("UTF-8 manual: exit %d, %r" % (utf8.returncode, utf8.stderr[:200]))
    if read(os.path.join(utf8_dir, "U.LST")) != read(os.path.join(work, "M.LST")):
        problems.append("the UTF-8 manual's list file differs from the manual's")
    listed = run(program, work, ["--list-encoding=utf-8", "MANUAL.DOC", "L.LST", "L.FHL"])
    if listed.returncode != 0 or cp437_text(read(os.path.join(work, "L.LST"))) != \
            read(os.path.join(work, "M.LST")):
        problems.append("the UTF-8 list file of the manual does not convert back to its list file")
    return problems


def check_list_encoding(program, work):
    doc = (b"..FRZ=\xba\r\n..FTZ=6\r\n..EZ=0 \x9abel \x15 3\r\n..TW\r\n"
           b"Gr\x81nwald \x8e\x99\x9a \x84\x94\x81 \xe1 \x15 7 \xcd\xbb\r\n")
    write(os.path.join(work, "T.DOC"), doc)
    run(program, work, ["T.DOC", "C.LST", "C.FHL"])
    run(program, work, ["--list-encoding=UTF8", "T.DOC", "U.LST", "U.FHL"])
    problems = []
    if cp437_text(read(os.path.join(work, "U.LST"))) != read(os.path.join(work, "C.LST")):
        problems.append("list file: UTF-8 form does not convert back")
    if without_clock(cp437_text(read(os.path.join(work, "U.FHL")))) != \
            without_clock(read(os.path.join(work, "C.FHL"))):
        problems.append("error log: UTF-8 form does not convert back")
    if "Grünwald ÄÖÜ äöü ß § 7".encode() not in read(os.path.join(work, "U.LST")):
        problems.append("list file: the umlauts and the section sign are not in UTF-8")
    if "..EZ=0 Übel § 3".encode() not in read(os.path.join(work, "U.FHL")):
        problems.append("error log: the section sign is not in UTF-8")
    grep = subprocess.run(["grep", "-c", "§", "U.LST"], cwd=work, stdout=subprocess.PIPE)
    if grep.stdout != b"1\n":
        problems.append("grep -c '§' U.LST: %r" % grep.stdout)
    return problems


def check_every_byte(program, work):
    text = bytes(b for b in range(1, 256) if b not in (0x09, 0x0A, 0x0C, 0x0D, 0x1A))
    doc = b"..FRR=254\r\n..FTS=255\r\n..TW\r\n"
    doc += b"".join(text[i:i + 40] + b"\r\n" for i in range(0, len(text), 40))
    doc += b"..TA\r\n" + b"".join(text[i:i + 9] + b" " for i in range(0, len(text), 9)) + b"\r\n"
    write(os.path.join(work, "T.DOC"), doc)
    write(os.path.join(work, "U.DOC"), utf8_text(doc))
    code_page = run(program, work, ["T.DOC", "C.LST", "C.FHL"])
    utf8 = run(program, work, ["-e", "utf-8", "U.DOC", "U.LST", "U.FHL"])
    problems = []
    if code_page.returncode != 0 or utf8.returncode != 0 or utf8.stderr:
        problems.append("exit %d and %d, %r" % (code_page.returncode, utf8.returncode, utf8.stderr))
    listed = read(os.path.join(work, "C.LST"))
    if read(os.path.join(work, "U.LST")) != listed:
        problems.append("the UTF-8 form gives another list file")
    if text[:40] not in listed:
        problems.append("the list file lacks the bytes of the document")
    return problems


def check_hint(program, work):
    write(os.path.join(work, "T.DOC"), "..AK=2\r\n..TW\r\nGrünwald, Straße\r\n".encode())
    # Screen and standard error into one pipe: the hint must come last.
    result = subprocess.run([program, "T.DOC", "T.LST", "T.FHL"], cwd=work,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=60)
    problems = []
    if result.stdout.count(HINT) != 1 or not result.stdout.endswith(HINT):
        problems.append("hint not once at the end: %r" % result.stdout[-300:])
    quiet = run(program, work, ["-e", "utf-8", "T.DOC", "T.LST", "T.FHL"])
    if quiet.stderr:
        problems.append("hint with --encoding=utf-8: %r" % quiet.stderr)
    return problems


def check_replacements(program, work):
    write(os.path.join(work, "T.DOC"),
          b"..TW\r\nEuro \xe2\x82\xac\r\n\xf0\x9f\x98\x80\r\nx\xc3(y\r\n..ED=I.DOC\r\n")
    write(os.path.join(work, "I.DOC"), b"ok\r\n\xe2\x82\xac\r\n")
    result = run(program, work, ["-e", "UTF-8", "T.DOC", "T.LST", "T.FHL"])
    expected = b"".join(name + b": warning: character not in code page 437 replaced by '?'\n"
                        for name in (b"T.DOC:2", b"T.DOC:3", b"T.DOC:4", b"I.DOC:2"))
    problems = []
    if result.stderr != expected:
        problems.append("standard error: %r" % result.stderr)
    list_file = read(os.path.join(work, "T.LST"))
    for row in (b"Euro ?  ", b"\r\n?  ", b"x?(y  "):
        if row not in list_file:
            problems.append("list file lacks %r" % row)
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--examples", required=True)
    args = parser.parse_args(argv)
    program = os.path.abspath(args.program)
    checks = [
        ("manual", lambda w: check_manual(program, os.path.abspath(args.examples), w)),
        ("list encoding", lambda w: check_list_encoding(program, w)),
        ("every byte", lambda w: check_every_byte(program, w)),
        ("hint", lambda w: check_hint(program, w)),
        ("replacements", lambda w: check_replacements(program, w)),
    ]
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
