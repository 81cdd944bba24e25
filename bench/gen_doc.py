#!/usr/bin/env python3
"""Seeded generator of bench documents in German prose.

The words follow the word lengths of ordinary German running text (mean
6.8 letters, one word in five of three letters, compounds of twenty letters
and more) and its letters, umlauts and the sharp s included: frequent short
words (der, die, und, für, über ...) by their own frequency, the other
words built from German syllables and joined into compounds, nouns
capitalised. Sentences end in a full stop, question or exclamation mark
and hold commas. The text is cut into source lines of 50 to 100 characters
with CR LF line ends; every paragraph (3 to 10 lines) ends in "..EZ=1".

The document is written in code page 437. Beside it the generator can
write
  --utf8 FILE  the same document in UTF-8 (the rich profile's included
               file gets a UTF-8 twin too, named after FILE);
  --text FILE  the prose alone in ISO 8859-1 with LF line ends and an empty
               line between paragraphs, for formatters that take plain text;
  --stats      the mean word length and the share of the letters on
               standard error.

Profiles:
  plain  a running head of two rows (title and page number, then an empty
         row); default page layout; prose only.
  rich   every header and footer field (&DATUM-D, &DATUM-E, &S1, &S2,
         &IN0, &IT0, &IN1, &IT1), headings of three levels (chapters start
         a new page), a marked keyword on 40 % of the text lines (two on
         some) out of 300, a few "..SWE=" entries, counter codes (&VAR1,
         &RFV1, &VAR2), keyword index and table of contents, and an included
         file of a few paragraphs every 300 paragraphs (written beside the
         document, same name with the extension ".INC").

The same seed, size and profile give the same bytes.
"""

import argparse
import array
import bisect
import itertools
import os
import random
import sys

# Frequent words of German running text with their share per 10,000 words
# (rounded figures of large newspaper and book corpora).
FREQUENT = [
    ("der", 310), ("die", 300), ("und", 250), ("in", 160), ("den", 105),
    ("von", 90), ("zu", 85), ("das", 85), ("mit", 80), ("sich", 70),
    ("des", 70), ("auf", 65), ("für", 60), ("ist", 60), ("im", 55),
    ("dem", 55), ("nicht", 55), ("ein", 50), ("eine", 45), ("als", 45),
    ("auch", 42), ("es", 40), ("an", 40), ("werden", 35), ("aus", 35),
    ("er", 35), ("hat", 32), ("dass", 30), ("sie", 30), ("nach", 30),
    ("wird", 30), ("bei", 28), ("einer", 26), ("um", 25), ("am", 25),
    ("sind", 24), ("noch", 22), ("wie", 22), ("einem", 21), ("über", 21),
    ("einen", 20), ("so", 20), ("zum", 20), ("war", 19), ("haben", 19),
    ("nur", 18), ("oder", 18), ("aber", 17), ("vor", 17), ("zur", 17),
    ("bis", 16), ("mehr", 15), ("durch", 15), ("man", 15), ("sein", 14),
    ("wurde", 14), ("sei", 12), ("kann", 12), ("gegen", 12), ("vom", 12),
    ("können", 11), ("schon", 11), ("wenn", 11), ("habe", 10),
    ("seine", 10), ("ihre", 10), ("dann", 10), ("unter", 10), ("wir", 10),
    ("soll", 9), ("ich", 9), ("eines", 9), ("jetzt", 8), ("zwei", 8),
    ("bereits", 8), ("immer", 8), ("müssen", 7), ("hatte", 7),
    ("während", 7), ("große", 6), ("weiß", 4), ("heißt", 4), ("muß", 1),
    ("fünf", 4), ("würde", 6), ("da", 8), ("sehr", 7), ("hier", 7),
    ("ob", 5), ("wo", 4), ("ja", 4), ("was", 9), ("wieder", 7),
    ("also", 6), ("zwischen", 6), ("ohne", 6), ("seit", 6), ("sowie", 5),
    ("etwa", 5), ("viele", 5), ("dieser", 6), ("diese", 7), ("dieses", 4),
    ("damit", 5), ("denn", 5), ("doch", 6), ("nun", 5), ("allem", 3),
    ("alle", 6), ("ihr", 5), ("ihm", 4), ("ihn", 4), ("uns", 4),
    ("mich", 3), ("dort", 4), ("beim", 4), ("daß", 2), ("groß", 3),
]

# Length of the other words (letters): share per 1,000 words.
CONTENT_LENGTH = {
    3: 15, 4: 50, 5: 88, 6: 112, 7: 118, 8: 113, 9: 100, 10: 86, 11: 70,
    12: 56, 13: 44, 14: 34, 15: 26, 16: 19, 17: 14, 18: 10, 19: 7, 20: 5,
    21: 4, 22: 3, 23: 2, 24: 1, 25: 1, 26: 1,
}
# Share of the other words among all words, against the frequent words
# (per 10,000).
CONTENT_SHARE = 5070

