#include "platform/stand_ins.h"

#include <gtest/gtest.h>

namespace satzpro::platform {
namespace {

TEST(StandIns, TypographicMarksTakeOneColumnOfTheCodePageOrNone) {
  const struct {
    char32_t code_point;
    int byte;
  } cases[] = {
      {U'\u2018', '\''},
      {U'\u2019', '\''},
      {U'\u201A', '\''},
      {U'\u201B', '\''},
      {U'\u2032', '\''},
      {U'\u201C', '"'},
      {U'\u201D', '"'},
      {U'\u201E', '"'},
      {U'\u201F', '"'},
      {U'\u2033', '"'},
      {U'\u2010', '-'},
      {U'\u2011', '-'},
      {U'\u2012', '-'},
      {U'\u2013', '-'},
      {U'\u2014', '-'},
      {U'\u2212', '-'},
      {U'\u202F', 0xFF},
      {U'\u00AD', no_column},
      {U'\u200B', no_column},
      {U'\uFEFF', no_column},
      // Every other character has none: the euro sign, the ellipsis, the
      // horizontal bar, the guillemets' single forms, a letter.
      {U'\u20AC', -1},
      {U'\u2026', -1},
      {U'\u2015', -1},
      {U'\u2039', -1},
      {U'\u2034', -1},
      {U'\u00C0', -1},
      {U'\u200C', -1},
      {U'A', -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stand_in(c.code_point), c.byte) << std::hex << static_cast<unsigned>(c.code_point);
}

}  // namespace
}  // namespace satzpro::platform
