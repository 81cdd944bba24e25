// Pages and rows of a list file, its measures and the faults that make it
// no list file.
#include "pdf/list_shape.h"

#include <gtest/gtest.h>

#include <string>

#include "pdf/list_scan.h"

namespace satzpro::pdf {
namespace {

// Writes the pages and rows it is shown as "[row|row][row]", CR as "~".
struct recorder {
  std::string out;
  bool open = false;
  void page() {
    // A page has no end event of its own, so its bracket closes when the next page starts or in
    // done().
    if (open) out += ']';
    out += '[';
    open = true;
  }
  void row(std::string_view bytes) {
    // page() must have come before, as back() on an empty string is undefined. A last character of
    // '[' marks the first row of a page. An empty first row leaves that '[' last, so the case of
    // empty rows below uses CR LF, which shows as "~".
    if (out.back() != '[') out += '|';
    for (char c : bytes) out += c == '\r' ? '~' : c;
  }
  // Without a page the result stays empty, which tells an empty file apart from a page without
  // rows, "[]".
  std::string done() { return open ? out + "]" : out; }
};

struct scan_case {
  const char* name;
  std::string list;
  const char* pages;
};

TEST(ListScan, FormFeedsStartPagesAndLineFeedsEndRows) {
  const scan_case cases[] = {
      {"empty file: no page", "", ""},
      {"a form feed alone: one page without rows", "\f", "[]"},
      {"no form feed: one page", "A\r\nB\r\n", "[A~|B~]"},
      {"form feed before every page", "\fAB\r\n\fC\r\n", "[AB~][C~]"},
      {"text before the first form feed is a page", "X\r\n\fY\r\n", "[X~][Y~]"},
      {"a last form feed opens an empty page", "\fA\r\n\f", "[A~][]"},
      {"form feeds in a row: empty pages", "\f\f\f", "[][][]"},
      {"last row without LF", "\fA\r\nB", "[A~|B]"},
      {"CR after the last LF is no row", "\fA\r\n\r", "[A~]"},
      {"an empty row is a row", "\f\r\n\r\n", "[~|~]"},
      {"a form feed inside a row ends it and the page", "\fAB\fCD\r\n", "[AB][CD~]"},
      {"LF only", "\fA\nB\n", "[A|B]"},
  };
  for (const scan_case& c : cases) {
    // The recorder gathers text, so each case needs a new one.
    recorder r;
    scan_list(c.list, r);
    EXPECT_EQ(r.done(), c.pages) << c.name;
  }
}

// Each row ends in CR LF, so rows(3, "abc") is three finished rows and whatever follows starts a
// new one.
std::string rows(int count, const std::string& row) {
  std::string out;
  for (int i = 0; i < count; ++i) out += row + "\r\n";
  return out;
}

TEST(ListShape, TallestPageWidestRowAndPages) {
  list_shape shape;
  // The pages are 3, 5 and 1 rows tall. The widest row stands on the shortest page, so rows and
  // columns must come from different pages, and the CR must not count as an eighth column.
  const std::string list = "\f" + rows(3, "abc") + "\f" + rows(5, "ab") + "\f" + "abcdefg\r\n";
  EXPECT_EQ(measure_list(list, list_encoding::cp437, shape).fault, list_fault::none);
  EXPECT_EQ(shape.pages, 3);
  EXPECT_EQ(shape.rows, 5);
  EXPECT_EQ(shape.columns, 7);
}

TEST(ListShape, Utf8ColumnsAreCharactersNotBytes) {
  list_shape shape;
  // "Öl╗" is 2 + 1 + 3 bytes, three columns.
  EXPECT_EQ(measure_list("\f\xc3\x96l\xe2\x95\x97\r\n", list_encoding::utf8, shape).fault,
            list_fault::none);
  EXPECT_EQ(shape.columns, 3);
  EXPECT_TRUE(shape.other_characters.empty());
}

TEST(ListShape, CharactersBeyondTheCodePageAreNotedOnce) {
  list_shape shape;
  measure_list("\f\xe2\x82\xac \xe2\x82\xac \xc3\xa4 \xe2\x98\xba\r\n", list_encoding::utf8, shape);
  // The euro sign once; ä is in the code page, ☺ is the screen symbol of 0x01.
  EXPECT_EQ(shape.other_characters, U"\u20AC");
}

// Page and row count from 1. The count is rows for page_too_tall, columns for row_too_wide and 0
// for invalid_utf8.
struct fault_case {
  const char* name;
  std::string list;
  list_encoding encoding;
  list_fault fault;
  int page, row, count;
};

TEST(ListShape, WhatNoListFileHolds) {
  // The form feed is part of the string, so two of them make two pages, and an "x" row added at
  // the end becomes row 185 of page 2.
  const std::string page_of_184 = "\f" + rows(184, "x");
  const std::string row_of_354 = std::string(354, 'x');
  // These are 708 bytes but 354 columns, which pass because the limit counts characters.
  std::string utf8_row_of_354;
  for (int i = 0; i < 354; ++i) utf8_row_of_354 += "\xc3\xa4";
  const fault_case cases[] = {
      {"184 rows", page_of_184 + page_of_184, list_encoding::cp437, list_fault::none, 0, 0, 0},
      {"185 rows on page 2", page_of_184 + page_of_184 + "x\r\n", list_encoding::cp437,
       list_fault::page_too_tall, 2, 185, 185},
      {"185 rows without form feed", rows(185, "x"), list_encoding::cp437,
       list_fault::page_too_tall, 1, 185, 185},
      {"354 columns", "\f" + row_of_354 + "\r\n", list_encoding::cp437, list_fault::none, 0, 0, 0},
      {"354 columns and CR LF", "\f" + row_of_354 + "\r\r\n", list_encoding::cp437,
       list_fault::none, 0, 0, 0},
      {"355 columns in row 2", "\fa\r\n" + row_of_354 + "y\r\n", list_encoding::cp437,
       list_fault::row_too_wide, 1, 2, 355},
      {"354 two-byte characters", "\f" + utf8_row_of_354 + "\r\n", list_encoding::utf8,
       list_fault::none, 0, 0, 0},
      {"a stray continuation byte", "\fok\r\n\fok\r\nab\x84\r\n", list_encoding::utf8,
       list_fault::invalid_utf8, 2, 2, 0},
  };
  for (const fault_case& c : cases) {
    list_shape shape;
    const list_check check = measure_list(c.list, c.encoding, shape);
    EXPECT_EQ(check.fault, c.fault) << c.name;
    // The zeros of the cases without a fault are fillers and are not compared.
    if (c.fault == list_fault::none) continue;
    EXPECT_EQ(check.page, c.page) << c.name;
    EXPECT_EQ(check.row, c.row) << c.name;
    EXPECT_EQ(check.count, c.count) << c.name;
  }
}

}  // namespace
}  // namespace satzpro::pdf
