// Keyword collection: explicit keywords and keywords marked in text lines,
// recorded with the page being composed.
#include <cstring>
#include <string>

#include "index/index.h"

namespace satzpro::index {

namespace {

void page_ref_of(int page, std::array<char, 4>& ref) { edit_zero_suppressed(ref.data(), 4, page); }

}  // namespace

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
  std::string key(k.data(), 40);
  auto it = x.lookup.find(key);
  if (it == x.lookup.end()) {
    index_entry& e = x.keyword_index[static_cast<std::size_t>(x.index_used)];
    e.keyword = k;
    e.ref_count = 1;
    for (auto& r : e.page_refs) r.fill(' ');
    e.page_refs[0] = ref;
    x.lookup.emplace(std::move(key), x.index_used);
    ++x.index_used;
    return;
  }
  index_entry& e = x.keyword_index[static_cast<std::size_t>(it->second)];
  for (auto& slot : e.page_refs) {
    if (slot == ref) return;
    if (slot[0] == ' ' && slot[1] == ' ' && slot[2] == ' ' && slot[3] == ' ') {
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
  // A line without the marker character changes nothing but mark_prev_char.
  const bool any_marker =
      marker == ' ' ? used < 254 || std::memchr(l.data(), marker, 254) != nullptr
                    : std::memchr(l.data(), marker, static_cast<std::size_t>(used)) != nullptr;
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