ONSETS = [("", 30), ("b", 5), ("d", 8), ("f", 5), ("g", 9), ("h", 7),
          ("k", 4), ("l", 8), ("m", 8), ("n", 7), ("r", 6), ("s", 9),
          ("t", 7), ("w", 12), ("z", 4), ("v", 3), ("j", 2), ("p", 2),
          ("br", 2), ("dr", 1), ("fr", 2), ("gr", 2), ("kr", 1), ("pr", 1),
          ("tr", 2), ("bl", 1), ("fl", 1), ("gl", 1), ("kl", 1), ("pl", 1),
          ("sch", 4), ("schl", 1), ("schr", 1), ("schw", 1), ("st", 4),
          ("sp", 2), ("str", 1), ("zw", 1), ("pf", 1), ("ch", 1),
          ("qu", 0.3), ("y", 0.2), ("x", 0.2)]
VOWELS = [("e", 46), ("i", 14), ("a", 19), ("u", 9), ("o", 11), ("ei", 8),
          ("ie", 6), ("au", 4), ("eu", 1.5), ("ä", 3.5), ("ö", 1.8),
          ("ü", 3.0), ("äu", 0.5), ("ee", 0.5), ("aa", 0.3), ("oo", 0.2)]
CODAS = [("", 12), ("n", 22), ("r", 12), ("s", 7), ("t", 9), ("l", 5),
         ("m", 4), ("ch", 6), ("ck", 1), ("ng", 3), ("nd", 4), ("nt", 2),
         ("rt", 2), ("st", 3), ("ss", 1.2), ("tz", 1), ("ft", 1), ("lt", 1.5),
         ("rn", 1), ("rk", 0.5), ("cht", 3), ("ß", 1.4), ("ßt", 0.4),
         ("h", 1), ("hr", 0.6), ("hl", 0.5), ("d", 2), ("g", 2), ("k", 0.5),
         ("f", 0.7), ("b", 0.3), ("z", 0.5), ("nz", 0.5), ("rz", 0.3)]
SUFFIXES = [("", 40), ("en", 14), ("er", 9), ("e", 9), ("ung", 5),
            ("heit", 1.5), ("keit", 1.5), ("lich", 2.5), ("isch", 1.5),
            ("ig", 1.5), ("chen", 0.7), ("schaft", 0.7), ("es", 3),
            ("em", 1.5), ("ten", 2), ("te", 2), ("nis", 0.5), ("ens", 1)]

NOUN_SHARE = 0.5  # of the other words; they are written capitalised
# What follows a word, per 1,000 words.
PUNCTUATION = [("", 866), (",", 70), (".", 55), ("?", 3), ("!", 2), (":", 3), (";", 1)]

LATIN1_TO_CP437 = bytes.maketrans("äöüÄÖÜß".encode("latin-1"), "äöüÄÖÜß".encode("cp437"))


def encode_cp437(text):
    return text.encode("latin-1").translate(LATIN1_TO_CP437)


class weighted:
    def __init__(self, pairs):
        self.items = [p[0] for p in pairs]
        self.cum = list(itertools.accumulate(p[1] for p in pairs))

    def pick(self, rng):
        return self.items[bisect.bisect_right(self.cum, rng.random() * self.cum[-1])]

    def picks(self, rng, k):
        return rng.choices(self.items, cum_weights=self.cum, k=k)


ONSET, VOWEL, CODA, SUFFIX = (weighted(x) for x in (ONSETS, VOWELS, CODAS, SUFFIXES))


def syllable_word(rng, length):
    """A word of exactly `length` letters from German syllables; longer
    ones are compounds of shorter stems."""
    if length >= 14 and rng.random() < 0.8:
        first = rng.randint(5, length - 5)
        joint = "s" if rng.random() < 0.25 and first < length - 5 else ""
        return (syllable_word(rng, first) + joint
                + syllable_word(rng, length - first - len(joint)))
    for _ in range(1000):
        w = ""
        while len(w) < length:
            w += ONSET.pick(rng) + VOWEL.pick(rng) + CODA.pick(rng)
            if len(w) < length and rng.random() < 0.35:
                w += SUFFIX.pick(rng)
        if len(w) == length:
            return w
        # Keep the near misses by cutting after a vowel or a consonant
        # that may end a German word.
        cut = w[:length]
        if cut[-1] in "aeinrstlmhgdkuo":
            return cut
    return w[:length]


