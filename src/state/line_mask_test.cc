// The blank mask of a whole line against a byte loop, for every count,
// including the pieces at the end of the line.
#include <gtest/gtest.h>

#include <random>

#include "state/byte_scan.h"
#include "state/line.h"

namespace satzpro::scan {
namespace {

TEST(line_mask, mask_line_blanks_matches_a_byte_loop) {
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

}  // namespace
}  // namespace satzpro::scan
