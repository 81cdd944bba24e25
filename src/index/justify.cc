// Justification: widens the gaps of a full pending line so that its last
// character lands in text_right; the remainder goes to the middle gaps.
#include <cstring>

#include "index/index.h"

namespace satzpro::index {

void justify_line(program_state& s) {
  if (s.commands.justify_switch != 'J') return;
  page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (right > line_width || left < 1 || right <= left) return;
  char* pending = p.pending_line.data();
  int trailing = 0, gaps = 0;
  bool in_text = false;
  for (int c = right; c >= left + 1; --c) {
    if (pending[c - 1] != ' ')
      in_text = true;
    else if (in_text)
      ++gaps;
    else
      ++trailing;
  }
  if (gaps == 0) return;
  const int per_gap = trailing / gaps;
  const int remainder = trailing % gaps;
  auto& widths = s.io.gap_widths;
  for (int g = 1; g <= gaps; ++g) widths[static_cast<std::size_t>(g)] = per_gap;
  const int start = (gaps - remainder) / 2 + 1;
  for (int g = start; g < start + remainder; ++g) widths[static_cast<std::size_t>(g)] += 1;

  char copy[line_width];
  std::memcpy(copy, pending, line_width);
  std::memset(pending, ' ', line_width);
  int src = left, dst = left, g = 1;
  while (dst <= right) {
    const char ch = copy[src - 1];
    pending[dst - 1] = ch;
    if (ch == ' ') {
      if (g < static_cast<int>(widths.size())) dst += widths[static_cast<std::size_t>(g)];
      ++g;
    }
    ++src;
    ++dst;
  }
}

}  // namespace satzpro::index
