// The pages and rows of a list file. A form feed starts a page (the form
// feed a list file starts with opens page 1; text before a first form feed
// is a page of its own), LF ends a row, and the bytes after the last LF of a
// page form a last row unless they are empty or only CR. The rows are handed
// on as they stand, CR included.
#pragma once

#include <cstddef>
#include <string_view>

namespace satzpro::pdf {

// Calls visitor.page() before the rows of every page (also of a page without
// rows) and visitor.row(bytes) for every row, in order. An empty list has no
// page.
template <class Visitor>
void scan_list(std::string_view list, Visitor& visitor) {
  if (list.empty()) return;
  std::size_t pos = 0;
  if (list.front() == '\f') pos = 1;
  visitor.page();
  const std::size_t end = list.size();
  while (pos < end) {
    std::size_t stop = pos;
    while (stop < end && list[stop] != '\n' && list[stop] != '\f') ++stop;
    std::string_view row = list.substr(pos, stop - pos);
    if (stop < end && list[stop] == '\n') {
      visitor.row(row);
    } else if (row.find_first_not_of('\r') != std::string_view::npos) {
      visitor.row(row);  // the last row of a page or of the file, without LF
    }
    if (stop < end && list[stop] == '\f') visitor.page();
    pos = stop + 1;
  }
}

}  // namespace satzpro::pdf