class prose:
    """A seeded stream of words and of source lines made of them."""

    TABLE_BITS = 20  # words are drawn through a table of 2^20 slots

    def __init__(self, rng):
        self.rng = rng
        vocab_rng = random.Random(rng.random())
        frequent = sum(f for _, f in FREQUENT)
        content = sum(CONTENT_LENGTH.values())
        share = CONTENT_SHARE / (CONTENT_SHARE + frequent)
        words = [w for w, _ in FREQUENT]
        weights = [(1 - share) * f / frequent for _, f in FREQUENT]
        for length, n in CONTENT_LENGTH.items():
            bucket = set()
            while len(bucket) < 40 + n * 4:
                w = syllable_word(vocab_rng, length)
                if vocab_rng.random() < NOUN_SHARE:
                    w = w.capitalize()
                bucket.add(w)
            # Within a length, a few words are much more frequent.
            ranks = [1 / (r + 10) for r in range(len(bucket))]
            total = sum(ranks)
            words += sorted(bucket)
            weights += [share * n / content * r / total for r in ranks]
        # Every word with every mark that may follow it, in slots of the
        # table by their share.
        mark_total = sum(f for _, f in PUNCTUATION)
        slots = 1 << self.TABLE_BITS
        table = []
        for w, weight in zip(words, weights):
            for m, f in PUNCTUATION:
                table += [w + m] * round(weight * f / mark_total * slots)
        table += table[:slots - len(table)]
        self.table = table[:slots]
        self.words = []
        self.ends = [0]  # ends[i]: characters of words[:i], one blank each
        self.next = 0    # first word of the next line
        self.capital = True

    def _refill(self):
        rng = self.rng
        n = 1 << 15
        mask = (1 << self.TABLE_BITS) - 1
        table = self.table
        draws = array.array("I", rng.randbytes(4 * n))
        if sys.byteorder != "little":
            draws.byteswap()
        new = [table[d & mask] for d in draws]
        # A sentence begins with a capital letter.
        starts = [i + 1 for i, w in enumerate(new) if w[-1] in ".?!"]
        if self.capital:
            starts.insert(0, 0)
        for i in starts:
            if i < n:
                new[i] = new[i][0].upper() + new[i][1:]
        self.capital = new[-1][-1] in ".?!"
        words = self.words[self.next:] + new
        self.words = words
        self.ends = [0] + list(itertools.accumulate(len(w) + 1 for w in words))
        self.next = 0

    def line(self, extra=()):
        """Words up to a length of 50 and then as long as they fit into
        a target of 50 to 100 characters; `extra` goes in at random places."""
        rng = self.rng
        if len(self.words) - self.next < 200:
            self._refill()
        target = 50 + int(rng.random() * 51)
        ends = self.ends
        a = self.next
        base = ends[a] - (sum(len(p) + 1 for p in extra) if extra else 0)
        # All words that begin before 50 characters, and all that end
        # (without their blank) by the target.
        short = bisect.bisect_left(ends, base + 50, a)
        fits = bisect.bisect_right(ends, base + target + 1, a) - 1
        end = max(short, fits, a + 1)
        parts = self.words[a:end]
        self.next = end
        for item in extra:
            parts.insert(int(rng.random() * (len(parts) + 1)), item)
        return " ".join(parts)


def plain_format_phase(copies):
    head = ["..AK=%d" % copies] if copies > 1 else []
    return head + [
        "..FKA",
        "Handbuch der Textverarbeitung" + " " * 32 + "Seite &S1",
        "",
        "..FKE",
    ]


def rich_format_phase(copies):
    head = ["..AK=%d" % copies] if copies > 1 else []
    return head + [
        "..FTZ=060",
        "..SI=0",
        "..SWA=Stichwortverzeichnis",
        "..IVA=Inhaltsverzeichnis",
        "..FKA",
        "Handbuch der Textverarbeitung      Stand &DATUM-D        Seite &S1",
        "Kapitel &IN0   &IT0",
        "Abschnitt &IN1   &IT1",
        "",
        "..FKE",
        "..FFA",
        "",
        "gedruckt am &DATUM-E                            weiter auf Seite &S2",
        "..FFE",
    ]


def keyword_pool(seed):
    rng = random.Random(seed + 1)
    pool = set()
    while len(pool) < 300:
        w = syllable_word(rng, rng.randint(5, 14)).capitalize()
        if rng.random() < 0.2:
            w += " " + syllable_word(rng, rng.randint(3, 9))
        pool.add(w)
    return sorted(pool)


