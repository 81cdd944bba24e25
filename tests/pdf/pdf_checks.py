#!/usr/bin/env python3
"""satzpro-pdf against the PDF tools of poppler (pdfinfo, pdftoppm, pdffonts)
and MuPDF (mutool): one group of checks per run, named on the command line.

  pages       one PDF page per list page, A4 and Letter, portrait and
              landscape, no ink within 36 pt of an edge (72 dpi), the
              largest font size that fits
  text        the text layer row for row against iconv, and a search
  fonts       every font embedded with a ToUnicode map
  glyphs      a double frame joins from row to row, capitals stand taller
              than small letters (150 dpi)
  errors      the messages and exit codes of what goes wrong
  fontconfig  the font is DejaVu Sans Mono, never a substitute
  metadata    title, author, subject, creator and the creation date;
              the same list, or SOURCE_DATE_EPOCH, gives the same bytes
  outline     satzpro --outline and satzpro-pdf --outline: bookmarks, page
              labels and links of the manual and of two copies, checked
              against the list file; the description's refusals
  memory      the peak memory of a large list, from a file and from a pipe,
              is about the list's size, not twice it

Exit status 77 (skipped) when a tool a group needs is missing. The list
files are made by the real satzpro from small documents, in a fresh
temporary directory.
"""

import argparse
import calendar
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SKIP = 77

NEEDS = {
    "pages": ["pdfinfo", "pdftoppm", "mutool"],
    "text": ["mutool", "iconv"],
    "fonts": ["pdffonts"],
    "glyphs": ["pdftoppm", "mutool"],
    "errors": ["pdfinfo"],
    "fontconfig": ["pdfinfo", "fc-match"],
    "memory": [],
    "outline": ["mutool", "qpdf", "pdfinfo", "iconv"],
    "metadata": ["pdfinfo"],
}

FONT_DIR = "/usr/share/fonts/truetype/dejavu"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(cmd, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    kwargs.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.run(cmd, check=False, timeout=300, **kwargs)


class Tools:
    def __init__(self, args, work):
        self.pdf = os.path.abspath(args.pdf)
        self.satzpro = os.path.abspath(args.satzpro)
        self.examples = os.path.abspath(args.examples)
        self.work = work

    def path(self, name):
        return os.path.join(self.work, name)

    def format_document(self, name, lines, cwd=None, list_name=None):
        """Writes NAME.DOC (CP437, CR LF) and formats it; the list file."""
        cwd = cwd or self.work
        doc = os.path.join(cwd, name + ".DOC")
        with open(doc, "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp437"))
        lst = list_name or os.path.join(self.work, name + ".LST")
        fhl = os.path.join(self.work, name + ".FHL")
        r = run([self.satzpro, doc, lst, fhl], cwd=cwd)
        if r.returncode != 0 or os.path.exists(fhl):
            sys.exit(f"satzpro failed on {name}: {r.returncode} {r.stderr!r}")
        return lst

    def manual(self):
        lst = self.path("MANUAL.LST")
        if not os.path.exists(lst):
            fhl = self.path("MANUAL.FHL")
            r = run([self.satzpro, "MANUAL.DOC", lst, fhl], cwd=self.examples)
            if r.returncode != 0 or os.path.exists(fhl):
                sys.exit(f"satzpro failed on the manual: {r.stderr!r}")
        return lst

    def convert(self, lst, *options, out=None, env=None):
        out = out or lst + ".pdf"
        r = run([self.pdf, *options, "-o", out, lst], env=env)
        check(r.returncode == 0 and r.stderr == b"",
              f"satzpro-pdf {' '.join(options)} {lst}: exit {r.returncode}, {r.stderr!r}")
        return out


def list_pages(lst, encoding="cp437"):
    """The pages of a list file as lists of rows (CR dropped, UTF-8 text),
    converted by iconv rather than by anything of the program's own."""
    r = run(["iconv", "-f", "CP437" if encoding == "cp437" else "UTF-8", "-t", "UTF-8", lst])
    text = r.stdout.decode("utf-8").replace("\r", "")
    pages = text.split("\f")
    if pages[0] == "":
        pages = pages[1:]
    result = []
    for page in pages:
        rows = page.split("\n")
        if rows[-1] == "":
            rows.pop()
        result.append(rows)
    return result


def pdf_info(pdf):
    r = run(["pdfinfo", pdf])
    info = {}
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        key, _, value = line.partition(":")
        info[key.strip()] = value.strip()
    return info


def read_pgm(path):
    """A binary PGM (P5, 8 bits): width, height and rows of pixel values."""
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    assert fields[0] == b"P5" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    return width, height, rows


def render(pdf, dpi, page, work):
    base = os.path.join(work, f"render-{os.path.basename(pdf)}-{dpi}-{page}")
    r = run(["pdftoppm", "-r", str(dpi), "-gray", "-f", str(page), "-l", str(page),
             "-singlefile", pdf, base])
    if r.returncode != 0:
        sys.exit(f"pdftoppm failed: {r.stderr!r}")
    return read_pgm(base + ".pgm")


