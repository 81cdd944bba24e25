// Justification: widens the gaps of a full pending line so that its last
// character lands in text_right; the remainder goes to the middle gaps.
#include <cstdint>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "page/justify.h"

namespace satzpro::page {

namespace {

constexpr int slack = 32;  // bytes a piece may carry past a word

// Puts the word at copy positions from .. to - 1 into `out`, moved
// right by `shift`, and blanks the 32 bytes after it again: the 32-byte piece
// may have carried the following bytes of the copy along. Both buffers hold
// `slack` bytes beyond every such word.
inline void place_word(char* out, const char* copy, int from, int to, int shift) {
  const int n = to - from;
  char* dst = out + from + shift;
  const char* src = copy + from;
  std::memcpy(dst, src, slack);
  if (n > slack) std::memcpy(dst + slack, src + slack, static_cast<std::size_t>(n - slack));
  std::memset(dst + n, ' ', slack);
}

// The line whose column text_left holds a character: the word after the
// g-th gap (at copy position gap_at[g - 1]) moves right by the widths of
// gaps 1..g. The gap widths are written to the table on the way (per_gap,
// one more for gaps first_wide .. first_wide + wide - 1).
void rebuild_by_words(char* out, const char* copy, const std::uint8_t* gap_at, int gaps, int left,
                      int last, int per_gap, int first_wide, int wide,
                      std::array<int, 256>& widths) {
  int from = left - 1, shift = 0;
  for (int g = 1; g <= gaps; ++g) {
    const int q = gap_at[g - 1];
    place_word(out, copy, from, q, shift);
    const int width = per_gap + (g >= first_wide && g < first_wide + wide ? 1 : 0);
    widths[static_cast<std::size_t>(g)] = width;
    shift += width;
    from = q + 1;
  }
  place_word(out, copy, from, last, shift);
}

// Any other line: the rebuild column by column as the rule has it, with runs
// of non-blank characters moved in pieces.
void rebuild_by_columns(char* out, const char* copy, const scan::blank_mask& blanks, int left,
                        int right, const std::array<int, 256>& widths) {
  // src and dst are columns of the copy and of the rebuilt line.
  int src = left, dst = left, g = 1;
  while (dst <= right) {
    const int run = scan::next_set(blanks, src - 1) - (src - 1);
    const int n = run < right - dst + 1 ? run : right - dst + 1;
    if (n > 0) {
      place_word(out, copy, src - 1, src - 1 + n, dst - src);
      src += n;
      dst += n;
      if (dst > right) break;
    }
    // Column src of the copy is a blank: it stays blank and gets its width.
    if (g < static_cast<int>(widths.size())) dst += widths[static_cast<std::size_t>(g)];
    ++g;
    ++src;
    ++dst;
  }
}

}  // namespace

// Counts the trailing blanks and the gaps between text_left + 1 and the last
// non-blank column from one mask of the blank columns, then rebuilds the
// line word by word: every blank becomes 1 + its gap width blanks.
void justify_line(program_state& s) {
  if (s.commands.justify_switch != justification::on) return;
  page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (right > line_width || left < 1 || right <= left) return;
  char* pending = p.pending_line.data();
  // The copy is taken first (the mask is built from its fresh bytes); its
  // slack lets every word be read in whole pieces.
  // Only columns 1..right are looked at and moved; the bytes after them in
  // the copy are only ever carried along by a piece and blanked again.
  // The copy goes in whole aligned 16-byte pieces, so that the mask reads
  // back exactly the pieces just stored.
  alignas(16) char copy[256 + slack];
  int copied;  // bytes of the copy taken from the line
  if (right <= 80) {
    copy_fixed<80>(copy, pending);
    copied = 80;
  } else if (right <= 240) {
    copy_fixed<240>(copy, pending);
    copied = 240;
  } else {
    copy_fixed<line_width>(copy, pending);
    copy[line_width] = ' ';
    copied = 256;
  }
  blank_fixed<32>(copy + copied);
  // Mask bit c - 1 stands for column c.
  scan::blank_mask blanks;
  scan::mask_blanks(copy, right, copied + slack, blanks);
  const int last = scan::last_clear(blanks, right - 1) + 1;  // last non-blank column
  if (last <= left) return;  // nothing but blanks after column text_left: no gap
  const int trailing_blanks = right - last;
  // The gaps: the blank columns left + 1 .. last - 1, as copy positions.
  std::uint8_t gap_at[256];
  const int gaps = scan::list_set(blanks, left, last - 1, gap_at);
  if (gaps == 0) return;
  const int per_gap = trailing_blanks / gaps;
  const int remainder = trailing_blanks - per_gap * gaps;
  auto& widths = s.page.gap_widths;
  const int start = (gaps - remainder) / 2 + 1;  // the first widened gap

  // The rebuilt line is blank outside the moved words; it is built in place
  // when the pieces past text_right still fall inside the line.
  char spare[line_width + slack];
  char* out = right + slack <= line_width ? pending : spare;
  if (out == pending)
    blank_fixed<line_width>(out);
  else
    blank_fixed<sizeof spare>(out);
  if (copy[left - 1] != ' ') {
    rebuild_by_words(out, copy, gap_at, gaps, left, last, per_gap, start, remainder, widths);
  } else {
    for (int g = 1; g <= gaps; ++g) widths[static_cast<std::size_t>(g)] = per_gap;
    for (int g = start; g < start + remainder; ++g) widths[static_cast<std::size_t>(g)] += 1;
    rebuild_by_columns(out, copy, blanks, left, right, widths);
  }
  if (out != pending) copy_fixed<line_width>(pending, out);
}

namespace {

// From the blank mask of the columns up to text_right of a line (a
// short_mask or a blank_mask; every bit from text_right on is set): its last
// non-blank column (0 if none), and when that lies after column `left`, the
// gaps before it (the positions of the blank columns left + 1 .. last - 1)
// into gap_at.
template <class mask>
inline int last_and_gaps(const mask& blanks, int left, std::uint8_t* gap_at, int& gaps) {
  const int last = scan::last_clear(blanks) + 1;
  gaps = last > left ? scan::list_set(blanks, left, last - 1, gap_at) : 0;
  return last;
}

// A word of n characters in 16-byte pieces: the first two always (words of
// up to 32 characters take no branch), the last one may run past the word.
inline void move_word(char* to, const char* from, int n) {
  std::memcpy(to, from, 16);
  std::memcpy(to + 16, from + 16, 16);
  for (int i = 32; i < n; i += 16) std::memcpy(to + i, from + i, 16);
}

// The rest of a gap wider than 16 columns: n blanks at `to`, in whole
// 16-byte pieces (the last one may run past the gap). Kept out of line, as
// such gaps are rare.
[[gnu::noinline]] void blank_run(char* to, int n) {
  for (int i = 0; i < n; i += 16) blank_fixed<16>(to + i);
}

}  // namespace

// The words go left to right into the row, each in 16-byte pieces followed
// by its gap in 16-byte pieces of blanks; a piece may run past the word or
// the gap, into columns that a later piece writes again. The 32 columns
// after text_right, which the last pieces may reach, are put back at the end
// (text_right <= 223 keeps them inside the row).
bool justify_into_row(program_state& s, char* row) {
  if (s.commands.justify_switch != justification::on) return false;
  const page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (left < 1 || right <= left || right > 223) return false;
  const char* pending = p.pending_line.data();
  if (pending[left - 1] == ' ') return false;
  // The gaps: the positions of the blank columns left + 1 .. last - 1;
  // a line of up to 128 columns keeps its mask in two registers.
  std::uint8_t gap_at[256];
  int gaps = 0;
  int last;  // last non-blank column
  if (right <= 128) {
    last = last_and_gaps(scan::mask_short_line(pending, right), left, gap_at, gaps);
  } else {
    scan::blank_mask blanks;
    scan::mask_line_blanks(pending, right, blanks);
    last = last_and_gaps(blanks, left, gap_at, gaps);
  }
  if (last <= left || gaps == 0) return false;
  const int trailing_blanks = right - last;
  const int per_gap = trailing_blanks / gaps;
  const int remainder = trailing_blanks - per_gap * gaps;
  // The gaps gap_at[first_wide] .. gap_at[first_wide + remainder - 1] get
  // one more.
  const int first_wide = (gaps - remainder) / 2;

  char saved[32];
  std::memcpy(saved, row + right, 32);
  int from = left - 1;  // position of the next word in the pending line
  char* dst = row + from;
  for (int g = 0; g < gaps; ++g) {
    const int q = gap_at[g];
    const int n = q - from;
    move_word(dst, pending + from, n);
    dst += n;
    const int wide =
        static_cast<unsigned>(g - first_wide) < static_cast<unsigned>(remainder) ? 1 : 0;
    const int blanks_here = 1 + per_gap + wide;
    blank_fixed<16>(dst);
    if (blanks_here > 16) blank_run(dst + 16, blanks_here - 16);
    dst += blanks_here;
    from = q + 1;
  }
  const int n = last - from;
  move_word(dst, pending + from, n);
  std::memcpy(row + right, saved, 32);
  return true;
}

}  // namespace satzpro::page
