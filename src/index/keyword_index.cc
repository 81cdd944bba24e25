// Keyword collection: explicit keywords and keywords marked in text lines,
// recorded with the page being composed.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "index/index.h"

namespace satzpro::index {

namespace {

// Eight bytes at p with the byte at p lowest, and back.
std::uint64_t word_at(const char* p) {
  return scan::load8(p);
}
void put_word(char* p, std::uint64_t w) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  std::memcpy(p, &w, 8);
}

// A keyword of 40 columns with its dot leaders, as five 8-byte words (column
// 1 in the lowest byte of the first): built, hashed and compared in
// registers, and stored only when it makes a new entry.
struct keyword_words {
  std::uint64_t w[5];
};

// 48 bytes of all ones, then 48 zero bytes: the eight bytes from
// ones_then_zeros + 48 - n + 8 * i mark the bytes of word i below byte n of
// the keyword (n 0..41), one load without a branch or a clamp.
constexpr std::array<unsigned char, 96> ones_then_zeros = [] {
  std::array<unsigned char, 96> t{};
  for (int i = 0; i < 48; ++i) t[static_cast<std::size_t>(i)] = 0xFF;
  return t;
}();

std::uint64_t bytes_below(int n, int word) {
  return word_at(reinterpret_cast<const char*>(ones_then_zeros.data()) + 48 - n + 8 * word);
}

// The keyword whose columns 1..used are those of the 40 bytes at p, all
// later ones blank: every pair of blank columns at its end, counted from
// column 40 down, gets a '.' in its even column, that is every even column
// from used + 2 on.
inline keyword_words keyword_of(const char* p, int used) {
  constexpr std::uint64_t blanks = 0x2020202020202020ULL;
  constexpr std::uint64_t leaders = 0x2E202E202E202E20ULL;  // " . . . ."
  keyword_words k;
  for (int i = 0; i < 5; ++i) {
    const std::uint64_t text = bytes_below(used, i);
    const std::uint64_t dots = ~bytes_below(used + 1, i);
    k.w[i] = (word_at(p + 8 * i) & text) | (blanks & ~text & ~dots) | (leaders & dots);
  }
  return k;
}

// The keyword of a blank-padded field of 40 columns.
keyword_words keyword_of(const text_field<40>& field) {
  const std::uint64_t used = ~scan::blank_bits<40>(field.data()) & ((1ULL << 40) - 1);
  return keyword_of(field.data(), used != 0 ? 64 - std::countl_zero(used) : 0);
}

// Hash of a keyword from its five words. Written out word by word: the
// optimiser leaves a loop of five as a loop.
std::size_t keyword_hash(const keyword_words& k) {
  std::uint64_t h = k.w[0] + k.w[1] * 0x9E3779B97F4A7C15ULL + k.w[2] * 0xC2B2AE3D27D4EB4FULL +
                    k.w[3] * 0x165667B19E3779F9ULL + k.w[4] * 0xFF51AFD7ED558CCDULL;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

bool same_keyword(const text_field<40>& a, const keyword_words& k) {
  const char* p = a.data();
  return ((word_at(p) ^ k.w[0]) | (word_at(p + 8) ^ k.w[1]) | (word_at(p + 16) ^ k.w[2]) |
          (word_at(p + 24) ^ k.w[3]) | (word_at(p + 32) ^ k.w[4])) == 0;
}

// The lookup slot that holds keyword k, or the free slot where it belongs.
std::size_t lookup_slot(index_record& x, const keyword_words& k) {
  const std::size_t mask = x.lookup.slot.size() - 1;
  std::size_t i = keyword_hash(k) & mask;
  for (;;) {
    const int entry = x.lookup.slot[i];
    if (entry == 0 ||
        same_keyword(x.keyword_index.entries[static_cast<std::size_t>(entry - 1)].keyword, k))
      return i;
    i = (i + 1) & mask;
  }
}

// Records keyword k with page `page` (0..999): a new entry at the end of the
// table, or the page added to the entry of that keyword. The entry is found
// through the lookup, so a full table costs no more than an empty one.
void record_keyword(index_record& x, const keyword_words& k, int page) {
  if (x.index_used == 350) return;
  const auto number = static_cast<std::uint16_t>(page);
  const std::size_t where = lookup_slot(x, k);
  const int found = x.lookup.slot[where];
  if (found == 0) {
    const auto at = static_cast<std::size_t>(x.index_used);
    index_entry& e = x.keyword_index.entries[at];
    for (int i = 0; i < 5; ++i) put_word(e.keyword.data() + 8 * i, k.w[i]);
    e.ref_count = 1;
    e.last_page = number;
    x.keyword_index.pages[at][0] = number;
    ++x.index_used;
    x.lookup.slot[where] = static_cast<std::int16_t>(x.index_used);
    return;
  }
  const auto at = static_cast<std::size_t>(found - 1);
  index_entry& e = x.keyword_index.entries[at];
  const int used = e.ref_count;  // at least 1
  // All 50 pages recorded: the page is either among them or dropped.
  if (used >= 50) return;
  // The usual repeat of a keyword on the same page stops here.
  if (e.last_page == number) return;
  index_pages& pages = x.keyword_index.pages[at];
  for (int i = 0; i + 1 < used; ++i)
    if (pages[static_cast<std::size_t>(i)] == number) return;
  pages[static_cast<std::size_t>(used)] = number;
  e.ref_count = static_cast<std::uint16_t>(used + 1);
  e.last_page = number;
}

// Records the keyword of the n bytes (n <= 40) at p, a marked keyword closed
// within the line, when it can be taken in one piece: no leading blank and
// no two blanks in a row (those the collection drops one by one). One mask
// of 48 bytes answers all: those at p when they may all be read, else a copy
// of the n bytes.
bool record_in_one_piece(program_state& s, const char* p, int n, bool may_read_48) {
  char copy[48];
  if (!may_read_48) {
    blank_fixed<48>(copy);
    std::memcpy(copy, p, static_cast<std::size_t>(n));
    p = copy;
  }
  const std::uint64_t within = (1ULL << n) - 1;
  const std::uint64_t blanks = scan::blank_bits<48>(p) & within;
  const std::uint64_t pairs = blanks & (blanks >> 1);  // bit i: bytes i and i + 1
  if ((blanks & 1U) != 0 || pairs != 0) return false;
  if (s.commands.index_wanted == wanted::no) return true;
  const std::uint64_t used = ~blanks & within;
  record_keyword(s.index, keyword_of(p, used != 0 ? 64 - std::countl_zero(used) : 0),
                 s.page.next_page_number);
  return true;
}

// The bits below n (clamped to 0..64).
std::uint64_t bits_below(int n) {
  return n >= 64 ? ~0ULL : n <= 0 ? 0 : (1ULL << n) - 1;
}

// Bit c - 1 set where column c (1..last) of the line holds the marker. A
// line of up to 128 columns, the usual one, takes eight fixed pieces into
// two words, without a loop whose end depends on the line.
void mask_markers(const char* line, int last, char marker, scan::blank_mask& m) {
  if (last > 128) {
    scan::mask_line_byte(line, last, marker, m);
    return;
  }
  const auto piece = [&](int j) {
    return static_cast<std::uint64_t>(scan::byte_bits16(line + 16 * j, marker)) << (16 * (j & 3));
  };
  m.w[0] = (piece(0) | piece(1) | piece(2) | piece(3)) & bits_below(last);
  m.w[1] = (piece(4) | piece(5) | piece(6) | piece(7)) & bits_below(last - 64);
  m.w[2] = m.w[3] = 0;
}

// Position of the lowest set bit of the two words, taken out of them, or -1.
int take_lowest(std::uint64_t& w0, std::uint64_t& w1) {
  if (w0 != 0) {
    const int i = std::countr_zero(w0);
    w0 &= w0 - 1;
    return i;
  }
  if (w1 != 0) {
    const int i = 64 + std::countr_zero(w1);
    w1 &= w1 - 1;
    return i;
  }
  return -1;
}

// The keywords of a line of up to 128 columns whose markers pair up into
// keywords that are all taken in one piece: each opening marker closed by
// the next one within 40 characters, none with a leading or a doubled blank. Each pair is checked
// before any is recorded, so that a line of any other kind returns false with nothing recorded and
// goes the long way; otherwise its markers become blanks.
bool record_marked_pairs(program_state& s, char* line, const scan::blank_mask& markers) {
  std::uint64_t m0 = markers.w[0], m1 = markers.w[1];
  struct marked {
    int open, close;
    int used;
  };
  marked found[8];
  int count = 0;
  for (int open; (open = take_lowest(m0, m1)) >= 0;) {
    const int close = take_lowest(m0, m1);
    const int n = close - open - 1;
    if (close < 0 || n > 40 || count == 8) return false;
    const char* text = line + open + 1;
    const std::uint64_t within = (1ULL << n) - 1;
    const std::uint64_t blanks = scan::blank_bits<48>(text) & within;
    if ((blanks & 1U) != 0 || (blanks & (blanks >> 1)) != 0) return false;
    const std::uint64_t used = ~blanks & within;
    found[count++] = {open, close, used != 0 ? 64 - std::countl_zero(used) : 0};
  }
  keyword_words k[8];
  for (int i = 0; i < count; ++i) k[i] = keyword_of(line + found[i].open + 1, found[i].used);
  for (int i = 0; i < count; ++i) {
    scan::blank_masked_piece(line, markers, found[i].open);
    scan::blank_masked_piece(line, markers, found[i].close);
  }
  if (s.commands.index_wanted != wanted::no)
    for (int i = 0; i < count; ++i) record_keyword(s.index, k[i], s.page.next_page_number);
  return true;
}

}  // namespace

// Records keyword_entry with the page being composed.
void register_keyword(program_state& s) {
  if (s.commands.index_wanted == wanted::no) return;
  record_keyword(s.index, keyword_of(s.index.keyword_entry), s.page.next_page_number);
}

void collect_marked_keywords(program_state& s) {
  index_record& x = s.index;
  line& l = s.input.line_buffer;
  const char marker = s.commands.keyword_marker;
  x.mark_state = marking::outside;
  x.mark_buffer.clear();
  int position = 1;
  // Columns after line_length are blank: the scans stop there.
  const int used = s.input.line_length < 254 ? s.input.line_length : 254;
  // A line without the marker character changes nothing but mark_prev_char;
  // the reader notes whether the line can hold it.
  const bool noted_none =
      marker != ' ' && marker == s.input.noted_marker && (s.input.line_notes & 2U) == 0;
  if (noted_none ||
      (marker == ' ' && used == 254 && std::memchr(l.data(), marker, 254) == nullptr)) {
    x.mark_prev_char = l.at(254);
    return;
  }
  // One blank after the last used column still counts (it can close a
  // keyword of 40 characters); further blanks change nothing.
  const int last = marker == ' ' ? 254 : (used < 254 ? used + 1 : 254);
  // Bit c - 1 set where column c (1..last) holds the marker. The markers
  // become blanks at the end, all in whole pieces of the line; on the way a
  // marker reads as the blank it becomes.
  scan::blank_mask markers;
  mask_markers(l.data(), last, marker, markers);
  if (marker != ' ' && (markers.w[0] | markers.w[1] | markers.w[2] | markers.w[3]) == 0) {
    x.mark_prev_char = l.at(254);
    return;
  }
  // The usual line: short, its keywords in pairs of markers, each taken in
  // one piece.
  if (last <= 128 && record_marked_pairs(s, l.data(), markers)) {
    x.mark_prev_char = ' ';
    return;
  }
  auto finish = [&] {
    if (s.commands.index_wanted == wanted::yes)
      record_keyword(x, keyword_of(x.mark_buffer), s.page.next_page_number);
    x.mark_buffer.clear();
    position = 1;
  };
  for (int c = 1; c <= last; ++c) {
    if (x.mark_state == marking::outside) {
      // Outside a keyword only a marker changes anything: go straight to the
      // next one (the character passed last is then the one before it).
      const int next = scan::next_set(markers, c - 1);
      if (next >= last) {
        x.mark_prev_char = l.at(last);
        break;
      }
      c = next + 1;
    }
    const char ch = l.at(c);
    if (ch == marker && x.mark_state == marking::outside) {
      x.mark_state = marking::inside;
      // A keyword closed by the next marker within 40 characters, with no
      // leading and no doubled blank, is taken in one piece.
      const char* text = l.data() + c;               // column c + 1
      const int close = scan::next_set(markers, c);  // a position
      if (close < last && close - c <= 40) {
        const int n = close - c;
        if (record_in_one_piece(s, text, n, c + 48 <= line_width)) {
          c += n + 1;  // the closing marker
          x.mark_state = marking::outside;
          x.mark_prev_char = ' ';
          continue;
        }
      }
    } else if (ch == marker) {
      x.mark_state = marking::outside;
      finish();
    } else if (x.mark_state == marking::inside) {
      if (ch == ' ' && x.mark_prev_char == ' ') {
        // leading blanks dropped, runs of blanks shrink to one
      } else if (position <= 40) {
        x.mark_buffer.at(position++) = ch;
      } else {
        x.mark_state = marking::outside;
        finish();
      }
    }
    x.mark_prev_char = ch == marker ? ' ' : ch;
  }
  if (last < 254) x.mark_prev_char = ' ';
  if (marker != ' ') scan::blank_masked_line(l.data(), markers, last <= 128);
}

}  // namespace satzpro::index
