// Keyword collection: explicit keywords and keywords marked in text lines,
// recorded with the page being composed.
#include <bit>
#include <cstdint>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "index/index.h"

namespace satzpro::index {

namespace {

void page_ref_of(int page, std::array<char, 4>& ref) {
  edit_zero_suppressed(ref.data(), 4, page);
}

std::uint64_t word_at(const char* p, int i) {
  std::uint64_t w;
  std::memcpy(&w, p + 8 * i, 8);
  return w;
}

// Hash of a 40-character keyword from its five 8-byte words. Written out
// word by word: the optimiser leaves a loop of five as a loop.
std::size_t keyword_hash(const text_field<40>& k) {
  const char* p = k.data();
  std::uint64_t h = word_at(p, 0) + word_at(p, 1) * 0x9E3779B97F4A7C15ULL +
                    word_at(p, 2) * 0xC2B2AE3D27D4EB4FULL + word_at(p, 3) * 0x165667B19E3779F9ULL +
                    word_at(p, 4) * 0xFF51AFD7ED558CCDULL;
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

bool same_keyword(const text_field<40>& a, const text_field<40>& b) {
  const char* p = a.data();
  const char* q = b.data();
  return ((word_at(p, 0) ^ word_at(q, 0)) | (word_at(p, 1) ^ word_at(q, 1)) |
          (word_at(p, 2) ^ word_at(q, 2)) | (word_at(p, 3) ^ word_at(q, 3)) |
          (word_at(p, 4) ^ word_at(q, 4))) == 0;
}

// The lookup slot that holds keyword k, or the free slot where it belongs.
std::size_t lookup_slot(const index_record& x, const text_field<40>& k) {
  const std::size_t mask = x.lookup.slot.size() - 1;
  std::size_t i = keyword_hash(k) & mask;
  for (;;) {
    const int entry = x.lookup.slot[i];
    if (entry == 0 || same_keyword(x.keyword_index[static_cast<std::size_t>(entry - 1)].keyword, k))
      return i;
    i = (i + 1) & mask;
  }
}

std::uint32_t ref_bits(const std::array<char, 4>& ref) {
  std::uint32_t r;
  std::memcpy(&r, ref.data(), 4);
  return r;
}

// Every pair of blank columns at the end of the keyword, counted from column
// 40 down, gets a '.' in its even column: the even columns from the last
// character + 2 on. Those columns are blanks, so a copy of the blank-dot
// pattern over them does it.
void mark_blank_tail(text_field<40>& k) {
  static constexpr char pattern[41] = " . . . . . . . . . . . . . . . . . . . .";
  const std::uint64_t used = ~scan::blank_bits<40>(k.data()) & ((1ULL << 40) - 1);
  const int last = used != 0 ? 64 - std::countl_zero(used) : 0;  // last non-blank column
  if (last <= 38)
    copy_bytes(k.data() + last + 1, pattern + last + 1, static_cast<std::size_t>(39 - last));
}

// Whether two blanks follow each other among the n bytes (n <= 40) at p,
// from one mask of 48 bytes: those at p when they may all be read, else a
// copy of the n bytes.
bool has_double_blank(const char* p, int n, bool may_read_48) {
  char copy[48];
  if (!may_read_48) {
    blank_fixed<48>(copy);
    std::memcpy(copy, p, static_cast<std::size_t>(n));
    p = copy;
  }
  const std::uint64_t blanks = scan::blank_bits<48>(p);
  const std::uint64_t pairs = blanks & (blanks >> 1);  // bit i: bytes i and i + 1
  return n >= 2 && (pairs & ((1ULL << (n - 1)) - 1)) != 0;
}

}  // namespace

// Records keyword_entry with the page being composed: a new entry at the end
// of the table, or the page added to the entry of that keyword. The entry is
// found through the lookup, so a full table costs no more than an empty one.
void register_keyword(program_state& s) {
  index_record& x = s.index;
  if (s.commands.index_wanted == wanted::no) return;
  text_field<40>& k = x.keyword_entry;
  mark_blank_tail(k);
  if (x.index_used == 350) return;
  // The reference text is edited once per page.
  const int page = s.page.next_page_number;
  if (page != x.ref_page) {
    page_ref_of(page, x.ref_text);
    x.ref_page = page;
  }
  const std::array<char, 4> ref = x.ref_text;
  const std::size_t where = lookup_slot(x, k);
  const int found = x.lookup.slot[where];
  if (found == 0) {
    index_entry& e = x.keyword_index[static_cast<std::size_t>(x.index_used)];
    e.keyword = k;
    e.ref_count = 1;
    for (auto& r : e.page_refs) r.fill(' ');
    e.page_refs[0] = ref;
    ++x.index_used;
    x.lookup.slot[where] = static_cast<std::int16_t>(x.index_used);
    return;
  }
  index_entry& e = x.keyword_index[static_cast<std::size_t>(found - 1)];
  // All 50 slots in use: the page is either among them or dropped.
  if (e.ref_count >= static_cast<int>(e.page_refs.size())) return;
  const std::uint32_t wanted = ref_bits(ref);
  // The slots in use come first, the page recorded last at the end of them:
  // the usual repeat of a keyword on the same page stops here.
  if (e.ref_count > 0 && ref_bits(e.page_refs[static_cast<std::size_t>(e.ref_count - 1)]) == wanted)
    return;
  constexpr std::uint32_t free_slot = 0x20202020U;
  for (auto& slot : e.page_refs) {
    const std::uint32_t have = ref_bits(slot);
    if (have == wanted) return;
    if (have == free_slot) {
      slot = ref;
      ++e.ref_count;
      return;
    }
  }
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
  // Bit c - 1 set where column c (1..last) holds the marker. Only markers
  // are changed (to blanks) on the way, each after the scan has passed it.
  scan::blank_mask markers;
  scan::mask_line_byte(l.data(), last, marker, markers);
  if (marker != ' ' && (markers.w[0] | markers.w[1] | markers.w[2] | markers.w[3]) == 0) {
    x.mark_prev_char = l.at(254);
    return;
  }
  auto finish = [&] {
    x.keyword_entry = x.mark_buffer;
    register_keyword(s);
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
      l.at(c) = ' ';
      // A keyword closed by the next marker within 40 characters, with no
      // leading and no doubled blank, is taken in one piece.
      const char* text = l.data() + c;               // column c + 1
      const int close = scan::next_set(markers, c);  // a position
      if (close < last && close - c <= 40) {
        const int n = close - c;
        if (n == 0 || (text[0] != ' ' && !has_double_blank(text, n, c + 48 <= line_width))) {
          copy_bytes(x.mark_buffer.data(), text, static_cast<std::size_t>(n));
          c += n + 1;  // the closing marker
          x.mark_state = marking::outside;
          l.at(c) = ' ';
          finish();
          x.mark_prev_char = ' ';
          continue;
        }
      }
    } else if (ch == marker) {
      x.mark_state = marking::outside;
      l.at(c) = ' ';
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
    x.mark_prev_char = l.at(c);
  }
  if (last < 254) x.mark_prev_char = ' ';
}

}  // namespace satzpro::index
