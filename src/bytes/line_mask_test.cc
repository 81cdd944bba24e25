// The blank mask of a whole line against a byte loop, for every count,
// including the pieces at the end of the line.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "bytes/byte_scan.h"

namespace satzpro::scan {
namespace {

// A whole line of 255 columns, blank to start with; columns count from 1.
struct line {
  char c[255];
  // Starting blank matters to the tests that fill a line at random and leave some columns alone: a
  // column they skip is a blank.
  line() { std::memset(c, ' ', sizeof c); }
  // Column c is byte c - 1, so the valid columns are 1 to 255. Nothing checks the range; at(0) or
  // at(256) would reach outside the array.
  char& at(int column) { return c[column - 1]; }
  char at(int column) const { return c[column - 1]; }
  const char* data() const { return c; }
};

// Bits from count on must read as blank whatever bytes the line holds there: with count 10, bits
// 10 to 255 are expected set although the fill runs to column 255. Bit 255 has no column behind
// it; count is at most 255, so i >= count settles it before at(256) could be read.
TEST(LineMask, MaskLineBlanksMatchesAByteLoop) {
  std::mt19937 rng(3);
  for (int count = 0; count <= 255; ++count)
    for (int round = 0; round < 8; ++round) {
      line l;
      // About a third of the columns stay blank. Odd rounds fill the rest with 0xA0, the blank's
      // code 0x20 with the top bit set, which a comparison ignoring that bit would take for a
      // blank. Even rounds use codes 33 to 122, just above the blank.
      for (int c = 1; c <= 255; ++c)
        if (rng() % 3 != 0) l.at(c) = round % 2 ? '\xA0' : static_cast<char>('!' + rng() % 90);
      blank_mask m;
      mask_line_blanks(l.data(), count, m);
      for (int i = 0; i < 256; ++i) {
        const bool blank = i >= count || l.at(i + 1) == ' ';
        // Bit i is in word i / 64 at position i % 64: i = 70 is bit 6 of w[1].
        ASSERT_EQ(((m.w[i >> 6] >> (i & 63)) & 1) != 0, blank)
            << "count " << count << " column " << i + 1;
      }
    }
}

// Here the bits from count on must be clear, the opposite of the blank mask, even when the byte
// looked for is the blank itself.
TEST(LineMask, MaskLineByteMarksOnlyThatByteBeforeCount) {
  std::mt19937 rng(11);
  const char bytes[] = {'_', ' ', '#', '\xE1'};
  for (int count = 0; count <= 255; ++count)
    for (char b : bytes) {
      line l;
      // The fill goes past count on purpose, so that matching bytes lie behind it and a mask that
      // read too far would show them.
      for (int c = 1; c <= 255; ++c) l.at(c) = bytes[rng() % 4];
      blank_mask m;
      mask_line_byte(l.data(), count, b, m);
      for (int i = 0; i < 256; ++i) {
        const bool hit = i < count && l.at(i + 1) == b;
        ASSERT_EQ(((m.w[i >> 6] >> (i & 63)) & 1) != 0, hit)
            << "count " << count << " column " << i + 1;
      }
    }
}

// The whole mask, checked against a byte loop above, serves as the reference for the short one.
// Counts stop at 128, the columns of two 64-bit words.
TEST(LineMask, ShortMaskQueriesAnswerAsTheWholeMask) {
  std::mt19937 rng(5);
  for (int count = 0; count <= 128; ++count)
    for (int round = 0; round < 6; ++round) {
      line l;
      // Sparse and dense blanks, so that runs cross the word edges.
      for (int c = 1; c <= 255; ++c)
        if (rng() % (round % 2 ? 9 : 2) != 0) l.at(c) = static_cast<char>('a' + rng() % 26);
      blank_mask whole;
      mask_line_blanks(l.data(), count, whole);
      const short_mask part = mask_short_line(l.data(), count);
      const blank_mask whole_doubles = double_blanks(whole);
      const short_mask part_doubles = double_blanks(part);
      ASSERT_EQ(last_clear(part), last_clear(whole)) << count;
      // The start runs one step past both ends. Just last_set is asked at -1 and 257; the forward
      // searches are held to 0..256.
      for (int from = -1; from <= 257; ++from) {
        if (from >= 0 && from <= 256) {
          ASSERT_EQ(next_set(part, from), next_set(whole, from)) << count << " " << from;
          ASSERT_EQ(next_clear(part, from), next_clear(whole, from)) << count << " " << from;
          ASSERT_EQ(next_set(part_doubles, from), next_set(whole_doubles, from))
              << count << " " << from;
        }
        ASSERT_EQ(last_set(part, from), last_set(whole, from)) << count << " " << from;
        // An empty range, a single bit, a longer stretch and the rest of the line. Start 220 gives
        // the ends 220, 221, 257 and 256, of which 257 is skipped; start 257 leaves the one pair
        // (257, 256), whose end lies before its start.
        for (int to : {from, from + 1, from + 37, 256}) {
          if (from < 0 || to > 256) continue;
          // One place for each of the 256 bits. The arrays are not initialised, so the comparison
          // below must stop at n.
          std::uint8_t a[256], b[256];
          const int n = list_set(part, from, to, a);
          ASSERT_EQ(n, list_set(whole, from, to, b)) << count << " " << from << " " << to;
          for (int i = 0; i < n; ++i) ASSERT_EQ(a[i], b[i]) << count << " " << from << " " << to;
        }
      }
    }
}

// A mask with the given columns (1..255) set.
blank_mask columns_mask(std::initializer_list<int> columns) {
  // The braces zero the words, which the |= below relies on. Column 65 becomes bit 0 of w[1].
  blank_mask m{};
  for (int c : columns) m.w[(c - 1) >> 6] |= 1ULL << ((c - 1) & 63);
  return m;
}

bool has_column(const blank_mask& m, int c) {
  return ((m.w[(c - 1) >> 6] >> ((c - 1) & 63)) & 1) != 0;
}

// A line of no blanks at all, so that every blank in it was put there.
line filled_line(std::mt19937& rng) {
  line l;
  // The codes run from 33 to 232, so the blank, 32, cannot come up.
  for (int c = 1; c <= 255; ++c) l.at(c) = static_cast<char>('!' + rng() % 200);
  return l;
}

TEST(LineMask, BlankMaskedPiecesChangeExactlyTheMarkedBytes) {
  std::mt19937 rng(17);
  blank_mask full;
  full.w[0] = full.w[1] = full.w[2] = ~0ULL;
  // The top bit of the last word stays clear: it would stand for column 256, one past the array.
  full.w[3] = (1ULL << 63) - 1;  // columns 1..255
  // A generator of its own keeps the scattered mask the same however many lines are drawn from
  // rng.
  std::mt19937 pick(23);
  blank_mask scattered{};
  for (int c = 1; c <= 255; ++c)
    if (pick() % 5 == 0) scattered.w[(c - 1) >> 6] |= 1ULL << ((c - 1) & 63);
  const struct {
    const char* name;
    blank_mask m;
  } cases[] = {
      {"empty", blank_mask{}},
      {"column 1", columns_mask({1})},
      {"column 16", columns_mask({16})},
      {"column 17", columns_mask({17})},
      {"columns 16 and 17", columns_mask({16, 17})},
      {"column 128", columns_mask({128})},
      {"column 240", columns_mask({240})},
      {"column 241", columns_mask({241})},
      {"column 254", columns_mask({254})},
      {"column 255", columns_mask({255})},
      {"scattered", scattered},
      {"full", full},
  };
  for (const auto& t : cases) {
    const line before = filled_line(rng);
    // The whole line, and (for a mask below column 129) its first eight pieces.
    for (bool short_line : {false, true}) {
      // The short form is tried just for masks without a mark from column 129 on, since marks
      // there would be expected to blank bytes outside its eight pieces.
      bool below_129 = true;
      for (int c = 129; c <= 255; ++c) below_129 = below_129 && !has_column(t.m, c);
      if (short_line && !below_129) continue;
      line after = before;
      blank_masked_line(after.c, t.m, short_line);
      for (int c = 1; c <= 255; ++c)
        ASSERT_EQ(after.at(c), has_column(t.m, c) ? ' ' : before.at(c))
            << t.name << (short_line ? " short" : " whole") << " column " << c;
    }
    // Piece by piece, by the position of any column in the piece, where the
    // masks read the line (columns 1..240).
    for (int c = 1; c <= 240; ++c) {
      line after = before;
      blank_masked_piece(after.c, t.m, c - 1);
      // The first column of the 16-byte piece holding c: for c = 20, 19 / 16 * 16 + 1 = 17, so
      // columns 17 to 32 may change and the rest must not.
      const int first = (c - 1) / 16 * 16 + 1;
      for (int d = 1; d <= 255; ++d) {
        const bool changed = d >= first && d < first + 16 && has_column(t.m, d);
        ASSERT_EQ(after.at(d), changed ? ' ' : before.at(d)) << t.name << " piece of " << c;
      }
    }
  }
}

TEST(LineMask, BlankMasked16AgreesWithTheByteByBytePath) {
  std::mt19937 rng(29);
  // No bit, the lowest, the highest, the two bits at the middle of the piece (7 and 8), either
  // half, and all sixteen; random patterns follow.
  std::vector<unsigned> patterns = {0U, 1U, 0x8000U, 0x0180U, 0x00FFU, 0xFF00U, 0xFFFFU};
  for (int i = 0; i < 64; ++i) patterns.push_back(rng() & 0xFFFFU);
  for (unsigned bits : patterns) {
    const line before = filled_line(rng);
    line fast = before, plain = before;
    // The piece covers columns 8 to 23, with untouched columns on both sides to show a write
    // outside it.
    blank_masked16(fast.c + 7, bits);
    blank_masked16_bytewise(plain.c + 7, bits);
    for (int c = 1; c <= 255; ++c) {
      const int k = c - 8;  // byte k of the piece at column 8
      const bool marked = k >= 0 && k < 16 && ((bits >> k) & 1U) != 0;
      ASSERT_EQ(fast.at(c), marked ? ' ' : before.at(c)) << std::hex << bits << " column " << c;
      ASSERT_EQ(plain.at(c), fast.at(c)) << std::hex << bits << " column " << c;
    }
  }
}

}  // namespace
}  // namespace satzpro::scan
