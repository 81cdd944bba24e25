/*
 * Checks that counters wrap at their digit count and that the two editing functions differ on
 * zero.
 */
#include "state/counter.h"

#include <gtest/gtest.h>

#include <string>

namespace satzpro {

TEST(Counter, WrapsAtItsWidth) {
  counter<3> c = 999;
  ++c;
  EXPECT_EQ(c, 0);
  counter<2> two = 98;
  // 98 + 3 = 101, which leaves 1 in two digits.
  two += 3;
  EXPECT_EQ(two, 1);
  counter<3> negative = -1;  // 0 - 1 in three digits
  EXPECT_EQ(negative, 999);
}

TEST(Counter, ZeroSuppressedEditing) {
  struct row {
    int width;
    long long value;
    const char* blank_zero_shown;
    const char* blank_zero_hidden;
  };
  const row rows[] = {
      {3, 7, "  7", "  7"},         {3, 0, "  0", "   "},         {3, 12, " 12", " 12"},
      {5, 99999, "99999", "99999"}, {7, 1, "      1", "      1"}, {4, 123, " 123", " 123"},
  };
  for (const row& r : rows) {
    // Filled with '?' so that a position the editing leaves unwritten fails the comparison.
    std::string a(static_cast<std::size_t>(r.width), '?'), b = a;
    edit_zero_suppressed(a.data(), r.width, r.value);
    edit_blank_zero(b.data(), r.width, r.value);
    EXPECT_EQ(a, r.blank_zero_shown) << r.value;
    EXPECT_EQ(b, r.blank_zero_hidden) << r.value;
  }
}

}  // namespace satzpro
