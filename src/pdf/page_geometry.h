// Where the rows of a list go on a PDF page: the paper, and one font size
// for the whole document so that its widest row and its tallest page fit
// inside the margins, every column one fixed advance wide.
#pragma once

namespace satzpro::pdf {

enum class paper_size { a4, letter };

struct sheet {
  double width = 0;   // points
  double height = 0;  // points
};

// The sheet of a paper size, turned when landscape.
sheet sheet_of(paper_size paper, bool landscape);

// The paper of the locale's LC_PAPER when it is Letter, otherwise A4.
paper_size locale_paper();

// A monospaced font in units of its em: the advance of every column, the
// ascent and descent (both positive) that make one row, and how far the ink
// of the glyphs drawn reaches beyond a column's cell on each side (zero or
// more).
struct font_metrics {
  double advance = 0;
  double ascent = 0;
  double descent = 0;
  double ink_left = 0;
  double ink_right = 0;
  double ink_above = 0;
  double ink_below = 0;
};

// The grid of a document on its sheet.
struct grid_layout {
  double font_size = 0;  // points
  double advance = 0;    // points from one column to the next
  double pitch = 0;      // points from one row to the next
  double left = 0;       // x of the cell of column 1
  double baseline = 0;   // y of the baseline of row 1, from the top
};

constexpr double margin = 36;          // points of paper kept free of ink on every side
constexpr double largest_size = 12.0;  // points: about ten columns to the inch
// A renderer that fits glyph outlines to its pixels moves an edge by up to a
// pixel, which is a point at 72 dpi; the grid keeps that much more paper.
constexpr double raster_allowance = 1;

// The largest font size up to largest_size at which rows x columns cells,
// with the ink beyond them, fit inside the margins and the raster allowance,
// and the grid centred on the sheet. Rows and columns of 0 count as 1.
grid_layout fit_grid(const sheet& paper, int rows, int columns, const font_metrics& font);

}  // namespace satzpro::pdf
