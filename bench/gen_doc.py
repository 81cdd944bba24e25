#!/usr/bin/env python3
"""Seeded generator of bench documents.

Writes a document of prose paragraphs made of German-like words (lines of
50 to 100 characters, CR LF line ends, "..EZ=1" or "..NZ" after each
paragraph) and, on request, the same prose as plain text with LF line ends
and a blank line between paragraphs, for the other formatters.

Profiles:
  plain  default settings, prose only.
  rich   a header and a footer using every field (&DATUM-D, &DATUM-E, &S1,
         &S2, &IN0, &IT0), a heading every 40 lines, one or two marked
         keywords on most lines out of a few hundred, counter codes
         (&VAR1, &RFV1), index and table of contents wanted.

The same seed and size give the same bytes.
"""

import argparse
import random

ONSETS = ["b", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t",
          "w", "z", "br", "dr", "fr", "gr", "kr", "pr", "tr", "bl", "fl",
          "gl", "kl", "pl", "schl", "schm", "schn", "schr", "schw", "sch",
          "st", "sp", "str", "spr", "pf", "zw", "ch", "qu", "v"]
VOWELS = ["a", "e", "i", "o", "u", "ei", "au", "ie", "eu", "ae", "oe", "ue",
          "aa", "ee", "oo"]
CODAS = ["", "", "n", "r", "s", "t", "l", "m", "ch", "ck", "ng", "nd", "nt",
         "rt", "st", "ss", "tz", "ft", "lt", "rn", "rk", "mpf", "cht", "lz"]
SUFFIXES = ["", "", "", "en", "er", "ung", "heit", "keit", "lich", "isch",
            "ig", "chen", "schaft", "en", "e", "es", "em"]
SHORT = ["der", "die", "das", "und", "in", "zu", "den", "mit", "von", "ist",
         "im", "auf", "nicht", "ein", "eine", "als", "auch", "es", "an",
         "wird", "aus", "er", "hat", "dass", "sie", "nach", "bei", "um",
         "am", "sind", "noch", "wie", "einem", "ueber", "so", "zum", "oder",
         "aber", "vor", "zur", "bis", "mehr", "durch", "man", "dann"]
PUNCT = [",", ",", ".", ".", ".", ";", ":", "!", "?"]


def make_word(rng):
    n = rng.choice([1, 1, 1, 2, 2, 2, 3])
    w = "".join(rng.choice(ONSETS) + rng.choice(VOWELS) + rng.choice(CODAS)
                for _ in range(n)) + rng.choice(SUFFIXES)
    return w


def vocabulary(rng, size):
    words = set()
    while len(words) < size:
        w = make_word(rng)
        if 2 <= len(w) <= 18:
            words.add(w)
    words = sorted(words)
    out = []
    for w in words:
        # Nouns are capitalised, about a third of the words.
        out.append(w.capitalize() if rng.random() < 0.35 else w)
    return out + SHORT * 8


class prose:
    """Makes lines of 50..100 characters from a seeded word stream."""

    def __init__(self, rng):
        self.rng = rng
        self.words = vocabulary(rng, 6000)
        self.batch = []

    def word(self):
        if not self.batch:
            self.batch = self.rng.choices(self.words, k=4096)
        return self.batch.pop()

    def line(self, extra=()):
        rng = self.rng
        target = rng.randint(50, 100)
        parts = list(extra)
        length = sum(len(p) + 1 for p in parts)
        while True:
            w = self.word()
            if rng.random() < 0.08:
                w += rng.choice(PUNCT)
            if length + len(w) > target and length >= 50:
                break
            if length + len(w) > 100:
                continue
            parts.append(w)
            length += len(w) + 1
        if extra:
            # Put the extra items (keywords, codes) at random places.
            fixed = parts[len(extra):]
            for item in extra:
                fixed.insert(rng.randint(0, len(fixed)), item)
            parts = fixed
        return " ".join(parts)


def rich_format_phase(copies):
    head = []
    if copies > 1:
        head.append("..AK=%d" % copies)
    head += [
        "..FTZ=060",
        "..SWA=Stichwortverzeichnis",
        "..IVA=Inhaltsverzeichnis",
        "..FKA",
        "Handbuch der Formatierung          Stand &DATUM-D          Seite &S1",
        "Kapitel &IN0            &IT0",
        "",
        "..FKE",
        "..FFA",
        "",
        "gedruckt am &DATUM-E                             weiter auf Seite &S2",
        "..FFE",
    ]
    return head


def generate(profile, size, seed, copies):
    """Yields (document lines, plain-text lines) in pieces."""
    rng = random.Random(seed)
    p = prose(rng)
    keywords = []
    if profile == "rich":
        kw_rng = random.Random(seed + 1)
        pool = set()
        while len(pool) < 300:
            w = make_word(kw_rng).capitalize()
            if 4 <= len(w) <= 16:
                if kw_rng.random() < 0.2:
                    w += " " + make_word(kw_rng)
                pool.add(w)
        keywords = sorted(pool)
    doc = []
    txt = []
    written = 0
    if profile == "rich":
        doc += rich_format_phase(copies)
    elif copies > 1:
        doc.append("..AK=%d" % copies)
    written += sum(len(d) + 2 for d in doc)
    line_count = 0
    heading = 0
    while written < size:
        n_lines = rng.randint(3, 10)
        if profile == "rich" and rng.random() < 0.3:
            code = "&VAR1" if rng.random() < 0.7 else "&RFV1"
        else:
            code = None
        for i in range(n_lines):
            extra = []
            if profile == "rich":
                if line_count % 40 == 0:
                    heading += 1
                    level = 0 if heading % 5 == 1 else 1
                    title = p.line()[:rng.randint(20, 50)].rstrip()
                    h = "..I%d %s" % (level, title)
                    doc.append(h)
                    written += len(h) + 2
                if rng.random() < 0.85:
                    extra.append("_%s_" % rng.choice(keywords))
                    if rng.random() < 0.3:
                        extra.append("_%s_" % rng.choice(keywords))
                if code and i == 0:
                    extra.insert(0, code)
            text = p.line(extra)
            doc.append(text)
            txt.append(text)
            written += len(text) + 2
            line_count += 1
        end = "..EZ=1" if rng.random() < 0.5 else "..NZ"
        doc.append(end)
        txt.append("")
        written += len(end) + 2
        if len(doc) > 2000:
            yield doc, txt
            doc, txt = [], []
    yield doc, txt


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--profile", choices=["plain", "rich"], default="plain")
    ap.add_argument("--mb", type=float, required=True, help="document size in MB (10^6 bytes)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--copies", type=int, default=1, help="add ..AK= with this count")
    ap.add_argument("--out", required=True, help="document file (CR LF lines)")
    ap.add_argument("--text", help="also write the prose as plain text here")
    a = ap.parse_args()
    size = int(a.mb * 1_000_000)
    with open(a.out, "wb") as d:
        t = open(a.text, "wb") if a.text else None
        for doc, txt in generate(a.profile, size, a.seed, a.copies):
            if doc:
                d.write(("\r\n".join(doc) + "\r\n").encode("ascii"))
            if t and txt:
                t.write(("\n".join(txt) + "\n").encode("ascii"))
        if t:
            t.close()


if __name__ == "__main__":
    main()