def paragraphs(profile, seed, include=None):
    """Yields paragraphs: lists of (document line, text line or None)."""
    rng = random.Random(seed)
    p = prose(rng)
    rich = profile == "rich"
    keywords = keyword_pool(seed) if rich else []
    lines = 0
    headings = 0
    count = 0
    while True:
        count += 1
        para = []
        if rich and include and count % 300 == 0:
            para.append(("..ED=" + include, None))
        if rich and lines >= 40:
            lines = 0
            headings += 1
            level = 0 if headings % 12 == 1 else (1 if headings % 4 == 1 else 2)
            title = p.line()[:rng.randint(20, 50)].rstrip(" ,.;:!?")
            para.append(("..I%d%s" % (level, title), None))
        code = None
        if rich and rng.random() < 0.25:
            code = rng.choice(["&VAR1", "&VAR1", "&RFV1", "&VAR2"])
        n = rng.randint(3, 10)
        for i in range(n):
            extra = []
            if rich:
                if rng.random() < 0.40:
                    extra.append("_%s_" % rng.choice(keywords))
                    if rng.random() < 0.25:
                        extra.append("_%s_" % rng.choice(keywords))
                if code and i == 0:
                    extra.insert(0, code)
            text = p.line(extra)
            para.append((text, text))
            lines += 1
        if rich and rng.random() < 0.02:
            para.append(("..SWE=" + rng.choice(keywords), None))
        para.append(("..EZ=1", ""))
        yield para


def included_file(seed):
    rng = random.Random(seed + 2)
    p = prose(rng)
    out = []
    for _ in range(4):
        out += [p.line() for _ in range(rng.randint(3, 8))]
        out.append("..EZ=1")
    return out


class stats:
    def __init__(self):
        self.words = 0
        self.letters = 0
        self.counts = {}

    def add(self, text):
        for token in text.split():
            letters = [ch for ch in token.lower() if ch.isalpha()]
            if letters:
                self.words += 1
                self.letters += len(letters)
                for ch in letters:
                    self.counts[ch] = self.counts.get(ch, 0) + 1

    def report(self, out):
        out.write("words %d, mean word length %.2f letters\n" % (
            self.words, self.letters / max(1, self.words)))
        shares = sorted(self.counts.items(), key=lambda kv: -kv[1])
        out.write("letters (%%): %s\n" % " ".join(
            "%s %.2f" % (ch, 100 * n / self.letters) for ch, n in shares))


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--profile", choices=["plain", "rich"], default="plain")
    ap.add_argument("--mb", type=float, required=True, help="document size in MB (10^6 bytes)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--copies", type=int, default=1, help="begin with ..AK= and this count")
    ap.add_argument("--out", required=True, help="document file (code page 437, CR LF lines)")
    ap.add_argument("--utf8", help="also write the document in UTF-8 here")
    ap.add_argument("--text", help="also write the prose as plain ISO 8859-1 text here")
    ap.add_argument("--stats", action="store_true", help="print word and letter statistics")
    a = ap.parse_args()
    size = int(a.mb * 1_000_000)

    def stem(path):
        return os.path.splitext(os.path.basename(path))[0] + ".INC"

    include = stem(a.out) if a.profile == "rich" else None
    twin_include = stem(a.utf8) if a.utf8 else None
    doc = open(a.out, "wb")
    twin = open(a.utf8, "wb") if a.utf8 else None
    text = open(a.text, "wb") if a.text else None
    st = stats() if a.stats else None

    def write(lines, plain):
        if lines:
            block = "\r\n".join(lines) + "\r\n"
            doc.write(encode_cp437(block))
            if twin:
                if include:
                    block = block.replace("..ED=" + include, "..ED=" + twin_include)
                twin.write(block.encode("utf-8"))
        if text and plain:
            text.write(("\n".join(plain) + "\n").encode("latin-1"))
        if st:
            for line in plain:
                st.add(line)

    head = (plain_format_phase if a.profile == "plain" else rich_format_phase)(a.copies)
    write(head, [])
    written = sum(len(h) + 2 for h in head)
    pending, pending_text = [], []
    for para in paragraphs(a.profile, a.seed, include):
        for d, t in para:
            pending.append(d)
            written += len(d) + 2
            if t is not None:
                pending_text.append(t)
        if written >= size:
            break
        if len(pending) > 4000:
            write(pending, pending_text)
            pending, pending_text = [], []
    write(pending, pending_text)
    doc.close()
    if twin:
        twin.close()
    if text:
        text.close()
    if include:
        body = "\r\n".join(included_file(a.seed)) + "\r\n"
        with open(os.path.join(os.path.dirname(a.out), include), "wb") as f:
            f.write(encode_cp437(body))
        if a.utf8:
            with open(os.path.join(os.path.dirname(a.utf8), stem(a.utf8)), "wb") as f:
                f.write(body.encode("utf-8"))
    if st:
        st.report(sys.stderr)


if __name__ == "__main__":
    main()
