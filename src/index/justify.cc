// Justification: widens the gaps of a full pending line so that its last
// character lands in text_right; the remainder goes to the middle gaps.
#include <cstring>

#include "index/index.h"
#include "state/byte_scan.h"

namespace satzpro::index {

// Counts the trailing blanks and the gaps between text_left + 1 and the last
// non-blank column from one mask of the blank columns, then rebuilds the
// line word by word: every blank becomes 1 + its gap width blanks.
void justify_line(program_state& s) {
  if (s.commands.justify_switch != 'J') return;
  page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (right > line_width || left < 1 || right <= left) return;
  char* pending = p.pending_line.data();
  // The copy is taken first (the mask is built from its fresh bytes); its
  // slack lets every run be read in whole 16-byte pieces.
  constexpr int slack = 16;
  char copy[line_width + slack];
  std::memcpy(copy, pending, line_width);
  std::memset(copy + line_width, ' ', slack);
  // Mask bit c - 1 stands for column c; only columns 1..right are looked at.
  scan::blank_mask blanks;
  scan::mask_blanks(copy, right, line_width + slack, blanks);
  const int last = scan::last_clear(blanks, right - 1) + 1;  // last non-blank column
  if (last <= left) return;  // nothing but blanks after column text_left: no gap
  const int trailing_blanks = right - last;
  const int gaps = scan::count_set(blanks, left, last - 1);  // columns left + 1 .. last - 1
  if (gaps == 0) return;
  const int per_gap = trailing_blanks / gaps;
  const int remainder = trailing_blanks % gaps;
  auto& widths = s.io.gap_widths;
  for (int g = 1; g <= gaps; ++g) widths[static_cast<std::size_t>(g)] = per_gap;
  const int start = (gaps - remainder) / 2 + 1;
  for (int g = start; g < start + remainder; ++g) widths[static_cast<std::size_t>(g)] += 1;

  // The line is rebuilt in `out`: each run of non-blank characters is
  // copied in 16-byte pieces, and the bytes that a piece carries past the
  // run are blanked again before the next run is placed.
  char out[line_width + slack];
  std::memset(out, ' ', sizeof out);
  // src and dst are 1-based columns of the copy and of the rebuilt line.
  int src = left, dst = left, g = 1;
  while (dst <= right) {
    const int run = scan::next_set(blanks, src - 1) - (src - 1);
    const int n = run < right - dst + 1 ? run : right - dst + 1;
    if (n > 0) {
      for (int k = 0; k < n; k += slack)
        std::memcpy(out + (dst - 1) + k, copy + (src - 1) + k, slack);
      src += n;
      dst += n;
      std::memset(out + (dst - 1), ' ', slack);
      if (dst > right) break;
    }
    // Column src of the copy is a blank: it stays blank and gets its width.
    if (g < static_cast<int>(widths.size())) dst += widths[static_cast<std::size_t>(g)];
    ++g;
    ++src;
    ++dst;
  }
  std::memcpy(pending, out, line_width);
}

}  // namespace satzpro::index
