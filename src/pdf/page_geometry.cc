/*
 * Turns a paper choice into a sheet in points and fits one grid to it: the grid's ink is summed in
 * em, one font size is chosen from that, and the positions are scaled by it.
 */
#include "pdf/page_geometry.h"

#include <algorithm>

namespace satzpro::pdf {

namespace {

// ISO 216 A4 (210 x 297 mm) and US Letter (8.5 x 11 in), in points.
constexpr sheet a4_sheet = {210 * 72 / 25.4, 297 * 72 / 25.4};
constexpr sheet letter_sheet = {8.5 * 72, 11 * 72};

}  // namespace

sheet sheet_of(paper_size paper, bool landscape) {
  sheet s = paper == paper_size::letter ? letter_sheet : a4_sheet;
  if (landscape) std::swap(s.width, s.height);
  return s;
}

grid_layout fit_grid(const sheet& paper, int rows, int columns, const font_metrics& font) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  // The ink of the grid in em.
  const double ink_width = columns * font.advance + font.ink_left + font.ink_right;
  const double line = font.ascent + font.descent;
  const double ink_height = rows * line + font.ink_above + font.ink_below;
  const double kept = 2 * (margin + raster_allowance);
  // Takes the tightest limit: with 74 points kept, 25 rows of 74 columns on A4 in DejaVu Sans Mono
  // give 11.6953 by width.
  const double size = std::min(
      {largest_size, (paper.width - kept) / ink_width, (paper.height - kept) / ink_height});
  grid_layout grid;
  grid.font_size = size;
  grid.advance = font.advance * size;
  grid.pitch = line * size;
  // The ink is what gets centred, so its overhang is added to reach the cell's edge.
  grid.left = (paper.width - ink_width * size) / 2 + font.ink_left * size;
  const double top = (paper.height - ink_height * size) / 2 + font.ink_above * size;
  grid.baseline = top + font.ascent * size;
  return grid;
}

}  // namespace satzpro::pdf
