// The size of a list: its pages, its tallest page and its widest row, and
// whether it can be a list file at all.
#pragma once

#include <string>
#include <string_view>

#include "pdf/row_text.h"

namespace satzpro::pdf {

// The most a list file holds: a page of 12 header rows, 160 body rows and 12
// footer rows; a row of a 99-column binding margin and 255 columns.
constexpr int tallest_list_page = 12 + 160 + 12;
constexpr int widest_list_row = 99 + 255;

struct list_shape {
  int pages = 0;
  int rows = 0;     // of the tallest page
  int columns = 0;  // of the widest row
  // The characters of the list that a row in code page 437 cannot show, each
  // once (only in UTF-8).
  std::u32string other_characters;
};

enum class list_fault { none, invalid_utf8, row_too_wide, page_too_tall };

struct list_check {
  list_fault fault = list_fault::none;
  int page = 0;   // where, counted from 1
  int row = 0;    // where, counted from 1
  int count = 0;  // the columns of the row, the rows of the page
};

// Measures the list and finds the first fault: a row that is not UTF-8, a
// row wider or a page taller than a list file has.
list_check measure_list(std::string_view list, list_encoding encoding, list_shape& shape);

}  // namespace satzpro::pdf
