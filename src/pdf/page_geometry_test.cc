// The paper and the one font size of a document.
#include "pdf/page_geometry.h"

#include <gtest/gtest.h>

namespace satzpro::pdf {
namespace {

// DejaVu Sans Mono in its units (2048 to the em): advance 1233, ascent 1901,
// descent 483; the ink of the code page's glyphs reaches 20 units beyond a
// cell on the left and on the right, 28 above and 29 below.
font_metrics dejavu() {
  font_metrics m;
  m.advance = 1233 / 2048.0;
  m.ascent = 1901 / 2048.0;
  m.descent = 483 / 2048.0;
  m.ink_left = m.ink_right = 20 / 2048.0;
  m.ink_above = 28 / 2048.0;
  m.ink_below = 29 / 2048.0;
  return m;
}

TEST(Sheet, A4AndLetterInPoints) {
  const sheet a4 = sheet_of(paper_size::a4, false);
  EXPECT_NEAR(a4.width, 595.276, 0.001);
  EXPECT_NEAR(a4.height, 841.890, 0.001);
  const sheet letter = sheet_of(paper_size::letter, true);
  EXPECT_DOUBLE_EQ(letter.width, 792);
  EXPECT_DOUBLE_EQ(letter.height, 612);
}

struct fit_case {
  const char* name;
  paper_size paper;
  bool landscape;
  int rows, columns;
  double size;  // worked out by hand from the sheet and the font's units
  char limit;   // 'w' width, 'h' height, '-' the largest size
};

TEST(FitGrid, LargestSizeInsideTheMarginsCentred) {
  const fit_case cases[] = {
      // (841.89 - 74) / ((69 * 2384 + 57) / 2048): "about 9.6 pt"
      {"default page on A4", paper_size::a4, false, 69, 74, 9.5570, 'h'},
      // (841.89 - 74) / ((160 * 2384 + 57) / 2048): "about 4.1 pt"
      {"160 rows on A4", paper_size::a4, false, 160, 74, 4.1223, 'h'},
      // (595.28 - 74) / ((69 * 2384 + 57) / 2048)
      {"default page on A4 landscape", paper_size::a4, true, 69, 74, 6.4877, 'h'},
      // (595.28 - 74) / ((142 * 1233 + 40) / 2048)
      {"142 columns on A4", paper_size::a4, false, 69, 142, 6.0960, 'w'},
      // (595.28 - 74) / ((74 * 1233 + 40) / 2048)
      {"25 rows on A4: the width decides", paper_size::a4, false, 25, 74, 11.6953, 'w'},
      // (612 - 74) / ((74 * 1233 + 40) / 2048) = 12.07
      {"25 rows on Letter: 12 pt at most", paper_size::letter, false, 25, 74, 12, '-'},
      // (612 - 74) / ((69 * 2384 + 57) / 2048)
      {"default page on Letter landscape", paper_size::letter, true, 69, 74, 6.6959, 'h'},
      {"no rows at all", paper_size::a4, false, 0, 0, 12, '-'},
  };
  const font_metrics m = dejavu();
  for (const fit_case& c : cases) {
    const sheet s = sheet_of(c.paper, c.landscape);
    const grid_layout g = fit_grid(s, c.rows, c.columns, m);
    EXPECT_NEAR(g.font_size, c.size, 0.0005) << c.name;
    EXPECT_DOUBLE_EQ(g.advance, m.advance * g.font_size) << c.name;
    EXPECT_DOUBLE_EQ(g.pitch, (m.ascent + m.descent) * g.font_size) << c.name;
    // The ink of the grid, and the paper left free around it.
    const int rows = c.rows > 0 ? c.rows : 1, columns = c.columns > 0 ? c.columns : 1;
    const double ink_left = g.left - m.ink_left * g.font_size;
    const double ink_right = g.left + columns * g.advance + m.ink_right * g.font_size;
    const double ink_top = g.baseline - (m.ascent + m.ink_above) * g.font_size;
    const double ink_bottom =
        g.baseline + (rows - 1) * g.pitch + (m.descent + m.ink_below) * g.font_size;
    const double left = ink_left, right = s.width - ink_right;
    const double top = ink_top, bottom = s.height - ink_bottom;
    EXPECT_NEAR(left, right, 1e-9) << c.name;
    EXPECT_NEAR(top, bottom, 1e-9) << c.name;
    const double kept = margin + raster_allowance;
    EXPECT_GE(left, kept - 1e-9) << c.name;
    EXPECT_GE(top, kept - 1e-9) << c.name;
    if (c.limit == 'w') {
      EXPECT_NEAR(left, kept, 1e-9) << c.name;
    }
    if (c.limit == 'h') {
      EXPECT_NEAR(top, kept, 1e-9) << c.name;
    }
  }
}

}  // namespace
}  // namespace satzpro::pdf
