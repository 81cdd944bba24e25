// The description that `satzpro --outline=FILE` writes of a run, read back
// and checked against the list it is to describe: its pages, headings,
// contents rows and index page numbers, each on a page, row and columns
// that the list has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/row_text.h"

namespace satzpro::pdf {

// The pages and rows of a list, found when asked for.
class list_rows {
 public:
  list_rows(std::string_view list, list_encoding encoding);
  std::size_t bytes() const { return list_.size(); }
  int pages() const { return static_cast<int>(starts_.size()); }
  int rows(int page) const;                       // page from 1
  int columns(int page, int row) const;           // characters; row from 1
  std::string_view row(int page, int row) const;  // the bytes, CR included

 private:
  std::string_view page_text(int page) const;
  std::string_view list_;
  list_encoding encoding_;
  std::vector<std::size_t> starts_;  // after each page's form feed
};

enum class page_kind { text, index, contents };

struct described_page {
  int copy = 1;
  int number = 0;
  page_kind kind = page_kind::text;
};

struct described_heading {
  int level = 1;
  std::string number;  // UTF-8
  std::string title;   // UTF-8
  int page = 0;
  int row = 0;
};

// Where a listing (the contents, the index) begins; page 0: none.
struct described_listing {
  int page = 0;
  int row = 0;
  std::string title;  // UTF-8, may be empty
};

// A contents row or an index page number: its place and the page it
// points at.
struct described_link {
  int page = 0;
  int row = 0;
  int first_column = 0;
  int last_column = 0;
  int target = 0;
};

struct described_copy {
  int copy = 1;
  std::vector<described_heading> headings;
  described_listing contents;
  described_listing index;
  std::vector<described_link> links;
};

struct list_description {
  std::vector<described_page> pages;  // one per list page
  std::vector<described_copy> copies;
};

enum class description_fault { none, other_list, malformed };

// Reads the description of `list`; other_list when it records another
// list's size or page count, malformed (the reason, with the key or the
// byte offset, in error) when it is not such a description or names a
// page, row or column that the list does not have.
description_fault read_description(std::string_view json, const list_rows& list,
                                   list_description& out, std::string& error);

}  // namespace satzpro::pdf
