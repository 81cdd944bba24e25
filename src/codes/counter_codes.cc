// "&VAR"d and "&RFV"d in text lines: ten five-digit counters, the value
// written over the five columns of the code.
#include <cstring>

#include "codes/codes.h"
#include "codes/next_ampersand.h"

namespace satzpro::codes {

void resolve_counter_codes(program_state& s) {
  line& l = s.input.line_buffer;
  const int width = s.page.width_in_use;
  // Only lines holding an ampersand within the scanned columns can change.
  const int scan_to = width - 5;
  if (scan_to < 1) return;
  // The reader saw no ampersand on this line.
  if ((s.input.line_notes & 1U) == 0) return;
  // No ampersand lies after line_length.
  const int used = scan_to < s.input.line_length ? scan_to : s.input.line_length;
  if (std::memchr(l.data(), '&', static_cast<std::size_t>(used)) == nullptr) return;
  // The values written may hold any character the keyword marker can be.
  s.input.line_notes |= 2U;
  auto is_digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  int c = 1;
  while (width - c >= 5) {
    // Straight to the next ampersand of the columns still to scan.
    c = next_ampersand(l, c, width - 5);
    if (c == 0) break;
    const int start = c;
    ++c;
    bool increment = false;
    if (l.at(c) == 'V') {
      ++c;
      if (l.at(c) != 'A') continue;
      ++c;
      if (l.at(c) != 'R') continue;
      ++c;
      if (!is_digit(l.at(c))) continue;
      increment = true;
    } else if (l.at(c) == 'R') {
      ++c;
      if (l.at(c) != 'F') continue;
      ++c;
      if (l.at(c) != 'V') continue;
      ++c;
      if (!is_digit(l.at(c))) continue;
    } else {
      continue;
    }
    counter<5>& value = s.references.text_counters[static_cast<std::size_t>(l.at(c) - '0')];
    if (increment) ++value;
    edit_zero_suppressed(l.data() + (start - 1), 5, value);
  }
}

}  // namespace satzpro::codes
