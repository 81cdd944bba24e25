// Keyword collection: explicit keywords and keywords marked in text lines,
// recorded with the page being composed.
#include <cstdint>
#include <cstring>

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

// Hash of a 40-character keyword: its five 8-byte words mixed.
std::size_t keyword_hash(const text_field<40>& k) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 5; ++i) {
    h ^= word_at(k.data(), i);
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 29;
  }
  return static_cast<std::size_t>(h);
}

bool same_keyword(const text_field<40>& a, const text_field<40>& b) {
  std::uint64_t diff = 0;
  for (int i = 0; i < 5; ++i) diff |= word_at(a.data(), i) ^ word_at(b.data(), i);
  return diff == 0;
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

}  // namespace

// Records keyword_entry with the page being composed: a new entry at the end
// of the table, or the page added to the entry of that keyword. The entry is
// found through the lookup, so a full table costs no more than an empty one.
void register_keyword(program_state& s) {
  index_record& x = s.index;
  if (s.commands.index_wanted == 'N') return;
  text_field<40>& k = x.keyword_entry;
  for (int high = 40; high >= 2; high -= 2) {
    if (k.at(high) != ' ' || k.at(high - 1) != ' ') break;
    k.at(high) = '.';
  }
  if (x.index_used == 350) return;
  std::array<char, 4> ref;
  page_ref_of(s.page.next_page_number, ref);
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
  x.mark_state = ' ';
  x.mark_buffer.clear();
  int position = 1;
  // Columns after line_length are blank: the scans stop there.
  const int used = s.input.line_length < 254 ? s.input.line_length : 254;
  // A line without the marker character changes nothing but mark_prev_char;
  // the reader notes whether the line can hold it.
  const bool noted_none =
      marker != ' ' && marker == s.input.noted_marker && (s.input.line_notes & 2U) == 0;
  const bool any_marker =
      marker == ' '
          ? used < 254 || std::memchr(l.data(), marker, 254) != nullptr
          : !noted_none && std::memchr(l.data(), marker, static_cast<std::size_t>(used)) != nullptr;
  if (!any_marker) {
    x.mark_prev_char = l.at(254);
    return;
  }
  auto finish = [&] {
    x.keyword_entry = x.mark_buffer;
    register_keyword(s);
    x.mark_buffer.clear();
    position = 1;
  };
  // One blank after the last used column still counts (it can close a
  // keyword of 40 characters); further blanks change nothing.
  const int last = marker == ' ' ? 254 : (used < 254 ? used + 1 : 254);
  for (int c = 1; c <= last; ++c) {
    if (x.mark_state == ' ') {
      // Outside a keyword only a marker changes anything: go straight to the
      // next one (the character passed last is then the one before it).
      const void* next =
          std::memchr(l.data() + (c - 1), marker, static_cast<std::size_t>(last - c + 1));
      if (next == nullptr) {
        x.mark_prev_char = l.at(last);
        break;
      }
      c = static_cast<int>(static_cast<const char*>(next) - l.data()) + 1;
    }
    const char ch = l.at(c);
    if (ch == marker && x.mark_state == ' ') {
      x.mark_state = 'A';
      l.at(c) = ' ';
    } else if (ch == marker) {
      x.mark_state = ' ';
      l.at(c) = ' ';
      finish();
    } else if (x.mark_state == 'A') {
      if (ch == ' ' && x.mark_prev_char == ' ') {
        // leading blanks dropped, runs of blanks shrink to one
      } else if (position <= 40) {
        x.mark_buffer.at(position++) = ch;
      } else {
        x.mark_state = ' ';
        finish();
      }
    }
    x.mark_prev_char = l.at(c);
  }
  if (last < 254) x.mark_prev_char = ' ';
}

}  // namespace satzpro::index
