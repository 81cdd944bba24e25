#!/usr/bin/env python3
"""Hostile files and documents, run through the real program in a temporary
directory. Every case states the exact list file and error log it expects
(derived from the formatting rules, built here independently of the
program) or the clean error it expects, and the document is never changed.

  hostile.py --program build/satzpro [--shim zero_write_shim.so] [--shim swap_link_shim.so]
             [--case NAME ...] [--big] [--list]

Without --big the cases that generate documents of 100 MB and more are
skipped; without a --shim the cases that need that preloaded stand-in (of
write(2) or of open(2)) are. The last line is "N passed, M failed".
"""
import argparse
import hashlib
import os
import resource
import stat
import subprocess
import sys
import tempfile
import threading
import time

FF, CRLF = b"\x0c", b"\r\n"
E001 = b"unzul\x84ssige  Kommandoreihenfolge"
E002 = b"unzul\x84ssiger Kommandoparameter"
E003 = b"unzul\x84ssiger Dateiname 2"


class failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise failure(what)


# ---- expected bytes ---------------------------------------------------------

def row(text, width=74, margin=0):
    return b" " * margin + text[:width].ljust(width) + CRLF


def page(body, width=74, body_rows=69, margin=0, header=(), footer=()):
    """One printed page: header rows, body rows (padded), footer rows."""
    rows = list(header) + list(body) + [b""] * (body_rows - len(body)) + list(footer)
    return FF + b"".join(row(r, width, margin) for r in rows)


def pages(lines, width=74, body_rows=69, **kw):
    """Body lines cut into pages; the last page is padded with empty rows."""
    out = []
    for at in range(0, len(lines), body_rows):
        out.append(page(lines[at:at + body_rows], width, body_rows, **kw))
    return b"".join(out)


def document_lines(data):
    """The document cut into lines as fill mode reads it: LF and 0x1A end a
    line, CR is dropped, an unterminated last line counts. When 255
    characters are stored and the 255th is no blank, the line ends after its
    last blank (after 254 characters when there is none) and the rest begins
    the next line; after a blank 255th the line ends there. (Tabs are not
    used by the cases.)"""
    lines, cur = [], bytearray()
    for b in data:
        if b in (0x0A, 0x1A):
            lines.append(bytes(cur))
            cur = bytearray()
        elif b == 0x0D:
            continue
        else:
            cur.append(b)
            if len(cur) == 255:
                cut = 255 if cur[254] == 0x20 else (cur.rfind(b" ", 0, 254) + 1 or 254)
                lines.append(bytes(cur[:cut]))
                cur = cur[cut:]
    if cur:
        lines.append(bytes(cur))
    return lines


def fill_single_words(lines, width=74):
    """Fill mode, columns 1..width, unjustified, for lines that each hold one
    word without blanks: a word longer than w = width - 1 is cut into pieces
    of w, each but the last on a line of its own; a pending line is emitted
    before a word that does not fit."""
    w = width - 1
    out, pending, column = [], b"", 1
    for line in lines:
        word = line[:254]
        if not word:
            continue
        if len(word) > width - column:
            if pending:
                out.append(pending)
            pending, column = b"", 1
            while len(word) > w:
                out.append(word[:w])
                word = word[w:]
        pending += (b" " if pending else b"") + word
        column += len(word) + 1
    if pending:
        out.append(pending)
    return out