def text_chars(pdf, page):
    """The characters of one page's text layer: (char, x0, y0, x1, y1) in
    points from the top left, and the font sizes used."""
    r = run(["mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf, str(page)])
    root = ElementTree.fromstring(r.stdout)
    chars, sizes = [], set()
    for font in root.iter("font"):
        sizes.add(float(font.get("size")))
        for ch in font.iter("char"):
            q = [float(v) for v in ch.get("quad").split()]
            chars.append((ch.get("c"), min(q[0::2]), min(q[1::2]), max(q[0::2]), max(q[1::2])))
    return chars, sizes


def pdf_text_pages(pdf):
    """The text layer as MuPDF extracts it: a list of pages of rows. Each page
    is its rows, an empty line that ends the one text block, and a form feed."""
    r = run(["mutool", "draw", "-q", "-F", "txt", "-o", "-", pdf])
    text = r.stdout.decode("utf-8")
    pages = text.split("\f\n")
    if pages[-1] == "":
        pages.pop()
    result = []
    for i, page in enumerate(pages, 1):
        if not check(page.endswith("\n\n"), f"{pdf}: page {i} is not one block of text"):
            continue
        result.append(page[:-2].split("\n"))
    return result


# ---------------------------------------------------------------------------
# pages

FULL_BLOCK = "\u2588"


def geometry_document(body=None, header=0, footer=0, width=None, pages=3):
    """A document whose pages have header + body + footer rows of the given
    width; the frame, the header and the footer are full blocks, so that the
    ink reaches the edges of the grid."""
    w = width or 74
    lines = []
    if width:
        lines += [f"..FRR={width - 2}", f"..FTS={width}"]
    if body:
        lines.append(f"..FTZ={body}")
    lines.append("..FRZ=" + FULL_BLOCK)
    if header:
        lines += ["..FKA"] + [FULL_BLOCK * w] * header + ["..FKE"]
    if footer:
        lines += ["..FFA"] + [FULL_BLOCK * w] * footer + ["..FFE"]
    lines.append("..TW")
    for p in range(1, pages + 1):
        for r in range(1, (body or 69) + 1):
            lines.append(f"page {p} row {r}")
    return lines


# name, body rows, header rows, footer rows, width, pages, rows per page
PAGE_CASES = [
    ("rows25", 25, 0, 0, None, 3, 25),
    ("rows69", None, 0, 0, None, 3, 69),
    ("rows70", None, 1, 0, None, 3, 70),
    ("rows74", None, 3, 2, None, 3, 74),
    ("rows105", 105, 0, 0, None, 3, 105),
    ("rows160", 160, 0, 0, None, 3, 160),
    ("cols142", None, 0, 0, 142, 2, 69),
    ("pages1000", None, 1, 1, None, 1000, 71),
]

# paper option, landscape, sheet in points (as pdfinfo prints it)
GEOMETRIES = [
    ("a4", False, (595.276, 841.89)),
    ("a4", True, (841.89, 595.276)),
    ("letter", False, (612.0, 792.0)),
    ("letter", True, (792.0, 612.0)),
]


def ink_box(width, height, rows):
    top = bottom = left = right = None
    for y in range(height):
        row = rows[y]
        if min(row) == 255:
            continue
        xs = [x for x in range(width) if row[x] != 255]
        top = y if top is None else top
        bottom = y
        left = xs[0] if left is None else min(left, xs[0])
        right = xs[-1] if right is None else max(right, xs[-1])
    return left, top, right, bottom


def check_margins(name, pdf, sheet, size, work):
    """At 72 dpi a pixel is a point: no ink on a pixel that lies wholly
    within 36 pt of an edge; and unless the size is the largest, 12 pt, the
    ink comes within two points of the margin on two opposite sides."""
    width, height, rows = render(pdf, 72, 1, work)
    left, top, right, bottom = ink_box(width, height, rows)
    if not check(left is not None, f"{name}: page 1 has no ink"):
        return
    sheet_w, sheet_h = sheet
    # The first pixel wholly inside the right (bottom) margin.
    right_band = -(-int((sheet_w - 36) * 1000) // 1000)
    bottom_band = -(-int((sheet_h - 36) * 1000) // 1000)
    check(left >= 36 and top >= 36 and right < right_band and bottom < bottom_band,
          f"{name}: ink at x {left}..{right}, y {top}..{bottom} on {width}x{height} px "
          f"reaches into the margins of 36 pt")
    fills_width = left <= 38 and right >= right_band - 3
    fills_height = top <= 38 and bottom >= bottom_band - 3
    check(fills_width or fills_height or abs(size - 12) < 0.01,
          f"{name}: {size} pt leaves the margins wider than 36 pt on every side "
          f"(ink x {left}..{right}, y {top}..{bottom} on {width}x{height} px)")


def group_pages(t):
    for name, body, header, footer, width, pages, rows in PAGE_CASES:
        lst = t.format_document(name, geometry_document(body, header, footer, width, pages))
        listed = list_pages(lst)
        # The fixture itself: the pages and rows the document was made for.
        if len(listed) != pages or any(len(p) != rows for p in listed):
            sys.exit(f"{name}: satzpro made {len(listed)} pages of "
                     f"{sorted(set(len(p) for p in listed))} rows, not {pages} of {rows}")
        for paper, landscape, sheet in GEOMETRIES:
            options = [f"--paper={paper}"] + (["-L"] if landscape else [])
            label = f"{name} {' '.join(options)}"
            pdf = t.convert(lst, *options, out=t.path(f"{name}-{paper}-{int(landscape)}.pdf"))
            info = pdf_info(pdf)
            check(info.get("Pages") == str(pages),
                  f"{label}: {info.get('Pages')} PDF pages for {pages} list pages")
            size_text = info.get("Page size", "")
            m = re.match(r"([\d.]+) x ([\d.]+) pts", size_text)
            check(m and abs(float(m.group(1)) - sheet[0]) < 0.01 and
                  abs(float(m.group(2)) - sheet[1]) < 0.01,
                  f"{label}: page size {size_text!r}, not {sheet}")
            _, sizes = text_chars(pdf, 1)
            if not check(len(sizes) == 1, f"{label}: font sizes {sizes} on page 1"):
                continue
            size = sizes.pop()
            # The figures the layout was planned with.
            if (name, paper, landscape) == ("rows69", "a4", False):
                check(abs(size - 9.6) < 0.05, f"{label}: {size} pt, not about 9.6")
            if (name, paper, landscape) == ("rows160", "a4", False):
                check(abs(size - 4.1) < 0.05, f"{label}: {size} pt, not about 4.1")
            check_margins(label, pdf, sheet, size, t.work)


# ---------------------------------------------------------------------------
# text

def framed_document():
    """Two pages in a double frame: umlauts in both cases, ß, tables in
    single and double lines, and a phrase to search for."""
    top = "\u2554" + "\u2550" * 72 + "\u2557"
    bottom = "\u255a" + "\u2550" * 72 + "\u255d"
    body = [
        "Öztürk Ärger Übung ärgern öfter übel Straße Maß",
        "ÄÖÜ äöü ß ÄäÖöÜü",
        "",
        "┌──────┬──────┐   ╔══════╦══════╗",
        "│ Ä ä  │ Ö ö  │   ║ Ü ü  ║  ß   ║",
        "├──────┼──────┤   ╠══════╬══════╣",
        "│ Größe der Straße   ║ Größe der Straße",
        "└──────┴──────┘   ╚══════╩══════╝",
        "mixed: ╒═╤═╕ ╓─╥─╖ ╞═╪═╡ ╟─╫─╢ ╘═╧═╛ ╙─╨─╜ ░▒▓█▄▌▐▀",
    ]
    lines = ["..FRZ=\u2551", "..FKA", top, "..FKE", "..FFA", bottom, "..FFE", "..TW"]
    lines += body + ["..NS"] + ["Seite zwei: Größe der Straße", "Größe  der   Straße"] + body
    return lines


def phrase_count(pages, phrase):
    """How often a search finds the phrase in rows: letters as they are, any
    run of blanks matching one blank, case folded as MuPDF's search does."""
    pattern = re.compile(r"\s+".join(re.escape(w) for w in phrase.split()), re.IGNORECASE)
    return sum(len(pattern.findall(row)) for page in pages for row in page)


def search_count(pdf, phrase, work):
    script = os.path.join(work, "search.js")
    with open(script, "w") as f:
        f.write("var doc = new Document(scriptArgs[0]);\n"
                "var hits = 0;\n"
                "for (var i = 0; i < doc.countPages(); i++)\n"
                "  hits += doc.loadPage(i).search(scriptArgs[1]).length;\n"
                "print(hits);\n")
    r = run(["mutool", "run", script, pdf, phrase])
    return int(r.stdout.decode().split()[-1])


def compare_text(label, pdf, want):
    got = pdf_text_pages(pdf)
    check(len(got) == len(want), f"{label}: {len(got)} text pages, {len(want)} list pages")
    bad = 0
    for p, (g, w) in enumerate(zip(got, want), 1):
        g = [row.rstrip(" ") for row in g]
        w = [row.rstrip(" ") for row in w]
        if g != w:
            bad += 1
            if bad <= 3:
                for r, (a, b) in enumerate(zip(g + [None] * len(w), w + [None] * len(g)), 1):
                    if a != b:
                        failures.append(f"{label}: page {p} row {r}: PDF {a!r}, list {b!r}")
                        break
    check(bad == 0, f"{label}: {bad} pages whose text layer differs from the list")


def group_text(t):
    manual = t.manual()
    want = list_pages(manual)
    compare_text("manual", t.convert(manual), want)
    for phrase in ["keyword index", "list file", "Öztürk"]:
        expected = phrase_count(want, phrase)
        got = search_count(manual + ".pdf", phrase, t.work)
        check(got == expected, f"manual: a search for {phrase!r} finds {got}, "
                               f"the list holds {expected}")
    check(phrase_count(want, "keyword index") >= 5, "the manual lost its phrase")

    framed = t.format_document("FRAMED", framed_document())
    want = list_pages(framed)
    compare_text("framed", t.convert(framed), want)
    expected = phrase_count(want, "Größe der Straße")
    check(expected == 6, f"the framed document has {expected} of its phrase, not 6")
    got = search_count(framed + ".pdf", "Größe der Straße", t.work)
    check(got == expected, f"framed: a search finds {got} of {expected}")

    # The same list in UTF-8, found as UTF-8 and read as UTF-8 when told so.
    utf8 = t.path("FRAMED-UTF8.LST")
    with open(utf8, "wb") as f:
        f.write(run(["iconv", "-f", "CP437", "-t", "UTF-8", framed]).stdout)
    compare_text("framed in UTF-8", t.convert(utf8), want)
    compare_text("framed in UTF-8, --encoding=utf-8",
                 t.convert(utf8, "--encoding=utf-8", out=t.path("forced.pdf")), want)
    # The UTF-8 list satzpro writes itself, once it writes one.
    own = t.path("FRAMED-OWN.LST")
    r = run([t.satzpro, "--list-encoding=utf-8", t.path("FRAMED.DOC"), own,
             t.path("FRAMED-OWN.FHL")], cwd=t.work)
    with open(own, "rb") as f, open(utf8, "rb") as g, open(framed, "rb") as h:
        own_bytes, utf8_bytes, cp437_bytes = f.read(), g.read(), h.read()
    if r.returncode == 0 and own_bytes != cp437_bytes:
        check(own_bytes == utf8_bytes, "satzpro --list-encoding=utf-8 differs from iconv's list")
        compare_text("framed, satzpro's UTF-8 list", t.convert(own), want)
    else:
        print("satzpro writes no UTF-8 list yet: its own UTF-8 list is not checked")
    # satzpro's UTF-8 list writes the control bytes of its text as their
    # glyphs (§ for 0x15): found as UTF-8, it gives the PDF of the CP437 list.
    signs = t.format_document("SIGNS", ["..FTZ=3", "\x15 5 Absatz \x14 2, Grüße \x01 \x7f"])
    signs_utf8 = t.path("SIGNS-UTF8.LST")
    r = run([t.satzpro, "--list-encoding=utf-8", t.path("SIGNS.DOC"), signs_utf8,
             t.path("SIGNS-UTF8.FHL")], cwd=t.work)
    check(r.returncode == 0, f"satzpro --list-encoding=utf-8 on SIGNS.DOC: exit {r.returncode}")
    from_cp437 = pdf_text_pages(t.convert(signs))
    from_utf8 = pdf_text_pages(t.convert(signs_utf8))
    check(from_cp437 == from_utf8 and from_utf8[:1] != [] and
          from_utf8[0][0].startswith("§ 5 Absatz ¶ 2, Grüße ☺ ⌂"),
          f"the UTF-8 list of § ¶ ☺ ⌂ gives {from_utf8[:1]!r}, the CP437 list {from_cp437[:1]!r}")
    # Read as code page 437 when told so: every byte its own column.
    compare_text("framed in UTF-8, --encoding=cp437",
                 t.convert(utf8, "-e", "cp437", out=t.path("mojibake.pdf")),
                 list_pages(utf8, "cp437"))

    # "═╗" alone (CD BB) is UTF-8 of U+037B, not of the code page: the list
    # stays code page 437.
    corner = t.path("CORNER.LST")
    with open(corner, "wb") as f:
        f.write(b"\fx\xcd\xbb\r\n")
    compare_text("corner bytes CD BB", t.convert(corner), [["x\u2550\u2557"]])


# ---------------------------------------------------------------------------
# fonts

def group_fonts(t):
    framed = t.format_document("FRAMED", framed_document())
    for lst in [t.manual(), framed]:
        pdf = t.convert(lst)
        lines = run(["pdffonts", pdf]).stdout.decode().splitlines()
        header = lines[0]
        fonts = lines[2:]
        check(len(fonts) >= 1, f"{pdf}: pdffonts lists no font")
        columns = {name: header.index(name) for name in ["emb", "sub", "uni"]}
        for font in fonts:
            check("DejaVuSansMono" in font.split()[0], f"{pdf}: font {font.split()[0]}")
            for name in ["emb", "uni"]:
                at = columns[name]
                check(font[at:at + 3] == "yes", f"{pdf}: {name} is not yes: {font}")


# ---------------------------------------------------------------------------
# glyphs

def cell_ink(rows, box, scale):
    """The ink of one cell of the text layer at a resolution: top and bottom
    pixel rows of its dark pixels, of the pixels wholly inside the cell."""
    _, x0, y0, x1, y1 = box
    px0, px1 = math.ceil(x0 * scale), math.floor(x1 * scale) - 1
    ys = [y for y in range(math.ceil(y0 * scale), math.floor(y1 * scale))
          if min(rows[y][px0:px1 + 1]) < 128]
    return (ys[0], ys[-1]) if ys else None


def group_glyphs(t):
    framed = t.format_document("FRAMED", framed_document())
    pdf = t.convert(framed)
    dpi = 150
    scale = dpi / 72
    width, height, rows = render(pdf, dpi, 1, t.work)
    chars, _ = text_chars(pdf, 1)

    # Capitals against small letters, by the height of their ink.
    for capital, small in [("Ä", "ä"), ("Ö", "ö"), ("Ü", "ü")]:
        big = next((c for c in chars if c[0] == capital), None)
        little = next((c for c in chars if c[0] == small), None)
        if not check(big and little, f"no {capital} or no {small} in the text layer"):
            continue
        a, b = cell_ink(rows, big, scale), cell_ink(rows, little, scale)
        if check(a and b, f"no ink for {capital} or {small}"):
            check(a[1] - a[0] > b[1] - b[0] and a[0] < b[0],
                  f"{capital} (ink rows {a}) is not taller than {small} (ink rows {b})")

    # The frame's columns: ╔ above, ║ in every body row, ╚ below, in the
    # first and in the last column.
    for corner_top, corner_bottom in [("╔", "╚"), ("╗", "╝")]:
        top = next((c for c in chars if c[0] == corner_top), None)
        bottom = next((c for c in chars if c[0] == corner_bottom), None)
        if not check(top and bottom, f"no {corner_top} or {corner_bottom} in the text layer"):
            continue
        column = [c for c in chars if c[0] == "║" and abs(c[1] - top[1]) < 0.01]
        check(len(column) == 69, f"{len(column)} rows of ║ below {corner_top}, not 69")
        middle = column[len(column) // 2]
        y = int((middle[2] + middle[4]) / 2 * scale)
        x0, x1 = int(middle[1] * scale), int(middle[3] * scale) + 1
        strokes = []  # runs of dark pixels across the middle of a ║
        for x in range(x0, x1 + 1):
            if rows[y][x] < 128:
                if strokes and strokes[-1][1] == x - 1:
                    strokes[-1][1] = x
                else:
                    strokes.append([x, x])
        if not check(len(strokes) == 2, f"║ at y {y} px shows {len(strokes)} strokes, not 2"):
            continue
        y_from = int((top[2] + top[4]) / 2 * scale) + 2
        y_to = int((bottom[2] + bottom[4]) / 2 * scale) - 2
        for s0, s1 in strokes:
            gaps = [yy for yy in range(y_from, y_to + 1) if min(rows[yy][s0:s1 + 1]) >= 128]
            check(not gaps, f"the stroke at x {s0}..{s1} px below {corner_top} has gaps at "
                            f"y {gaps[:5]}{'...' if len(gaps) > 5 else ''} px")


# ---------------------------------------------------------------------------
# errors

def group_errors(t):
    pdf = t.pdf
    w = t.path

    def write(name, data):
        with open(w(name), "wb") as f:
            f.write(data)
        return w(name)

    good = write("GOOD.LST", b"\fgood\r\n")
    write("EMPTY.LST", b"")
    write("WIDE.LST", b"\f" + b"x" * 355 + b"\r\n")
    write("TALL.LST", b"\f" + b"x\r\n" * 185)
    write("T.DOC", b"..TW\r\nThe document, not its list.\r\n")
    write("NOFF.LST", b"one page\r\nno form feed\r\n")
    write("BAD.LST", b"\f\xc3\xa4 \xff\r\n")
    os.mkdir(w("DIR.LST"))

    # arguments, exit code, standard error (all of it when it ends with a
    # newline, else a part of it), an output that must not exist afterwards
    cases = [
        ([w("EMPTY.LST")], 1, f"satzpro-pdf: {w('EMPTY.LST')}: empty list file\n", w("EMPTY.pdf")),
        ([w("MISSING.LST")], 1, f"satzpro-pdf: {w('MISSING.LST')}: No such file or directory\n",
         w("MISSING.pdf")),
        ([w("DIR.LST")], 1, f"satzpro-pdf: {w('DIR.LST')}: Is a directory\n", w("DIR.pdf")),
        ([w("WIDE.LST")], 1, f"satzpro-pdf: {w('WIDE.LST')}: not a list file (page 1, row 1 "
         "has 355 columns; a list row has at most 354)\n", w("WIDE.pdf")),
        ([w("TALL.LST")], 1, f"satzpro-pdf: {w('TALL.LST')}: not a list file (page 1 has more "
         "than 184 rows)\n", w("TALL.pdf")),
        (["-e", "utf-8", w("BAD.LST")], 1, f"satzpro-pdf: {w('BAD.LST')}: not valid UTF-8 "
         "(page 1, row 1); try --encoding=cp437\n", w("BAD.pdf")),
        ([t.satzpro, "-o", w("binary.pdf")], 1, "not a list file", w("binary.pdf")),
        ([w("T.DOC")], 1, f"satzpro-pdf: {w('T.DOC')}: not a list file (it does not start "
         "with a form feed); format it with satzpro first\n", w("T.pdf")),
        ([w("NOFF.LST")], 1, f"satzpro-pdf: {w('NOFF.LST')}: not a list file (it does not "
         "start with a form feed); format it with satzpro first\n", w("NOFF.pdf")),
        ([good, "-o", good], 1, f"satzpro-pdf: {good}: is the list file itself; name another "
         "with -o\n", None),
        ([good, "-o", w("no-such-dir/x.pdf")], 1,
         f"satzpro-pdf: {w('no-such-dir/x.pdf')}: No such file or directory\n", None),
        ([good, "-o", "/dev/full"], 1, "satzpro-pdf: /dev/full: No space left on device\n", None),
        ([], 1, "satzpro-pdf: missing list file\nTry 'satzpro-pdf --help' for more information.\n",
         None),
        ([good, good], 1, f"satzpro-pdf: extra operand '{good}'", None),
        (["--paper=a5", good], 1, "satzpro-pdf: invalid argument 'a5' for '--paper'", None),
        (["--bogus", good], 1, "unrecognized option '--bogus'", None),
    ]
    for args, code, message, absent in cases:
        r = run([pdf, *args])
        err = r.stderr.decode("utf-8", "replace")
        label = "satzpro-pdf " + " ".join(args)
        check(r.returncode == code, f"{label}: exit {r.returncode}, not {code}")
        check(err == message if message.endswith("\n") else message in err,
              f"{label}: standard error {err!r}, not {message!r}")
        check(r.stdout == b"", f"{label}: wrote {len(r.stdout)} bytes to standard output")
        if absent:
            check(not os.path.exists(absent), f"{label}: left {absent}")
    check(os.path.isdir(w("DIR.LST")) and open(good, "rb").read() == b"\fgood\r\n",
          "an input was changed")

    # A failed run leaves an existing PDF as it was, and no file beside it.
    keep = write("KEEP.pdf", b"the PDF of yesterday")
    before = sorted(os.listdir(t.work))
    r = run([pdf, "-o", keep, w("EMPTY.LST")])
    check(r.returncode == 1 and open(keep, "rb").read() == b"the PDF of yesterday",
          "a failed run changed the PDF it was to replace")
    check(sorted(os.listdir(t.work)) == before, "a failed run left a file behind")
    # A good run replaces it, with its permissions, and leaves nothing else.
    os.chmod(keep, 0o640)
    r = run([pdf, "-o", keep, good])
    check(r.returncode == 0 and open(keep, "rb").read(5) == b"%PDF-", "-o did not replace")
    check(os.stat(keep).st_mode & 0o777 == 0o640, "the replaced PDF lost its permissions")
    check(sorted(os.listdir(t.work)) == before, "a run left a temporary file")

    # SIGTERM while the PDF is written: the old PDF stays, the temporary file
    # beside it goes.
    os.chmod(keep, 0o644)
    with open(keep, "wb") as f:
        f.write(b"the PDF of yesterday")
    row = b"SIGTERM " * 9 + b"\r\n"
    write("BIG.LST", (b"\f" + row * 69) * 3000)
    before = sorted(os.listdir(t.work))
    proc = subprocess.Popen([pdf, "-o", keep, w("BIG.LST")], stderr=subprocess.DEVNULL)
    temporary = None
    while proc.poll() is None and temporary is None:
        temporary = next((n for n in os.listdir(t.work) if n.startswith("KEEP.pdf.")), None)
        time.sleep(0.001)
    proc.terminate()
    proc.wait(timeout=60)
    check(temporary is not None and proc.returncode == -15,
          f"SIGTERM: no temporary file seen ({temporary}) or exit {proc.returncode}")
    check(open(keep, "rb").read() == b"the PDF of yesterday", "SIGTERM: the old PDF was lost")
    check(sorted(os.listdir(t.work)) == before, "SIGTERM: a file was left behind")

    # The edges of the output: a name of 250 to 255 bytes (the temporary
    # name beside it must fit the directory's longest name too), a target
    # of another owner that the user may not write, a file size limit.
    for length in (250, 254, 255):
        out = w("L" * (length - 4) + ".pdf")
        r = run([pdf, "-o", out, good])
        check(r.returncode == 0 and r.stderr == b"" and open(out, "rb").read(5) == b"%PDF-",
              f"-o with a {length}-byte name: exit {r.returncode}, {r.stderr!r}")
        r = run([pdf, "-o", out, good])
        check(r.returncode == 0 and r.stderr == b"",
              f"-o replacing a {length}-byte name: exit {r.returncode}, {r.stderr!r}")
        if os.path.exists(out):
            os.unlink(out)
    check(sorted(os.listdir(t.work)) == before, "a long -o name left a file behind")
    check_unwritable_target(t, good)
    check_file_size_limit(t, good)

    # Standard input and standard output; the default name.
    with open(good, "rb") as f:
        r = run([pdf, "-"], stdin=f)
    check(r.returncode == 0 and r.stdout.startswith(b"%PDF-") and r.stdout.rstrip().endswith(
        b"%%EOF"), "'-' did not turn standard input into a PDF on standard output")
    r = run([pdf, good])
    check(r.returncode == 0 and r.stdout == b"" and pdf_info(w("GOOD.pdf")).get("Pages") == "1",
          "GOOD.LST did not give GOOD.pdf")
    # The document itself: refused, the PDF of its list kept.
    old = write("T.pdf", b"the PDF of the list")
    r = run([pdf, w("T.DOC")])
    check(r.returncode == 1 and open(old, "rb").read() == b"the PDF of the list",
          f"satzpro-pdf T.DOC: exit {r.returncode}, the PDF of the list replaced")
    with open(w("T.DOC"), "rb") as f:
        r = run([pdf, "-"], stdin=f)
    check(r.returncode == 1 and r.stdout == b"" and r.stderr == b"satzpro-pdf: (standard input): "
          b"not a list file (it does not start with a form feed); format it with satzpro first\n",
          f"satzpro-pdf - < T.DOC: exit {r.returncode}, {r.stderr!r}")
    # Form feeds alone are pages.
    write("FFONLY.LST", b"\f\f\f")
    for name, pages in [("FFONLY", "3")]:
        out = t.convert(w(name + ".LST"))
        check(pdf_info(out).get("Pages") == pages, f"{name}: {pdf_info(out).get('Pages')} pages")

    # --help and --version on standard output.
    r = run([pdf, "--help"])
    check(r.returncode == 0 and r.stdout.startswith(b"Usage: satzpro-pdf [OPTION]... LIST\n"),
          "--help")
    r = run([pdf, "--version"])
    version = run([t.satzpro, "--version"]).stdout.split(b"\n")[0].split(b" ")[-1].decode()
    check(r.returncode == 0 and r.stdout.decode() ==
          f"satzpro-pdf {version}\n"
          "Copyright (C) 2026 the SATZPRO developers\n"
          "License MIT: <https://opensource.org/licenses/MIT>.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n",
          f"--version: {r.stdout!r}")
    # --help and --version that cannot be written say why.
    for option in ("--help", "--version"):
        with open("/dev/full", "wb") as full:
            r = run([pdf, option], stdout=full)
        check(r.returncode == 1 and
              r.stderr == b"satzpro-pdf: write error: No space left on device\n",
              f"{option} to a full device: exit {r.returncode}, standard error {r.stderr!r}")

    # The paper follows the locale's: Letter for en_US, if the locale can be
    # made here.
    locales = w("locales")
    os.mkdir(locales)
    made = run(["localedef", "-i", "en_US", "-f", "UTF-8", os.path.join(locales, "en_US.UTF-8")])
    # localedef leaves an empty directory when the locale sources are missing.
    made_paper = os.path.join(locales, "en_US.UTF-8", "LC_PAPER")
    if made.returncode in (0, 1) and os.path.isfile(made_paper):
        for lc_paper, size in [("en_US.UTF-8", "612 x 792"), ("C", "595.276 x 841.89")]:
            env = dict(os.environ, LOCPATH=locales, LC_ALL="", LANG="C", LC_PAPER=lc_paper)
            out = t.convert(good, out=w(f"paper-{lc_paper}.pdf"), env=env)
            got = pdf_info(out).get("Page size", "")
            check(got.startswith(size), f"LC_PAPER={lc_paper}: page size {got!r}")
    else:
        print("localedef cannot make en_US.UTF-8 here: the locale's paper is not checked")


def check_unwritable_target(t, good):
    """A PDF of mode 0444 that belongs to another user, in a directory that
    the user may write: refused as the user may not write it, kept."""
    if os.getuid() != 0 or shutil.which("setpriv") is None:
        print("not root or no setpriv: the write-protected target is not checked")
        return
    shared = tempfile.mkdtemp(prefix="satzpro-pdf-shared.")
    try:
        os.chmod(shared, 0o777)  # not sticky: a rename could replace it
        lst = os.path.join(shared, "GOOD.LST")
        shutil.copy(good, lst)
        os.chmod(lst, 0o644)
        target = os.path.join(shared, "THEIRS.pdf")
        with open(target, "wb") as f:
            f.write(b"not yours")
        os.chmod(target, 0o444)
        mine = os.path.join(shared, "MINE.pdf")
        env = dict(os.environ, HOME=shared, XDG_CACHE_HOME=shared)
        user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        for out, code, message in [
                (target, 1, f"satzpro-pdf: {target}: Permission denied\n".encode()),
                (mine, 0, b"")]:
            r = run(user + [t.pdf, "-o", out, lst], env=env)
            check(r.returncode == code and r.stderr == message,
                  f"-o {out} as another user: exit {r.returncode}, {r.stderr!r}, "
                  f"not {code}, {message!r}")
        check(open(target, "rb").read() == b"not yours", "a write-protected PDF was replaced")
        check(sorted(os.listdir(shared)) == ["GOOD.LST", "MINE.pdf", "THEIRS.pdf"],
              f"left beside the PDF's: {sorted(os.listdir(shared))}")
    finally:
        shutil.rmtree(shared, ignore_errors=True)


def check_file_size_limit(t, good):
    """Under ulimit -f the write fails with "File too large": reported, exit
    1, the old PDF kept and no temporary file left."""
    d = tempfile.mkdtemp(dir=t.work)
    keep = os.path.join(d, "KEEP.pdf")
    with open(keep, "wb") as f:
        f.write(b"the PDF of yesterday")
    r = run(["sh", "-c", 'ulimit -f 8; exec "$0" -o "$1" "$2"', t.pdf, keep, good])
    check(r.returncode == 1 and r.stderr == f"satzpro-pdf: {keep}: File too large\n".encode(),
          f"ulimit -f 8: exit {r.returncode}, {r.stderr!r}")
    check(open(keep, "rb").read() == b"the PDF of yesterday", "ulimit -f: the old PDF was lost")
    check(os.listdir(d) == ["KEEP.pdf"], f"ulimit -f: left {sorted(os.listdir(d))}")


# ---------------------------------------------------------------------------
# fontconfig

def group_fontconfig(t):
    good = t.path("GOOD.LST")
    with open(good, "wb") as f:
        f.write(b"\fgood\r\n")
    # A font configuration of one directory holding the fonts given.
    cases = [
        ("no fonts", [], "satzpro-pdf: the font DejaVu Sans Mono was not found; install the "
         "package fonts-dejavu-core\n"),
        ("DejaVu Sans only", ["DejaVuSans.ttf"], "satzpro-pdf: the font DejaVu Sans Mono was not "
         "found (fontconfig offers DejaVu Sans Book); install the package fonts-dejavu-core\n"),
        ("the bold face only", ["DejaVuSansMono-Bold.ttf"], "satzpro-pdf: the font DejaVu Sans "
         "Mono was not found (fontconfig offers DejaVu Sans Mono Bold); install the package "
         "fonts-dejavu-core\n"),
        ("DejaVu Sans Mono", ["DejaVuSansMono.ttf", "DejaVuSans.ttf"], ""),
    ]
    for name, fonts, message in cases:
        if any(not os.path.exists(os.path.join(FONT_DIR, f)) for f in fonts):
            sys.exit(SKIP)
        d = tempfile.mkdtemp(dir=t.work)
        os.mkdir(os.path.join(d, "fonts"))
        for font in fonts:
            os.symlink(os.path.join(FONT_DIR, font), os.path.join(d, "fonts", font))
        conf = os.path.join(d, "fonts.conf")
        with open(conf, "w") as f:
            f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                    f"<fontconfig><dir>{d}/fonts</dir><cachedir>{d}/cache</cachedir>"
                    "</fontconfig>\n")
        env = dict(os.environ, FONTCONFIG_FILE=conf, HOME=d, XDG_CACHE_HOME=d)
        out = os.path.join(d, "out.pdf")
        r = run([t.pdf, "-o", out, good], env=env)
        err = r.stderr.decode()
        if message:
            check(r.returncode == 1 and err == message,
                  f"{name}: exit {r.returncode}, standard error {err!r}, not {message!r}")
            check(not os.path.exists(out), f"{name}: wrote a PDF")
        else:
            check(r.returncode == 0 and err == "" and os.path.exists(out),
                  f"{name}: exit {r.returncode}, {err!r}")


# ---------------------------------------------------------------------------
# metadata

def pdf_info_utc(pdf):
    r = run(["pdfinfo", pdf], env=dict(os.environ, TZ="UTC"))
    info = {}
    for line in r.stdout.decode("utf-8", "replace").splitlines():
        key, _, value = line.partition(":")
        info[key.strip()] = value.strip()
    return info


def group_metadata(t):
    w = t.path
    good = w("GOOD.LST")
    with open(good, "wb") as f:
        f.write(b"\fgood\r\n")
    version = run([t.satzpro, "--version"]).stdout.split(b"\n")[0].split(b" ")[-1].decode()
    # 2001-09-09 01:46:40 UTC
    os.utime(good, (1000000000, 1000000000))
    no_epoch = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}

    info = pdf_info_utc(t.convert(good, env=no_epoch))
    check(info.get("Title") == "GOOD.LST" and info.get("Creator") == f"satzpro-pdf {version}" and
          "Author" not in info and "Subject" not in info,
          f"the default metadata: {info}")
    check(info.get("CreationDate") == "Sun Sep  9 01:46:40 2001 UTC",
          f"without SOURCE_DATE_EPOCH the date is not the list's: {info.get('CreationDate')}")
    options = ["--title=Das Handbuch über SATZPRO", "--author=Jürgen Groß", "--subject=Satz"]
    info = pdf_info_utc(t.convert(good, *options, out=w("meta.pdf"), env=no_epoch))
    check((info.get("Title"), info.get("Author"), info.get("Subject")) ==
          ("Das Handbuch über SATZPRO", "Jürgen Groß", "Satz"), f"--title and others: {info}")

    # The same list twice, a second apart: the same bytes; SOURCE_DATE_EPOCH=0
    # twice: the same bytes, dated 1970.
    for label, env in [("the same list", no_epoch), ("SOURCE_DATE_EPOCH=0",
                                                     dict(os.environ, SOURCE_DATE_EPOCH="0"))]:
        first = open(t.convert(good, *options, out=w("one.pdf"), env=env), "rb").read()
        time.sleep(1.1)
        second = open(t.convert(good, *options, out=w("two.pdf"), env=env), "rb").read()
        check(first == second, f"{label}: two runs differ")
    info = pdf_info_utc(w("two.pdf"))
    check(info.get("CreationDate") == "Thu Jan  1 00:00:00 1970 UTC",
          f"SOURCE_DATE_EPOCH=0 dated {info.get('CreationDate')}")

    # Standard input: now.
    with open(good, "rb") as f:
        r = run([t.pdf, "-"], stdin=f, env=no_epoch)
    with open(w("stdin.pdf"), "wb") as f:
        f.write(r.stdout)
    made = pdf_info_utc(w("stdin.pdf")).get("CreationDate", "")
    stamp = time.strptime(made, "%a %b %d %H:%M:%S %Y UTC") if made else None
    check(stamp and abs(calendar.timegm(stamp) - time.time()) < 60,
          f"standard input dated {made!r}, not now")

    # What is refused: a malformed SOURCE_DATE_EPOCH, metadata not in UTF-8.
    for value in ["yesterday", "-1", "253402300800"]:
        r = run([t.pdf, "-o", w("bad.pdf"), good], env=dict(os.environ, SOURCE_DATE_EPOCH=value))
        check(r.returncode == 1 and r.stderr == f"satzpro-pdf: SOURCE_DATE_EPOCH '{value}' is "
              "not a count of seconds since 1970-01-01 00:00:00 UTC\n".encode() and
              not os.path.exists(w("bad.pdf")), f"SOURCE_DATE_EPOCH={value}: {r.stderr!r}")
    r = run([t.pdf.encode(), b"--author=Gro\xdf", b"-o", w("bad.pdf").encode(), good.encode()])
    check(r.returncode == 1 and r.stderr == b"satzpro-pdf: the argument of '--author' is not "
          b"valid UTF-8\nTry 'satzpro-pdf --help' for more information.\n",
          f"--author in Latin-1: exit {r.returncode}, {r.stderr!r}")


# ---------------------------------------------------------------------------
# outline

def check_description(label, desc, lst, encoding="cp437"):
    """The description against its documented form and against the list:
    every key there with its type, every place on the list, each heading's
    number and title on its row, each contents row ending in the printed
    number of the page it points at, each index number the printed number
    of its target page. Returns the list's pages (rows of text)."""
    pages = list_pages(lst, encoding)
    ok = check(desc.get("format") == "satzpro outline" and desc.get("version") == 1,
               f"{label}: format {desc.get('format')!r}, version {desc.get('version')!r}")
    listed = desc.get("list", {})
    ok &= check(listed.get("bytes") == os.path.getsize(lst) and listed.get("pages") == len(pages)
                and listed.get("encoding") == encoding,
                f"{label}: list {listed}, the file has {os.path.getsize(lst)} bytes, "
                f"{len(pages)} pages")
    if not ok:
        return pages
    described = desc["pages"]
    check([p["page"] for p in described] == list(range(1, len(pages) + 1)) and
          all(set(p) == {"page", "copy", "number", "kind"} and
              p["kind"] in ("text", "index", "contents") for p in described),
          f"{label}: the pages are not the list's pages in order, each with copy, number, kind")

    def row_text(page, row):
        rows = pages[page - 1]
        return rows[row - 1] if 1 <= row <= len(rows) else None

    def place_ok(what, item, columns=True):
        keys = {"page", "row"} | ({"columns"} if columns else set())
        if not check(keys <= set(item), f"{label}: {what} lacks {keys - set(item)}"):
            return None
        text = row_text(item["page"], item["row"]) if 1 <= item["page"] <= len(pages) else None
        if not check(text is not None, f"{label}: {what} at page {item['page']} row "
                                       f"{item['row']}, outside the list"):
            return None
        if columns:
            first, last = item["columns"]
            check(1 <= first <= last <= len(text),
                  f"{label}: {what} columns {first}..{last} outside its row of {len(text)}")
        return text

    for copy_index, copy in enumerate(desc["copies"], 1):
        check(set(copy) == {"copy", "headings", "keywords", "contents", "contents_rows", "index",
                            "index_numbers"} and copy["copy"] == copy_index,
              f"{label}: copy {copy_index} has the keys {sorted(copy)}")
        for h in copy["headings"]:
            what = f"copy {copy_index} heading {h.get('number')} {h.get('title')!r}"
            check({"level", "number", "title"} <= set(h), f"{label}: {what} lacks a key")
            text = place_ok(what, h)
            if text is not None:
                first, last = h["columns"]
                shown = text[first - 1:last]
                check(re.fullmatch(re.escape(h["number"]) + r" +" + re.escape(h["title"]),
                                   shown) is not None,
                      f"{label}: {what}: its row shows {shown!r} at columns {first}..{last}")
                check(described[h["page"] - 1]["copy"] == copy_index,
                      f"{label}: {what} stands on a page of another copy")
        for k in copy["keywords"]:
            check(set(k) == {"text", "pages"} and all(1 <= p <= len(pages) for p in k["pages"]),
                  f"{label}: keyword {k}")
        for name in ("contents", "index"):
            start = copy[name]
            if start is not None:
                place_ok(f"copy {copy_index} {name}", start, columns=False)
                check(isinstance(start.get("title"), str), f"{label}: {name} has no title")
        for row in copy["contents_rows"]:
            what = f"copy {copy_index} contents row at page {row.get('page')} row {row.get('row')}"
            text = place_ok(what, row)
            if text is None:
                continue
            target = described[row["target"] - 1]
            printed = text[row["columns"][0] - 1:row["columns"][1]].split()
            check(printed and printed[-1] == str(target["number"]) and target["kind"] == "text"
                  and target["copy"] == copy_index,
                  f"{label}: {what} prints {printed[-1:]} and points at page {row['target']} "
                  f"(number {target['number']}, {target['kind']}, copy {target['copy']})")
        for number in copy["index_numbers"]:
            what = f"copy {copy_index} index number at page {number.get('page')} row " \
                   f"{number.get('row')}"
            text = place_ok(what, number)
            if text is None:
                continue
            digits = text[number["columns"][0] - 1:number["columns"][1]]
            target = described[number["target"] - 1]
            check(digits.isdigit() and int(digits) == target["number"] and
                  target["kind"] in ("text", "index") and target["copy"] == copy_index,
                  f"{label}: {what} prints {digits!r} and points at page {number['target']} "
                  f"(number {target['number']}, copy {target['copy']})")
    return pages


def qpdf_pages(pdf):
    """The pages of a PDF as qpdf sees them: label and link annotations
    (rectangle, target page from 1) of each."""
    r = run(["qpdf", "--json", pdf])
    check(r.returncode == 0, f"qpdf --json {pdf}: exit {r.returncode} {r.stderr[-300:]!r}")
    data = json.loads(r.stdout)
    objects = data["qpdf"][1]
    page_of = {p["object"]: p["pageposfrom1"] for p in data["pages"]}
    result = []
    for p in data["pages"]:
        page = objects["obj:" + p["object"]]["value"]
        links = []
        for ref in page.get("/Annots", []):
            annot = objects["obj:" + ref]["value"]
            if annot.get("/Subtype") != "/Link":
                continue
            dest = annot.get("/Dest")
            links.append((annot["/Rect"], page_of.get(dest[0]) if dest else None))
        label = p["label"]
        if label is None:
            # cairo leaves out a first range numbered as the PDF's own pages
            # from 1; a viewer shows those numbers.
            text = str(p["pageposfrom1"])
        else:
            prefix = label.get("/P", "u:")[2:]
            start = label.get("/St", 1)
            first = max(i for i, q in enumerate(data["pages"])
                        if q["label"] == label and i <= p["pageposfrom1"] - 1)
            while first > 0 and data["pages"][first - 1]["label"] == label:
                first -= 1
            text = prefix + (str(start + p["pageposfrom1"] - 1 - first) if "/S" in label else "")
        result.append({"label": text, "links": links})
    return result


def mutool_outline(pdf):
    """The outline as mutool shows it: (depth, title, page) in order."""
    r = run(["mutool", "show", pdf, "outline"])
    entries = []
    for line in r.stdout.decode("utf-8").splitlines():
        m = re.match(r'([+|-])(\t*)"(.*)"\t#page=(\d+)', line)
        if check(m, f"{pdf}: an outline line mutool shows as {line!r}"):
            entries.append((len(m.group(2)), m.group(3), int(m.group(4))))
    return entries


def link_texts(pdf, page, links):
    """The characters of the text layer under each link's rectangle."""
    chars, _ = text_chars(pdf, page)
    height = float(pdf_info(pdf)["Page size"].split()[2])
    texts = []
    for rect, _ in links:
        x0, y0, x1, y1 = rect
        top, bottom = height - y1, height - y0
        inside = [c for c in chars
                  if x0 <= (c[1] + c[3]) / 2 <= x1 and top <= (c[2] + c[4]) / 2 <= bottom]
        texts.append("".join(c[0] for c in sorted(inside, key=lambda c: c[1])))
    return texts


def check_route(t, label, pages, desc, pdf, copies):
    """The PDF made with the description: an outline of the last copy's
    headings found on the list (each where the list shows it), the labels
    as the list's pages are numbered, a link on every contents row and index
    number to its page."""
    described = desc["pages"]
    # Where the list shows each heading of the last copy: the first page of
    # that copy (not a contents page) with a row "NUMBER  TITLE" (a running
    # head may show the chapter again on the pages after it).
    last = desc["copies"][-1]
    want = []
    for h in last["headings"]:
        pattern = re.compile(r"\W*" + re.escape(h["number"]) + r" +" + re.escape(h["title"]))
        found = [i for i, rows in enumerate(pages, 1)
                 if described[i - 1]["copy"] == copies and described[i - 1]["kind"] == "text"
                 and any(pattern.match(row) for row in rows)]
        check(found, f"{label}: heading {h['number']} {h['title']!r} not on the list")
        want.append((h["level"], h["number"] + " " + h["title"], found[0] if found else None))
    listings = sorted((last[name]["page"], last[name]["title"] or default)
                      for name, default in (("contents", "Contents"), ("index", "Index"))
                      if last[name] is not None)
    listings = [(1, title, page) for page, title in listings]
    outline = mutool_outline(pdf)
    got_headings = outline[:len(want)]
    check([(title, page) for _, title, page in got_headings] ==
          [(title, page) for _, title, page in want],
          f"{label}: the outline's headings {got_headings[:4]}..., the list's {want[:4]}...")
    # The tree: one level deeper for every level below (mutool shows level 1
    # with one tab).
    depth_ok = all(d == lvl for (d, _, _), (lvl, _, _) in zip(got_headings, want))
    check(depth_ok, f"{label}: the outline's depths do not follow the heading levels")
    check([(title, page) for _, title, page in outline[len(want):]] ==
          [(title, page) for _, title, page in listings],
          f"{label}: the outline ends with {outline[len(want):]}, not {listings}")

    seen = qpdf_pages(pdf)
    labels = [p["label"] for p in seen]
    want_labels = [("" if copies == 1 else f"{p['copy']}-") +
                   ("C" if p["kind"] == "contents" else "") + str(p["number"]) for p in described]
    check(labels == want_labels, f"{label}: page labels {labels}, not {want_labels}")
    check(len(set(labels)) == len(labels) or copies == 1,
          f"{label}: page labels not unique: {labels}")
    # Every contents row and index number is a link to its page, and the
    # text under each link is what the list prints there.
    for number, page in enumerate(seen, 1):
        expected = []
        for copy in desc["copies"]:
            for kind in ("contents_rows", "index_numbers"):
                for item in copy[kind]:
                    if item["page"] == number:
                        row = pages[number - 1][item["row"] - 1]
                        expected.append((row[item["columns"][0] - 1:item["columns"][1]].strip(),
                                         item["target"]))
        if not expected and not page["links"]:
            continue
        texts = link_texts(pdf, number, page["links"])
        got = sorted((re.sub(r"\s+", " ", text).strip(), target)
                     for text, (_, target) in zip(texts, page["links"]))
        expected = sorted((re.sub(r"\s+", " ", text), target) for text, target in expected)
        check(got == expected, f"{label}: page {number}: links {got[:3]}..., "
                               f"the list's {expected[:3]}...")
    return labels


def two_copies_document():
    lines = ["..AK=2", "..SWB=~", "..SWA=Stichwortverzeichnis", "..IVA=Inhalt", "..FTZ=20"]
    for chapter in range(1, 4):
        lines.append(f"..I0Kapitel {chapter} über Größen")
        for section in range(1, 3):
            lines.append(f"..I1Abschnitt {chapter}.{section}")
            for n in range(12):
                lines.append(f"Zeile {n} mit dem ~Stichwort{n % 4}~ und ~Kapitel{chapter}~.")
    return lines


def group_outline(t):
    w = t.path
    # The manual by the README's route.
    lst, desc_name, pdf = w("T.LST"), w("T.json"), w("T.pdf")
    r = run([t.satzpro, "-q", "--strict", f"--outline={desc_name}", "MANUAL.DOC", lst, w("T.FHL")],
            cwd=t.examples)
    check(r.returncode == 0 and r.stderr == b"", f"satzpro --outline: {r.returncode} {r.stderr!r}")
    r = run([t.satzpro, "-q", "--strict", "MANUAL.DOC", w("PLAIN.LST"), w("PLAIN.FHL")],
            cwd=t.examples)
    check(open(lst, "rb").read() == open(w("PLAIN.LST"), "rb").read(),
          "the manual's list differs with --outline")
    desc = json.load(open(desc_name, encoding="utf-8"))
    pages = check_description("manual", desc, lst)
    check(len(desc["copies"]) == 1 and len(desc["copies"][0]["headings"]) >= 30 and
          len(desc["copies"][0]["contents_rows"]) == len(desc["copies"][0]["headings"]) and
          len(desc["copies"][0]["index_numbers"]) >= 30,
          "the manual's description lacks headings, contents rows or index numbers")
    t.convert(lst, f"--outline={desc_name}", "--author=The SATZPRO developers", out=pdf)
    info = pdf_info(pdf)
    check(info.get("Title") == desc["copies"][0]["headings"][0]["title"] and
          info.get("Author") == "The SATZPRO developers",
          f"the manual's PDF: title {info.get('Title')!r}, author {info.get('Author')!r}")
    check_route(t, "manual", pages, desc, pdf, 1)
    # The text layer is the list's, as without the description.
    compare_text("manual with --outline", pdf, pages)
    r = run(["qpdf", "--check", pdf])
    check(r.returncode == 0 and b"No syntax or stream encoding errors" in r.stdout,
          f"qpdf --check: {r.returncode} {r.stdout[-200:]!r} {r.stderr[-200:]!r}")
    # The same bytes twice.
    env = dict(os.environ, SOURCE_DATE_EPOCH="0")
    first = open(t.convert(lst, f"--outline={desc_name}", out=w("a.pdf"), env=env), "rb").read()
    second = open(t.convert(lst, f"--outline={desc_name}", out=w("b.pdf"), env=env), "rb").read()
    check(first == second, "two PDFs with the outline and SOURCE_DATE_EPOCH=0 differ")

    # Two copies with contents and index: labels unique, the outline of the
    # last copy.
    two = t.format_document("TWO", two_copies_document())
    r = run([t.satzpro, "-q", "--outline=TWO.json", "TWO.DOC", two, w("TWO.FHL")], cwd=t.work)
    check(r.returncode == 0 and not os.path.exists(w("TWO.FHL")),
          f"satzpro --outline on two copies: {r.returncode} {r.stderr!r}")
    desc = json.load(open(w("TWO.json"), encoding="utf-8"))
    pages = check_description("two copies", desc, two)
    copies = desc["copies"]
    check(len(copies) == 2 and all(len(c["headings"]) == 9 and c["contents"] and c["index"]
                                   for c in copies),
          "two copies: not two copies of 9 headings with contents and index")
    pdf = t.convert(two, "--outline=" + w("TWO.json"), out=w("TWO.pdf"))
    labels = check_route(t, "two copies", pages, desc, pdf, 2)
    check(labels[0] == "1-1" and "2-C1" in labels, f"two copies: labels {labels}")
    check(pdf_info(pdf).get("Title") == "Kapitel 1 über Größen",
          f"two copies: title {pdf_info(pdf).get('Title')!r}")

    # A description that is not the list's, or not a description: refused,
    # the PDF there kept, no file left beside it.
    keep = w("KEEP.pdf")
    bad = w("BAD.json")
    cases = [
        (desc_name, f"satzpro-pdf: {desc_name} does not describe {two} (it was made for another "
         "run)\n"),
        # The 1 where a colon is due is byte 11.
        (bad, f"satzpro-pdf: {bad}: not valid JSON (at byte 11)\n"),
        (w("MISSING.json"), f"satzpro-pdf: {w('MISSING.json')}: No such file or directory\n"),
    ]
    with open(bad, "w") as f:
        f.write('{"format" 1}')
    for name, message in cases:
        with open(keep, "wb") as f:
            f.write(b"the PDF of yesterday")
        before = sorted(os.listdir(t.work))
        r = run([t.pdf, f"--outline={name}", "-o", keep, two])
        check(r.returncode == 1 and r.stderr == message.encode(),
              f"--outline={name}: exit {r.returncode}, {r.stderr!r}, not {message!r}")
        check(open(keep, "rb").read() == b"the PDF of yesterday" and
              sorted(os.listdir(t.work)) == before, f"--outline={name}: the PDF was touched")
    # The README's Makefile rules: the list with its description, then the
    # PDF with its outline; then nothing to do.
    readme = os.path.join(t.examples, "..", "README.md")
    if shutil.which("make") and os.path.exists(readme):
        text = open(readme, encoding="utf-8").read()
        rules = re.search(r"^```make\n(.*?)^```$", text, re.S | re.M)
        route = w("route")
        os.mkdir(route)
        with open(os.path.join(route, "Makefile"), "w") as f:
            f.write(rules.group(1) if rules else "")
        shutil.copy(w("TWO.DOC"), os.path.join(route, "R.DOC"))
        make = ["make", "-s", f"SATZPRO={t.satzpro}", f"SATZPRO_PDF={t.pdf}", "R.pdf"]
        r = run(make, cwd=route)
        made = os.path.join(route, "R.pdf")
        check(r.returncode == 0 and os.path.exists(made) and
              len(mutool_outline(made)) == 9 + 2,  # the last copy, contents, index
              f"make R.pdf: exit {r.returncode}, {r.stdout!r} {r.stderr!r}")
        r = run(make[:1] + make[2:], cwd=route)
        check(r.stdout == b"make: 'R.pdf' is up to date.\n", f"make R.pdf again: {r.stdout!r}")
    else:
        print("make or the README not found: the Makefile rules are not checked")

    r = run([t.pdf, "--outline=-", two])
    check(r.returncode == 1 and r.stderr.startswith(
        b"satzpro-pdf: --outline needs a file name ('-' is none)\n"),
        f"--outline=-: exit {r.returncode}, {r.stderr!r}")


# ---------------------------------------------------------------------------
# memory

def peak_rss(cmd, stdin):
    """Runs cmd and returns its exit code and its peak resident set in bytes."""
    proc = subprocess.Popen(cmd, stdin=stdin, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    return proc.returncode, usage.ru_maxrss * 1024


def group_memory(t):
    """A list of 40 MiB (above 32 MiB, where a doubling buffer copies what it
    holds), read from its file and from a pipe: the program's peak is the
    list plus what it needs without one (about 8 MiB with the font and
    cairo), never a second copy of the list."""
    row = b"Zeile Ozturk Strasse Grosse Ubung aussere Mass Arger Liste Seite Rahmen  \r\n"
    page = b"\f" + row * 69
    lst = t.path("LARGE.LST")
    with open(lst, "wb") as f:
        f.write(page * (40 * 2**20 // len(page)))
    size = os.path.getsize(lst)
    bound = size + 24 * 2**20
    with open(lst, "rb") as f:
        code, peak = peak_rss([t.pdf, "-o", "/dev/null", lst], subprocess.DEVNULL)
        check(code == 0 and peak <= bound,
              f"a {size}-byte list file: exit {code}, peak {peak} bytes, more than {bound}")
        cat = subprocess.Popen(["cat"], stdin=f, stdout=subprocess.PIPE)
        code, peak = peak_rss([t.pdf, "-"], cat.stdout)
        cat.stdout.close()
        cat.wait()
        check(code == 0 and peak <= bound,
              f"a {size}-byte list from a pipe: exit {code}, peak {peak} bytes, more than {bound}")


GROUPS = {
    "pages": group_pages,
    "text": group_text,
    "fonts": group_fonts,
    "glyphs": group_glyphs,
    "errors": group_errors,
    "fontconfig": group_fontconfig,
    "memory": group_memory,
    "outline": group_outline,
    "metadata": group_metadata,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pdf", required=True)
    parser.add_argument("--satzpro", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("group", choices=sorted(GROUPS))
    args = parser.parse_args()
    missing = [tool for tool in NEEDS[args.group] if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not found "
              "(apt-get install poppler-utils mupdf-tools)")
        return SKIP
    work = tempfile.mkdtemp(prefix="satzpro-pdf-test.")
    try:
        GROUPS[args.group](Tools(args, work))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"{args.group}: all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
