// What the run printed where, for the outline file that --outline asks for:
// every list page with its copy, number and kind, and per copy the headings,
// keywords, contents rows and index page numbers with the list page, row
// and columns they stand on. Collected as the page output emits the rows;
// the list's bytes are not touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace satzpro {

enum class outline_kind : char { text, index, contents };

struct outline_page {
  int copy = 1;
  int number = 0;  // as the run counted it
  outline_kind kind = outline_kind::text;
};

// A place on the list: its page (1 = the first form feed), row (1 = the
// first after the form feed) and columns (from 1, the binding margin
// included).
struct outline_place {
  int page = 0;
  int row = 0;
  int first_column = 0;
  int last_column = 0;
};

struct outline_heading {
  int level = 1;       // 1..10
  std::string number;  // as printed, "2.1"
  std::string title;   // code-page bytes, trailing blanks cut
  outline_place place;
};

struct outline_keyword {
  std::string text;          // code-page bytes, trailing blanks cut
  std::vector<int> numbers;  // the page numbers the index prints
};

// A contents row points at its heading, an index page number at the text
// page of that number.
struct outline_link {
  outline_place place;
  int target = 0;  // contents: the heading (0-based); index: the page number
};

struct outline_copy {
  std::vector<outline_heading> headings;
  std::vector<outline_keyword> keywords;
  std::vector<outline_link> contents;
  std::vector<outline_link> index;
  outline_place index_start;  // page 0: no index
  outline_place contents_start;
  std::string index_title;  // code-page bytes, trailing blanks cut
  std::string contents_title;
};

struct outline_record {
  bool wanted = false;  // --outline given: collect
  std::vector<outline_page> pages;
  std::vector<outline_copy> copies;
  outline_kind kind = outline_kind::text;  // of the pages printed now
  std::uint64_t list_bytes = 0;            // written to the list file

  // The list page being composed.
  int next_page() const { return static_cast<int>(pages.size()) + 1; }
  // The bytes with their trailing blanks cut.
  static std::string trimmed(const char* bytes, std::size_t size) {
    while (size > 0 && bytes[size - 1] == ' ') --size;
    return {bytes, size};
  }
  // The copy of a pass (1..), begun with text pages.
  outline_copy& copy(int pass) {
    while (static_cast<int>(copies.size()) < pass) {
      copies.emplace_back();
      kind = outline_kind::text;
    }
    return copies[static_cast<std::size_t>(pass - 1)];
  }
};

}  // namespace satzpro