def log_records(data):
    """The 72-byte records of an error log (form feed first, LF before the
    others, CR after each)."""
    check(data[:1] == FF and len(data) % 74 == 0, "error log is not made of records")
    recs = []
    for at in range(0, len(data), 74):
        check(data[at:at + 1] in (FF, b"\n") and data[at + 73:at + 74] == b"\r",
              "error log record %d is framed wrongly" % (at // 74))
        recs.append(data[at + 1:at + 73])
    return recs


def entry(serial, doc_line, columns, text, inc_line=None):
    inc = b"" if inc_line is None else str(inc_line).encode()
    rec = (str(serial).encode().rjust(7) + b" " + str(doc_line).encode().rjust(7) + b" " +
           inc.rjust(7) + b" " + columns[:15].ljust(15) + b" " + text)
    return rec.ljust(72)


def check_log_entries(path, entries):
    """Header lines 1 and 4 to 7 exactly (2 and 3 hold the clock), then the
    entries."""
    recs = log_records(open(path, "rb").read())
    check(len(recs) == 7 + len(entries), "error log has %d records, expected %d"
          % (len(recs), 7 + len(entries)))
    check(recs[0] == b"\xc9" + b"\xcd" * 9 + b"\xd1" + b"\xcd" * 42 + b"\xd1" + b"\xcd" * 17
          + b"\xbb", "error log header line 1")
    check(recs[1].startswith(b"\xba SATZPRO \xb3       F e h l e r p r o t o k o l l      "
                             b"\xb3 Datum: "), "error log header line 2")
    check(recs[4] == b"Fehler- Zeile   Zeile   Kommando        Fehlertext".ljust(72),
          "error log header line 5")
    check(recs[6] == b"\xc4" * 72, "error log header line 7")
    for i, (got, want) in enumerate(zip(recs[7:], entries)):
        check(got == want, "error log entry %d: %r, expected %r" % (i + 1, got, want))


# ---- running ----------------------------------------------------------------

class run_result:
    def __init__(self, proc, seconds):
        self.code = proc.returncode
        self.screen = (proc.stdout or b"").decode("utf-8", "replace").split("\n")
        self.stderr = (proc.stderr or b"").decode("utf-8", "replace")
        self.seconds = seconds


# Bounds a run that would write without end: no file of it grows past this.
FILE_SIZE_LIMIT = 64 << 20


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def run(program, cwd, args, timeout=600, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        preexec=limit_file_size, env=None):
    start = time.monotonic()
    proc = subprocess.run([program] + args, cwd=cwd, stdin=subprocess.DEVNULL,
                          stdout=stdout, stderr=stderr, timeout=timeout, preexec_fn=preexec,
                          env=env)
    return run_result(proc, time.monotonic() - start)


def feed_fifo(path, data):
    """Makes a FIFO at path and writes data into it from a thread once a
    reader has opened it. Returns a function that ends the writer if no
    reader ever came."""
    os.mkfifo(path)

    def writer():
        # One write and the close right after it, as a shell redirection
        # does: a reader that closes and opens again finds no writer.
        try:
            fd = os.open(path, os.O_WRONLY)
            try:
                os.write(fd, data)
            finally:
                os.close(fd)
        except BrokenPipeError:
            pass

    thread = threading.Thread(target=writer, daemon=True)
    thread.start()

    def finish():
        if thread.is_alive():  # waiting for a reader: be one
            try:
                fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
                thread.join(5)
                os.close(fd)
            except OSError:
                pass
        thread.join(5)
    return finish


def digests(d):
    """sha256 of every regular file in d, by name."""
    out = {}
    for name in sorted(os.listdir(d)):
        path = os.path.join(d, name)
        st = os.lstat(path)
        if stat.S_ISREG(st.st_mode):
            out[name] = sha(read(path))
        elif stat.S_ISLNK(st.st_mode):
            out[name] = "-> " + os.readlink(path)
    return out


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expect_io_screen(r, which, name, status):
    """The I/O failure screen of the list file (1) or the error log (2) ends
    the screen, exit 1."""
    check(r.code == 1, "exit code %d, expected 1" % r.code)
    tail = [l for l in r.screen if l != ""][-4:]
    want = ["I/O-FEHLER(SATZPRO)", "FILE-SOUTFCB%d:" % which, name, status]
    check(tail == want, "screen ends with %r, expected %r" % (tail, want))


def expect_list(path, want):
    check(os.path.isfile(path), "no list file")
    got = read(path)
    if got != want:
        n = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
        raise failure("list file differs at byte %d (%d bytes, expected %d)"
                      % (n, len(got), len(want)))


def sha(data):
    return hashlib.sha256(data).hexdigest()


# ---- cases ------------------------------------------------------------------

CASES = []


def case(big=False, shim=None):
    def register(fn):
        CASES.append((fn.__name__, big, shim, fn))
        return fn
    return register


TEXT_DOC = b"..FTZ=2\r\n..TW\r\na\r\nb\r\n..FTZ=3\r\nc\r\n"  # error 001 on line 5, after page 1
TEXT_PAGE_1 = page([b"a", b"b"], body_rows=2)


@case()
def list_on_full_disk(p, d):
    """X.LST is a link to /dev/full: the first write of the list fails."""
    write(f"{d}/T.DOC", b"hello\r\n")
    os.symlink("/dev/full", f"{d}/X.LST")
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    expect_io_screen(r, 1, "X.LST", "9   028")
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    check(read(f"{d}/T.DOC") == b"hello\r\n", "document changed")
    return "I/O failure screen of the list file, status 9 028 (ENOSPC), exit 1"


@case()
def document_is_a_directory(p, d):
    os.mkdir(f"{d}/D.DOC")
    r = run(p, d, ["D.DOC", "X.LST", "X.FHL"])
    check(r.code == 1, "exit code %d" % r.code)
    # The name stands in column 43 of the message's row.
    check("SATZPRO: fatal error(object not found):   D.DOC" in r.screen,
          "no fatal message with the document name: %r" % r.screen)
    check("SATZPRO - Programmende" in r.screen, "no closing line")
    check(not os.path.exists(f"{d}/X.LST") and not os.path.exists(f"{d}/X.FHL"),
          "an output file was created")
    return "fatal message with the name, closing line, exit 1, no list file, no error log"


@case()
def included_file_is_a_directory(p, d):
    os.mkdir(f"{d}/SUB")
    write(f"{d}/T.DOC", b"..FTZ=1\r\n..ED=SUB\r\ntext\r\n")
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    expect_list(f"{d}/X.LST", page([b"text"], body_rows=1))
    check_log_entries(f"{d}/X.FHL", [entry(1, 2, b"..ED=SUB", E003)])
    return "error 003 on line 2, the document goes on, exit 0"


def same_file_case(p, d, make_list):
    doc = b"keep me\r\n"
    write(f"{d}/T.DOC", doc)
    name = make_list(d)
    r = run(p, d, ["T.DOC", name, "X.FHL"])
    expect_io_screen(r, 1, name, "9   083")
    check(read(f"{d}/T.DOC") == doc, "document changed")
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")


@case()
def document_is_the_list_file(p, d):
    same_file_case(p, d, lambda d: "T.DOC")
    return "list file's I/O failure screen, status 9 083, exit 1, document untouched"


@case()
def list_file_is_a_hard_link_to_the_document(p, d):
    same_file_case(p, d, lambda d: (os.link(f"{d}/T.DOC", f"{d}/H.LST"), "H.LST")[1])
    return "list file's I/O failure screen, status 9 083, exit 1, document untouched"


@case()
def list_file_is_a_symbolic_link_to_the_document(p, d):
    same_file_case(p, d, lambda d: (os.symlink("T.DOC", f"{d}/S.LST"), "S.LST")[1])
    return "list file's I/O failure screen, status 9 083, exit 1, document untouched"


@case()
def error_log_is_the_list_file(p, d):
    write(f"{d}/T.DOC", TEXT_DOC)
    r = run(p, d, ["T.DOC", "X.LST", "X.LST"])
    expect_io_screen(r, 2, "X.LST", "9   083")
    expect_list(f"{d}/X.LST", TEXT_PAGE_1)
    check(read(f"{d}/T.DOC") == TEXT_DOC, "document changed")
    return "error log's I/O failure screen at the first entry, 9 083, exit 1; the page printed before it stays in the list file"


@case()
def error_log_on_full_disk(p, d):
    """X.FHL is a link to /dev/full: the header of the first entry fails."""
    write(f"{d}/T.DOC", TEXT_DOC)
    os.symlink("/dev/full", f"{d}/X.FHL")
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    expect_io_screen(r, 2, "X.FHL", "9   028")
    expect_list(f"{d}/X.LST", TEXT_PAGE_1)
    return "error log's I/O failure screen, 9 028 (ENOSPC), exit 1; page 1 kept in the list file"


@case()
def error_log_is_the_document(p, d):
    """Refused before anything is created or changed: the existing list file
    of an earlier run keeps its bytes, whether or not the run would log a
    problem (a clean run never writes the log)."""
    old_list = b"\x0cold list\r\n"
    for document, quiet in ((TEXT_DOC, False), (TEXT_DOC, True), (b"..TW\r\na\r\n", True)):
        for name in os.listdir(d):
            os.unlink(f"{d}/{name}")
        write(f"{d}/T.DOC", document)
        write(f"{d}/X.LST", old_list)
        r = run(p, d, ["-q"] * quiet + ["T.DOC", "X.LST", "T.DOC"])
        if quiet:
            check(r.code == 1, "exit code %d, expected 1" % r.code)
        else:
            expect_io_screen(r, 2, "T.DOC", "9   083")
        check(r.stderr == "satzpro: T.DOC: is the same file as T.DOC\n", "stderr %r" % r.stderr)
        check(sha(read(f"{d}/X.LST")) == sha(old_list), "the old list file changed")
        check(read(f"{d}/T.DOC") == document, "document changed")
        check(sorted(os.listdir(d)) == ["T.DOC", "X.LST"], "files: %s" % sorted(os.listdir(d)))
    return "error log's I/O failure screen, 9 083, exit 1, list file and document untouched"


@case(big=True)
def one_line_of_100_mb(p, d):
    """Verbatim: the 100 MB line without a line end is cut every 255
    characters; each piece gives a row of its first 74 characters."""
    n = 100 << 20
    head = b"..TW\r\n"
    alphabet = bytes(range(0x21, 0x7f))
    unit = (alphabet * (255 // len(alphabet) + 2))[:256]  # pieces do not repeat in step
    body = (unit * (n // len(unit) + 1))[:n]
    write(f"{d}/T.DOC", head + body)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    lines = [body[at:at + 255] for at in range(0, n, 255)]
    want = pages(lines)
    got = read(f"{d}/X.LST")
    check(len(got) == len(want), "list file has %d bytes, expected %d" % (len(got), len(want)))
    check(sha(got) == sha(want), "list file bytes differ")
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    return "%d verbatim rows on %d pages, exact, %.1f s" % (len(lines), (len(lines) + 68) // 69,
                                                           r.seconds)


@case()
def only_nul_bytes(p, d):
    """Fill mode: NUL is a character like any other, so the document is one
    word, read as lines of 254 bytes (the 255th begins the next line) and
    cut into pieces of 73."""
    doc = b"\0" * 1000
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    out = fill_single_words(document_lines(doc))
    check([len(l) for l in out] == [73, 73, 73, 35] * 3 + [73, 73, 73, 19],
          "model self-check")
    expect_list(f"{d}/X.LST", pages(out))
    return "16 rows of NUL bytes (pieces of 73), all 1000 bytes, exact, exit 0"


@case()
def eof_mark_everywhere(p, d):
    """0x1A ends a line wherever it stands, also after a command."""
    doc = b"..RRA=N\x1a..FTZ=3\x1a" + b"ab\x1a\x1a" * 100 + b"\x1a"
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    full = b" ".join([b"ab"] * 24)
    expect_list(f"{d}/X.LST", pages([full] * 4 + [b" ".join([b"ab"] * 4)], body_rows=3))
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    return "100 words as lines of 24 on two pages of 3 rows, exact, no error"


@case()
def cr_without_lf(p, d):
    """Every CR is dropped and no LF ends a line: the document is one word
    cut every 254 characters (fill mode); the first piece is still the
    command."""
    doc = b"..FTZ=5\r" + b"abc\r" * 200
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    lines = document_lines(doc)
    check([len(l) for l in lines] == [254, 254, 99], "model self-check")
    out = fill_single_words(lines[1:])
    expect_list(f"{d}/X.LST", pages(out, body_rows=5))
    return "3 lines of 254/254/99 characters, the first taken as ..FTZ=5, exact, no error"


@case()
def every_setting_at_its_limit(p, d):
    """160 body rows with 12 header and 12 footer rows: the page keeps 160
    rows and the body gets 136; width 255, margins 253 and 254 with a frame
    (one column of text), binding margin 99."""
    head = [b"H%02d header row" % i for i in range(1, 13)]
    foot = [b"F%02d footer row" % i for i in range(1, 13)]
    doc = (b"..FRR=254\r\n..FTS=255\r\n..FLR=253\r\n..FTZ=160\r\n..FRZ=*\r\n..BR=99\r\n"
           b"..FKA\r\n" + b"".join(h + CRLF for h in head) + b"..FKE\r\n"
           b"..FFA\r\n" + b"".join(f + CRLF for f in foot) + b"..FFE\r\nab\r\n")
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    frame = lambda text: b"*" + b" " * 251 + text.ljust(2) + b"*"
    body = [frame(b"a"), frame(b"b")] + [frame(b"")] * 134
    expect_list(f"{d}/X.LST", page(body, width=255, body_rows=136, margin=99,
                                   header=head, footer=foot))
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    return "one page of 160 rows (12 + 136 + 12), framed, 99 + 255 columns, exact"


@case()
def four_hundred_keywords_on_sixty_pages(p, d):
    """Only 350 keywords are kept; the rest are dropped without a message."""
    lines = [b"..SWA=", b"..FTZ=5"]
    for k in range(400):
        if k > 0 and k * 60 // 400 != (k - 1) * 60 // 400:
            lines.append(b"..NS")  # 60 text pages
        lines.append(b"..SWE=KW%03d" % k)
        lines.append(b"text %d" % k)
    doc = CRLF.join(lines) + CRLF
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    got = read(f"{d}/X.LST")
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    for l in got.split(CRLF)[:-1]:
        check(len(l.lstrip(FF)) == 74, "a row is not 74 columns")
    shown = {k for k in range(400) if b"KW%03d" % k in got}
    check(shown == set(range(350)), "index shows %d keywords, first missing %s"
          % (len(shown), min(set(range(350)) - shown, default=None)))
    printed = got.split(FF)[1:]
    check(len(printed) > 60 and b"text 399" in printed[59] and b"text " not in printed[60],
          "the text does not end on page 60")
    return "%d pages (60 of text); the index lists KW000-KW349, the other 50 dropped silently" % (
        got.count(FF))


@case()
def three_hundred_headings_at_ten_levels(p, d):
    """Counters go above 99; the contents keeps the first 250 entries."""
    lines = [b"..IVA=Inhalt", b"..FTZ=20"]
    for k in range(300):
        level = 0 if k < 120 else (k % 10)
        lines.append(b"..I%dT%03d" % (level, k))
        lines.append(b"body %d" % k)
    doc = CRLF.join(lines) + CRLF
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    got = read(f"{d}/X.LST")
    check(not os.path.exists(f"{d}/X.FHL"), "error log created")
    for l in got.split(CRLF)[:-1]:
        check(len(l.lstrip(FF)) == 74, "a row is not 74 columns")
    twice = [k for k in range(300) if got.count(b"T%03d" % k) == 2]
    once = [k for k in range(300) if got.count(b"T%03d" % k) == 1]
    check(twice == list(range(250)) and once == list(range(250, 300)),
          "titles in body and contents: %d twice, %d once" % (len(twice), len(once)))
    check(b"120." in got or b"120 " in got, "no heading number above 99")
    return "all 300 headings in the text, the first 250 in the contents, numbers up to 120"


@case()
def over_a_thousand_log_entries(p, d):
    n = 1005
    doc = b"..FTZ=0\r\n" * n
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    check(read(f"{d}/X.LST") == b"", "list file not empty")
    check_log_entries(f"{d}/X.FHL",
                      [entry((k + 1) % 1000, k + 1, b"..FTZ=0", E002) for k in range(n)])
    return "1005 entries, the 1000th numbered 0, line numbers 1-1005, exit 0, empty list"


@case(big=True)
def ninety_nine_copies_of_1_mb(p, d):
    lines = [(b"%06d " % k) + b"x" * 193 for k in range(5200)]
    doc = b"..AK=99\r\n..TW\r\n" + CRLF.join(lines) + CRLF
    check(len(doc) > 1 << 20, "model self-check")
    write(f"{d}/T.DOC", doc)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"])
    check(r.code == 0, "exit code %d" % r.code)
    one = pages(lines)
    got = read(f"{d}/X.LST")
    check(len(got) == 99 * len(one), "list file has %d bytes, expected 99 x %d"
          % (len(got), len(one)))
    check(sha(got) == sha(one * 99), "list file bytes differ")
    return "99 identical copies of %d pages, exact, %.1f s" % (one.count(FF), r.seconds)


PIPE_DOC = b"..FRR=9\r\n..FTS=10\r\n..FTZ=2\r\n..TW\r\neins\r\nzwei\r\ndrei\r\n"
PIPE_LIST = (page([b"eins", b"zwei"], width=10, body_rows=2) +
             page([b"drei"], width=10, body_rows=2))


# The list (2.3 MB) is several times the list file's buffer (512 KiB), so
# that whole buffers are written before the limits below cut one short.
ROWS_DOC_LINES = [b"row %d" % i for i in range(30000)]
ROWS_DOC = b"..FTZ=50\r\n..TW\r\n" + CRLF.join(ROWS_DOC_LINES) + CRLF


def expect_rows_prefix(path, want, room):
    """The list file is the whole list up to the last row that fitted into
    `room` bytes: not one whole row that reached the disk is cut off."""
    got = read(path)
    check(0 < len(got) < len(want), "list file has %d bytes of %d" % (len(got), len(want)))
    check(want[:len(got)] == got, "list file is no prefix of the whole list")
    check(got.endswith(CRLF), "list file ends inside a row: %r" % got[-20:])
    fitted = want.rfind(CRLF, 0, room) + 2
    check(len(got) == fitted, "list file keeps %d bytes; the rows that fitted into %d bytes "
          "are %d" % (len(got), room, fitted))
    return len(got)


@case()
def list_file_past_a_size_limit_or_a_full_disk(p, d):
    """A write that the file size limit (ulimit -f) or a full file system
    cuts short is a write failure with its screen and line; the list file
    ends on the last whole row the run wrote before."""
    write(f"{d}/T.DOC", ROWS_DOC)
    want = pages(ROWS_DOC_LINES, body_rows=50)
    limit = 1000000
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"], timeout=60,
            preexec=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
    expect_io_screen(r, 1, "X.LST", "9   027")
    check(r.stderr == "satzpro: X.LST: write failed: File too large\n", "stderr %r" % r.stderr)
    kept = expect_rows_prefix(f"{d}/X.LST", want, limit)
    full = f"{d}/small"
    os.mkdir(full)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", full],
                      stderr=subprocess.DEVNULL).returncode != 0:
        return "size limit: 9 027, %d bytes kept, on a row; no tmpfs to fill (not root)" % kept
    try:
        write(f"{full}/T.DOC", ROWS_DOC)
        # What the file system has room for: its free blocks before the run.
        fs = os.statvfs(full)
        room = fs.f_bavail * fs.f_frsize
        r = run(p, full, ["T.DOC", "X.LST", "X.FHL"], timeout=60)
        expect_io_screen(r, 1, "X.LST", "9   028")
        check(r.stderr == "satzpro: X.LST: write failed: No space left on device\n",
              "stderr %r" % r.stderr)
        on_disk = expect_rows_prefix(f"{full}/X.LST", want, room)
    finally:
        subprocess.run(["umount", full])
    return "size limit: 9 027, %d bytes kept; full tmpfs: 9 028, %d bytes kept; each on a row" % (
        kept, on_disk)


def shim_env(shim, target):
    env = dict(os.environ)
    env["LD_PRELOAD"] = shim
    env["SATZPRO_ZERO_WRITE"] = target
    # A sanitizer build checks that its runtime is loaded first.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                 "verify_asan_link_order=0"]))
    return env


@case(shim="zero_write")
def write_that_takes_nothing(p, d, shim):
    """write(2) returning 0 for a list file (through a preloaded stand-in)
    is an I/O failure, 9 005; on the screen it ends the screen output only."""
    write(f"{d}/T.DOC", PIPE_DOC)
    r = run(p, d, ["T.DOC", "X.LST", "X.FHL"], timeout=20, env=shim_env(shim, "/X.LST"))
    expect_io_screen(r, 1, "X.LST", "9   005")
    r = run(p, d, ["T.DOC", "Y.LST", "Y.FHL"], timeout=20, env=shim_env(shim, "fd:1"))
    check(r.code == 0, "screen: exit code %d" % r.code)
    expect_list(f"{d}/Y.LST", PIPE_LIST)
    return "list file: 9 005, exit 1; screen: the run goes on, exact list, exit 0"


@case(shim="swap_link")
def output_link_repointed_at_an_included_file(p, d, shim):
    """The list file's or the error log's name is a symbolic link that another
    process repoints at an included file after the program has checked the
    name (the preloaded stand-in of open(2) makes the swap at the output's
    open): the open file itself is compared with the inputs before a byte of
    it changes. The included file keeps its bytes; the output's I/O failure
    screen, 9 083, exit 1."""
    included = b"Kapitel eins\r\n" * 50
    for which, link, document in ((1, "X.LST", b"..ED=I.TXT\r\n"),
                                  (2, "E.FHL", b"..ED=I.TXT\r\ntext\r\n..RZ=0\r\n"),
                                  (3, "O.JSON", b"..ED=I.TXT\r\n")):
        for name in os.listdir(d):
            os.unlink(f"{d}/{name}")
        write(f"{d}/I.TXT", included)
        write(f"{d}/T.DOC", document)
        os.symlink("H.OUT", f"{d}/{link}")  # the name the check sees: a new file
        env = dict(os.environ, LD_PRELOAD=shim, SATZPRO_SWAP_LINK=link, SATZPRO_SWAP_TARGET="I.TXT")
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "verify_asan_link_order=0"]))
        log = "E.FHL" if which == 2 else "X.FHL"
        outline = ["--outline=O.JSON"] if which == 3 else []
        r = run(p, d, outline + ["T.DOC", "X.LST", log], timeout=20, env=env)
        check(os.readlink(f"{d}/{link}") == "I.TXT", "%s: the link was not repointed" % link)
        if which == 3:
            check(r.code == 1, "%s: exit code %d, expected 1" % (link, r.code))
        else:
            expect_io_screen(r, which, link, "9   083")
        check(sha(read(f"{d}/I.TXT")) == sha(included), "%s: the included file changed" % link)
        check(r.stderr == "satzpro: %s: is the same file as I.TXT\n" % link, "stderr %r" % r.stderr)
    return ("list file, error log and outline file: refused (I/O failure screen, 9 083), exit 1, "
            "included file untouched")


@case()
def screen_reader_gone(p, d):
    """Standard output is a pipe whose reader has exited: the run is not
    ended by SIGPIPE, a complete run exits 0 and a failing one keeps the
    pages printed before its failure."""
    write(f"{d}/T.DOC", PIPE_DOC)
    write(f"{d}/E.DOC", TEXT_DOC)
    os.symlink("/dev/full", f"{d}/E.FHL")
    for doc, log, code, want in (("T.DOC", "T.FHL", 0, PIPE_LIST), ("E.DOC", "E.FHL", 1, TEXT_PAGE_1)):
        rd, wr = os.pipe()
        os.close(rd)
        try:
            r = run(p, d, [doc, "X.LST", log], timeout=20, stdout=wr)
        finally:
            os.close(wr)
        check(r.code == code, "%s: exit code %d, expected %d" % (doc, r.code, code))
        expect_list(f"{d}/X.LST", want)
    return "exit 0 with the whole list; exit 1 with page 1 after the error log failed"


@case()
def document_from_a_pipe(p, d):
    """A FIFO document is read through the open of the existence test: the
    same list file on each of 12 runs."""
    for attempt in range(12):
        for name in ("F.DOC", "F.LST"):
            if os.path.lexists(f"{d}/{name}"):
                os.remove(f"{d}/{name}")
        finish = feed_fifo(f"{d}/F.DOC", PIPE_DOC)
        try:
            r = run(p, d, ["F.DOC", "F.LST", "F.FHL"], timeout=20)
        finally:
            finish()
        try:
            check(r.code == 0, "exit code %d" % r.code)
            expect_list(f"{d}/F.LST", PIPE_LIST)
            check(r.stderr == "", "standard error %r" % r.stderr)
        except failure as e:
            raise failure("run %d: %s" % (attempt + 1, e))
    return "12 of 12 runs with the exact list file, exit 0"


def run_pipe_with_copies(p, d, **kw):
    """A FIFO document asking for two copies; the run and the pages of copy 1."""
    for name in ("F.DOC", "F.LST"):
        if os.path.lexists(f"{d}/{name}"):
            os.remove(f"{d}/{name}")
    finish = feed_fifo(f"{d}/F.DOC", b"..AK=2\r\n" + PIPE_DOC)
    try:
        return run(p, d, ["F.DOC", "F.LST", "F.FHL"], timeout=20, **kw)
    finally:
        finish()


@case()
def document_from_a_pipe_asks_for_two_copies(p, d):
    """A FIFO document is copied first: both copies come from the copy."""
    r = run_pipe_with_copies(p, d)
    check(r.code == 0, "exit code %d" % r.code)
    check(r.stderr == "", "standard error %r" % r.stderr)
    expect_list(f"{d}/F.LST", PIPE_LIST + PIPE_LIST)
    check(not os.path.exists(f"{d}/F.FHL"), "error log created")
    return "exit 0, both copies in the list file"


def closing(*fds):
    return lambda: (limit_file_size(), [os.close(fd) for fd in fds])


@case()
def standard_descriptors_closed(p, d):
    """With standard output or all three standard descriptors closed, no
    file of the run takes their numbers: the list file holds only its rows,
    not the failure screen of the error log (on /dev/full) or the screen of
    a FIFO document asking for two copies."""
    write(f"{d}/T.DOC", TEXT_DOC)
    os.symlink("/dev/full", f"{d}/T.FHL")
    r = run(p, d, ["T.DOC", "T.LST", "T.FHL"], timeout=20, stdout=None, preexec=closing(1))
    check(r.code == 1, "standard output closed: exit code %d" % r.code)
    expect_list(f"{d}/T.LST", TEXT_PAGE_1)
    r = run_pipe_with_copies(p, d, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec=closing(0, 1, 2))
    check(r.code == 0, "descriptors 0-2 closed: exit code %d" % r.code)
    expect_list(f"{d}/F.LST", PIPE_LIST + PIPE_LIST)
    return "the list file exact with standard output closed and with 0-2 closed"


# The document includes its own list file: every row read back would be
# formatted into new rows without end.
SELF_INCLUDE = b"..TW\n..ES=99\n..ED=R.LST\n"


SAME_FILE = "9   083"


def expect_refused(r, which, output, included, screen=None):
    """The refusal of an output named like an included file: that output's
    I/O failure screen with status 9 083 (the screen shows the name in the
    code page, `screen`, when it differs) and one line on standard error."""
    expect_io_screen(r, which, screen or output, SAME_FILE)
    want = "satzpro: %s: is the same file as %s\n" % (output, included)
    check(r.stderr == want, "standard error %r, expected %r" % (r.stderr, want))


@case()
def document_includes_its_own_list_file(p, d):
    """A regular document is read for its include names first: the run is
    refused before the list file is opened, on the first run (R.LST not
    there yet) and on a later one (R.LST there)."""
    write(f"{d}/R.DOC", SELF_INCLUDE)
    for old_list in (None, b"old list\r\n"):
        if old_list is not None:
            write(f"{d}/R.LST", old_list)
        before = digests(d)
        r = run(p, d, ["R.DOC", "R.LST", "R.FHL"], timeout=60)
        expect_refused(r, 1, "R.LST", "R.LST")
        check(digests(d) == before, "files changed: %r, before %r" % (digests(d), before))
    return "refused with 9 083 with and without an old R.LST; every file as it was (sha256)"


@case()
def document_from_a_pipe_includes_an_output(p, d):
    """A document from a FIFO is copied and read ahead like a regular one:
    an include of the list file or of the error log is refused before
    either is opened, and the included file stays as it was."""
    for name, which in (("R.LST", 1), ("R.FHL", 2)):
        write(f"{d}/{name}", b"old\r\n")
        before = digests(d)
        finish = feed_fifo(f"{d}/F.DOC", b"..TW\n..ED=%s\n" % name.encode())
        try:
            r = run(p, d, ["F.DOC", "R.LST", "R.FHL"], timeout=60)
        finally:
            finish()
        expect_refused(r, which, name, name)
        os.remove(f"{d}/F.DOC")
        check(digests(d) == before, "%s: files changed" % name)
        os.remove(f"{d}/{name}")
    return "refused with 9 083 for the list file and the error log; every file as it was"


CHAPTER = b"Kapitel eins\r\n"


def included_output_rows():
    """(what, arguments, document, set-up, output screen 1 or 2, output name,
    included name): an output named like the included KAP.TXT (existing) or
    NEU.TXT (not existing), by name or through a link, in copy 1 or 2; a
    chapter named *.DOC, which takes --force to be named as an output at
    all; and an include in the rest of a long line. An output name given as
    a pair is (on the screen, on standard error)."""
    inc, new = b"..ED=KAP.TXT\r\ntext\r\n", b"..ED=NEU.TXT\r\ntext\r\n"
    err_first = b"..FTZ=0\r\n"  # error 002 opens the error log before the include
    copy2 = b"..AK=2\r\n..ED=KAP.TXT\r\n..FTZ=0\r\ntext\r\n"  # the log comes after it
    none = lambda d: None
    # Read in fill mode, "..TW" and its blanks end the line at column 240; the
    # rest goes on as verbatim text for 255 columns, and the line after it
    # (column 496 of the physical line) is the include: column 241 of the
    # read-ahead's own second piece of 255, where a tab takes no column.
    rest = b"..TW" + b" " * 236 + b"x" * 255
    euro = "KAP\u20ac.TXT"  # the euro sign, "?" in the code page
    return [
        ("list file, existing", ["MAIN.DOC", "KAP.TXT", "MAIN.FHL"], inc, none, 1, "KAP.TXT",
         "KAP.TXT"),
        ("list file, not existing", ["MAIN.DOC", "NEU.TXT", "MAIN.FHL"], new, none, 1, "NEU.TXT",
         "NEU.TXT"),
        ("list file, not existing, other spelling", ["MAIN.DOC", "./sub/../NEU.TXT", "MAIN.FHL"],
         new, lambda d: os.mkdir(f"{d}/sub"), 1, "./sub/../NEU.TXT", "NEU.TXT"),
        ("list file, hard link", ["MAIN.DOC", "H.LST", "MAIN.FHL"], inc,
         lambda d: os.link(f"{d}/KAP.TXT", f"{d}/H.LST"), 1, "H.LST", "KAP.TXT"),
        ("list file, symbolic link", ["MAIN.DOC", "S.LST", "MAIN.FHL"], inc,
         lambda d: os.symlink("KAP.TXT", f"{d}/S.LST"), 1, "S.LST", "KAP.TXT"),
        ("list file, link to a file not yet there", ["MAIN.DOC", "D.LST", "MAIN.FHL"], new,
         lambda d: os.symlink("NEU.TXT", f"{d}/D.LST"), 1, "D.LST", "NEU.TXT"),
        ("list file, copy 2", ["MAIN.DOC", "KAP.TXT", "MAIN.FHL"], copy2, none, 1, "KAP.TXT",
         "KAP.TXT"),
        ("list file, a chapter named *.DOC", ["--force", "MAIN.DOC", "CH.DOC", "MAIN.FHL"],
         b"..ED=CH.DOC\r\ntext\r\n", none, 1, "CH.DOC", "CH.DOC"),
        ("list file, include in the rest of a long line, a tab after its name",
         ["MAIN.DOC", "KAP.TXT", "MAIN.FHL"], rest + b"..ED=KAP.TXT\tX\r\ntext\r\n", none, 1,
         "KAP.TXT", "KAP.TXT"),
        ("list file, include of a UTF-8 name in the rest of a long line",
         ["--encoding=utf-8", "MAIN.DOC", euro, "MAIN.FHL"],
         rest + b"..ED=" + euro.encode() + b"\r\ntext\r\n",
         lambda d: write(f"{d}/{euro}", CHAPTER), 1, ("KAP?.TXT", euro), euro),
        ("error log, existing", ["MAIN.DOC", "MAIN.LST", "KAP.TXT"], err_first + inc, none, 2,
         "KAP.TXT", "KAP.TXT"),
        ("error log, not existing", ["MAIN.DOC", "MAIN.LST", "NEU.TXT"], err_first + new, none, 2,
         "NEU.TXT", "NEU.TXT"),
        ("error log, symbolic link", ["MAIN.DOC", "MAIN.LST", "S.FHL"], err_first + inc,
         lambda d: os.symlink("KAP.TXT", f"{d}/S.FHL"), 2, "S.FHL", "KAP.TXT"),
        ("error log, copy 2", ["MAIN.DOC", "MAIN.LST", "KAP.TXT"], copy2, none, 2, "KAP.TXT",
         "KAP.TXT"),
        ("error log, a chapter named *.DOC", ["--force", "MAIN.DOC", "MAIN.LST", "CH.DOC"],
         err_first + b"..ED=CH.DOC\r\n", none, 2, "CH.DOC", "CH.DOC"),
    ]


@case()
def output_named_like_an_included_file(p, d):
    """Nothing is created or changed: every file keeps its sha256."""
    for what, args, doc, setup, which, output, included in included_output_rows():
        screen, output = output if isinstance(output, tuple) else (output, output)
        with tempfile.TemporaryDirectory(dir=d) as w:
            write(f"{w}/MAIN.DOC", doc)
            write(f"{w}/KAP.TXT", CHAPTER)
            write(f"{w}/CH.DOC", CHAPTER)
            setup(w)
            before = digests(w)
            r = run(p, w, args, timeout=60)
            try:
                expect_refused(r, which, output, included, screen)
                check(digests(w) == before, "files changed: %r, before %r" % (digests(w), before))
            except failure as e:
                raise failure("%s: %s" % (what, e))
    return "%d ways, each refused with its output's screen and 9 083, all inputs as they were" % (
        len(included_output_rows()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--shim", action="append", default=[])
    ap.add_argument("--case", action="append")
    ap.add_argument("--big", action="store_true")
    ap.add_argument("--list", action="store_true")
    a = ap.parse_args()
    program = os.path.abspath(a.program)
    passed = failed = 0
    for name, big, shim, fn in CASES:
        if a.list:
            print(name, "(big)" if big else "", "(shim)" if shim else "")
            continue
        if a.case and name not in a.case:
            continue
        if big and not a.big and not a.case:
            continue
        shim_path = next((s for s in a.shim if shim and shim in os.path.basename(s)), None)
        if shim and not shim_path:
            print("skip %s: no --shim for %s" % (name, shim))
            continue
        with tempfile.TemporaryDirectory(prefix="satzpro-hostile-") as d:
            try:
                what = fn(program, d, os.path.abspath(shim_path)) if shim else fn(program, d)
                print("pass %s: %s" % (name, what))
                passed += 1
            except (failure, subprocess.TimeoutExpired) as e:
                print("FAIL %s: %s" % (name, e))
                failed += 1
    if not a.list:
        print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
