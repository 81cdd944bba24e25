// libFuzzer entry of satzpro-pdf's description reader: every input is a
// description, read against a list of four pages (two copies of a text page
// of three rows and a contents page of two, 20 columns each, 224 bytes: the
// list of tests/fuzz-outline-corpus/sample.json). The first byte chooses
// the list's encoding; a description read without a fault must hold only
// places that the list has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pdf/outline_reader.h"

namespace {

const std::string& sample_list() {
  static const std::string list = [] {
    const std::string row(20, 'x');
    const std::string text = "\f" + row + "\r\n" + row + "\r\n" + row + "\r\n";
    const std::string contents = "\f" + row + "\r\n" + row + "\r\n";
    return text + contents + text + contents;
  }();
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace satzpro::pdf;
  const list_encoding encoding =
      size > 0 && (data[0] & 1) != 0 ? list_encoding::utf8 : list_encoding::cp437;
  const list_rows rows(sample_list(), encoding);
  list_description description;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const description_fault fault = read_description(text, rows, description, error);
  if (fault == description_fault::malformed && error.empty()) std::abort();
  if (fault != description_fault::none) {
    if (!description.pages.empty() || !description.copies.empty()) std::abort();
    return 0;
  }
  if (description.pages.size() != static_cast<std::size_t>(rows.pages())) std::abort();
  for (const described_copy& copy : description.copies) {
    for (const described_heading& h : copy.headings)
      if (h.page < 1 || h.page > rows.pages() || h.row < 1 || h.row > rows.rows(h.page))
        std::abort();
    for (const described_link& l : copy.links)
      if (l.page < 1 || l.page > rows.pages() || l.row < 1 || l.row > rows.rows(l.page) ||
          l.first_column < 1 || l.last_column < l.first_column ||
          l.last_column > rows.columns(l.page, l.row) || l.target < 1 || l.target > rows.pages())
        std::abort();
  }
  return 0;
}
