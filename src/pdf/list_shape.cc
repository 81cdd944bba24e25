/*
 * Walks the list once through scan_list, with a visitor that decodes each row and keeps the
 * largest sizes. The first fault is recorded with its place and stops the measuring of rows,
 * though pages are still counted.
 */
#include "pdf/list_shape.h"

#include <algorithm>

#include "pdf/list_scan.h"

namespace satzpro::pdf {

namespace {

struct measurer {
  list_encoding encoding;
  list_shape& shape;
  list_check check;
  int rows = 0;
  std::u32string text;

  void page() {
    ++shape.pages;
    rows = 0;
  }

  void row(std::string_view bytes) {
    // Keeps the first fault from being overwritten by a later one.
    if (check.fault != list_fault::none) return;
    ++rows;
    if (!decode_row(encoding, bytes, text)) return fail(list_fault::invalid_utf8, 0);
    const int columns = static_cast<int>(text.size());
    // A row of 354 columns passes and one of 355 is a fault; likewise row 184 of a page passes and
    // row 185 does not.
    if (columns > widest_list_row) return fail(list_fault::row_too_wide, columns);
    if (rows > tallest_list_page) return fail(list_fault::page_too_tall, rows);
    shape.rows = std::max(shape.rows, rows);
    shape.columns = std::max(shape.columns, columns);
    if (encoding == list_encoding::utf8) note_other_characters();
  }

  void fail(list_fault fault, int count) {
    check.fault = fault;
    check.page = shape.pages;
    check.row = rows;
    check.count = count;
  }

  void note_other_characters() {
    for (char32_t c : text)
      if (c >= 0x80 && !shown_by_code_page(c) &&
          shape.other_characters.find(c) == std::u32string::npos)
        shape.other_characters.push_back(c);
  }
};

}  // namespace

list_check measure_list(std::string_view list, list_encoding encoding, list_shape& shape) {
  shape = list_shape{};
  // The measurer holds shape by reference, so its results land directly in the caller's object.
  measurer m{encoding, shape, {}, 0, {}};
  scan_list(list, m);
  return m.check;
}

}  // namespace satzpro::pdf
