// Justification: widens the gaps of a full pending line so that its last
// character lands in text_right; the remainder goes to the middle gaps.
#include <bit>
#include <cstdint>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "page/justify.h"

namespace satzpro::page {

namespace {

constexpr int slack = 32;  // bytes a piece may carry past a word

// Puts the word at copy positions from .. to - 1 (0-based) into `out`, moved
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
// g-th blank moves right by the widths of gaps 1..g; the blanks are found in
// the mask bit by bit.
// The gap widths are written to the table on the way (per_gap, one more for
// gaps first_wide .. first_wide + wide - 1).
void rebuild_by_words(char* out, const char* copy, const scan::blank_mask& blanks, int left,
                      int last, int per_gap, int first_wide, int wide,
                      std::array<int, 256>& widths) {
  int from = left - 1, shift = 0, g = 0;
  const int end = last - 1;  // 0-based column of the last character
  for (int k = (left >> 6); k <= (end >> 6) && k < 4; ++k) {
    std::uint64_t bits = blanks.w[k];
    const int base = k << 6;
    if (left > base) bits &= ~0ULL << (left - base);          // columns left + 1 ...
    if (end - base < 64) bits &= (1ULL << (end - base)) - 1;  // ... to last - 1
    while (bits != 0) {
      const int q = base + std::countr_zero(bits);
      bits &= bits - 1;
      place_word(out, copy, from, q, shift);
      ++g;
      const int width = per_gap + (g >= first_wide && g < first_wide + wide ? 1 : 0);
      widths[static_cast<std::size_t>(g)] = width;
      shift += width;
      from = q + 1;
    }
  }
  place_word(out, copy, from, last, shift);
}

// Any other line: the rebuild column by column as the rule has it, with runs
// of non-blank characters moved in pieces.
void rebuild_by_columns(char* out, const char* copy, const scan::blank_mask& blanks, int left,
                        int right, const std::array<int, 256>& widths) {
  // src and dst are 1-based columns of the copy and of the rebuilt line.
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
  if (s.commands.justify_switch != 'J') return;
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
  std::memcpy(copy + copied, detail::sixteen_blanks, 16);
  std::memcpy(copy + copied + 16, detail::sixteen_blanks, 16);
  // Mask bit c - 1 stands for column c.
  scan::blank_mask blanks;
  scan::mask_blanks(copy, right, copied + slack, blanks);
  const int last = scan::last_clear(blanks, right - 1) + 1;  // last non-blank column
  if (last <= left) return;  // nothing but blanks after column text_left: no gap
  const int trailing_blanks = right - last;
  const int gaps = scan::count_set(blanks, left, last - 1);  // columns left + 1 .. last - 1
  if (gaps == 0) return;
  const int per_gap = trailing_blanks / gaps;
  const int remainder = trailing_blanks - per_gap * gaps;
  auto& widths = s.io.gap_widths;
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
    rebuild_by_words(out, copy, blanks, left, last, per_gap, start, remainder, widths);
  } else {
    for (int g = 1; g <= gaps; ++g) widths[static_cast<std::size_t>(g)] = per_gap;
    for (int g = start; g < start + remainder; ++g) widths[static_cast<std::size_t>(g)] += 1;
    rebuild_by_columns(out, copy, blanks, left, right, widths);
  }
  if (out != pending) copy_fixed<line_width>(pending, out);
}

namespace {

// 16 bytes from `from` to `to`.
inline void move16(char* to, const char* from) {
  std::memcpy(to, from, 16);
}

// For a line whose text_right is at most 128: the last non-blank column of
// columns 1..right (0 if none), and the gaps (the blank columns left + 1 ..
// last - 1, 0-based) appended to gap_at. The mask stays in two registers.
inline int gaps_of_short_line(const char* pending, int left, int right, std::uint8_t* gap_at,
                              int& gaps) {
  const auto piece = [pending](int j) {
    return static_cast<std::uint64_t>(scan::blank_bits16(pending + 16 * j)) << (16 * (j & 3));
  };
  std::uint64_t w0 = piece(0) | piece(1) | piece(2) | piece(3);
  std::uint64_t w1 = piece(4) | piece(5) | piece(6) | piece(7);
  if (right < 64) {
    w0 |= ~0ULL << right;
    w1 = ~0ULL;
  } else if (right < 128) {
    w1 |= ~0ULL << (right - 64);
  }
  const std::uint64_t n0 = ~w0, n1 = ~w1;
  const int last = n1 != 0 ? 128 - std::countl_zero(n1) : n0 != 0 ? 64 - std::countl_zero(n0) : 0;
  if (last <= left) return last;
  // Bits left .. last - 2 (0-based), that is columns left + 1 .. last - 1.
  const int lo = left, hi = last - 1;  // hi <= 127
  std::uint64_t g0 = 0, g1 = 0;
  if (lo < 64) g0 = w0 & (~0ULL << lo) & (hi >= 64 ? ~0ULL : (1ULL << hi) - 1);
  if (hi > 64) g1 = w1 & (lo > 64 ? ~0ULL << (lo - 64) : ~0ULL) & ((1ULL << (hi - 64)) - 1);
  for (; g0 != 0; g0 &= g0 - 1) gap_at[gaps++] = static_cast<std::uint8_t>(std::countr_zero(g0));
  for (; g1 != 0; g1 &= g1 - 1)
    gap_at[gaps++] = static_cast<std::uint8_t>(64 + std::countr_zero(g1));
  return last;
}

// A word of n characters in 16-byte pieces: the first two always (words of
// up to 32 characters take no branch), the last one may run past the word.
inline void move_word(char* to, const char* from, int n) {
  move16(to, from);
  move16(to + 16, from + 16);
  for (int i = 32; i < n; i += 16) move16(to + i, from + i);
}

// The rest of a gap wider than 16 columns: n blanks at `to`, in whole
// 16-byte pieces (the last one may run past the gap). Kept out of line, as
// such gaps are rare.
[[gnu::noinline]] void blank_run(char* to, int n) {
  for (int i = 0; i < n; i += 16) std::memcpy(to + i, detail::sixteen_blanks, 16);
}

}  // namespace

// The words go left to right into the row, each in 16-byte pieces followed
// by its gap in 16-byte pieces of blanks; a piece may run past the word or
// the gap, into columns that a later piece writes again. The 32 columns
// after text_right, which the last pieces may reach, are put back at the end
// (text_right <= 223 keeps them inside the row).
bool justify_into_row(program_state& s, char* row) {
  if (s.commands.justify_switch != 'J') return false;
  const page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (left < 1 || right <= left || right > 223) return false;
  const char* pending = p.pending_line.data();
  if (pending[left - 1] == ' ') return false;
  // The gaps: the blank columns left + 1 .. last - 1, as 0-based columns.
  std::uint8_t gap_at[256];
  int gaps = 0;
  int last;  // last non-blank column
  if (right <= 128) {
    last = gaps_of_short_line(pending, left, right, gap_at, gaps);
  } else {
    // Mask bit c - 1 stands for column c.
    scan::blank_mask blanks;
    scan::mask_line_blanks(pending, right, blanks);
    last = scan::last_clear(blanks, right - 1) + 1;
    if (last <= left) return false;
    const int end = last - 1;  // 0-based column of the last character
    for (int k = left >> 6; k <= (end >> 6); ++k) {
      std::uint64_t bits = blanks.w[k];
      const int base = k << 6;
      if (left > base) bits &= ~0ULL << (left - base);          // columns left + 1 ...
      if (end - base < 64) bits &= (1ULL << (end - base)) - 1;  // ... to last - 1
      for (; bits != 0; bits &= bits - 1)
        gap_at[gaps++] = static_cast<std::uint8_t>(base + std::countr_zero(bits));
    }
  }
  if (last <= left || gaps == 0) return false;
  const int trailing_blanks = right - last;
  const int per_gap = trailing_blanks / gaps;
  const int remainder = trailing_blanks - per_gap * gaps;
  // Gaps first_wide .. first_wide + remainder - 1 (0-based) get one more.
  const int first_wide = (gaps - remainder) / 2;

  char saved[32];
  std::memcpy(saved, row + right, 32);
  const char blank16[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  int from = left - 1;  // 0-based start of the next word in the pending line
  char* dst = row + from;
  for (int g = 0; g < gaps; ++g) {
    const int q = gap_at[g];
    const int n = q - from;
    move_word(dst, pending + from, n);
    dst += n;
    const int wide =
        static_cast<unsigned>(g - first_wide) < static_cast<unsigned>(remainder) ? 1 : 0;
    const int blanks_here = 1 + per_gap + wide;
    move16(dst, blank16);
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
