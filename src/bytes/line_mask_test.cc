// The blank mask of a whole line against a byte loop, for every count,
// including the pieces at the end of the line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "bytes/byte_scan.h"

namespace satzpro::scan {
namespace {

// A whole line of 255 columns, blank to start with; columns count from 1.
struct line {
  char c[255];
  line() { std::memset(c, ' ', sizeof c); }
  char& at(int column) { return c[column - 1]; }
  const char* data() const { return c; }
};

TEST(LineMask, MaskLineBlanksMatchesAByteLoop) {
  std::mt19937 rng(3);
  for (int count = 0; count <= 255; ++count)
    for (int round = 0; round < 8; ++round) {
      line l;
      for (int c = 1; c <= 255; ++c)
        if (rng() % 3 != 0) l.at(c) = round % 2 ? '\xA0' : static_cast<char>('!' + rng() % 90);
      blank_mask m;
      mask_line_blanks(l.data(), count, m);
      for (int i = 0; i < 256; ++i) {
        const bool blank = i >= count || l.at(i + 1) == ' ';
        ASSERT_EQ(((m.w[i >> 6] >> (i & 63)) & 1) != 0, blank)
            << "count " << count << " column " << i + 1;
      }
    }
}

TEST(LineMask, MaskLineByteMarksOnlyThatByteBeforeCount) {
  std::mt19937 rng(11);
  const char bytes[] = {'_', ' ', '#', '\xE1'};
  for (int count = 0; count <= 255; ++count)
    for (char b : bytes) {
      line l;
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
      for (int from = -1; from <= 257; ++from) {
        if (from >= 0 && from <= 256) {
          ASSERT_EQ(next_set(part, from), next_set(whole, from)) << count << " " << from;
          ASSERT_EQ(next_clear(part, from), next_clear(whole, from)) << count << " " << from;
          ASSERT_EQ(next_set(part_doubles, from), next_set(whole_doubles, from))
              << count << " " << from;
        }
        ASSERT_EQ(last_set(part, from), last_set(whole, from)) << count << " " << from;
        for (int to : {from, from + 1, from + 37, 256}) {
          if (from < 0 || to > 256) continue;
          std::uint8_t a[256], b[256];
          const int n = list_set(part, from, to, a);
          ASSERT_EQ(n, list_set(whole, from, to, b)) << count << " " << from << " " << to;
          for (int i = 0; i < n; ++i) ASSERT_EQ(a[i], b[i]) << count << " " << from << " " << to;
        }
      }
    }
}

}  // namespace
}  // namespace satzpro::scan
