/*
 * Reads a JSON description of a list and accepts it only if it fits the list at hand and the
 * places it names exist there. read_description parses the text, checks format, version and sizes,
 * and then has description_reader fill the result, which asks list_rows for the rows and columns
 * of each place. The small helpers fetch one value and throw malformed, with the path of the key,
 * when it is missing or wrong; read_description turns that into an error text and an empty result.
 * Keys that are not asked for are ignored.
 */
#include "pdf/outline_reader.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <limits>

#include "face/messages.h"
#include "pdf/list_scan.h"

namespace satzpro::pdf {

using face::message;
using face::text;
using nlohmann::json;

// The list "\fA\fB" gives the starts 1 and 3, so two pages. A form feed at the very end adds a
// start equal to the list's size, an empty last page. An empty list has no starts and no pages.
list_rows::list_rows(std::string_view list, list_encoding encoding)
    : list_(list), encoding_(encoding) {
  if (list.empty()) return;
  std::size_t pos = list.front() == '\f' ? 1 : 0;
  starts_.push_back(pos);
  for (;;) {
    const void* found = std::memchr(list.data() + pos, '\f', list.size() - pos);
    if (found == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(found) - list.data()) + 1;
    starts_.push_back(pos);
  }
}

// The caller must pass a page from 1 to pages(), as it indexes starts_ directly. The next page's
// start lies one past its form feed, so taking 1 off leaves the form feed out: in "\fA\fB" page 1
// starts at 1 and ends before 3 - 1 = 2, which is the A.
std::string_view list_rows::page_text(int page) const {
  const std::size_t start = starts_[static_cast<std::size_t>(page - 1)];
  const std::size_t end =
      page < pages() ? starts_[static_cast<std::size_t>(page)] - 1 : list_.size();
  return list_.substr(start, end - start);
}

namespace {

// The rows of one page's text (it holds no form feed), as scan_list finds them.
struct row_finder {
  int wanted = 0;  // 0: count only
  int rows = 0;
  std::string_view found;
  void page() {}
  void row(std::string_view bytes) {
    // rows is at least 1 here, so a wanted of 0 matches nothing and the rows are only counted.
    if (++rows == wanted) found = bytes;
  }
};

}  // namespace

int list_rows::rows(int page) const {
  row_finder finder;
  scan_list(page_text(page), finder);
  return finder.rows;
}

std::string_view list_rows::row(int page, int row) const {
  row_finder finder;
  finder.wanted = row;
  scan_list(page_text(page), finder);
  return finder.found;
}

// Counts characters, not bytes, after decoding: the UTF-8 row Ä═x has 6 bytes and 3 columns.
int list_rows::columns(int page, int row) const {
  std::u32string text;
  decode_row(encoding_, this->row(page, row), text);
  return static_cast<int>(text.size());
}

namespace {

// A fault found in the description: the reason, for the message.
struct malformed {
  std::string reason;
};

std::string key_path(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

std::string item_path(const std::string& parent, std::size_t i) {
  return parent + "[" + std::to_string(i) + "]";
}

// The reference points into the parsed tree and lasts only as long as that. A key whose value is
// null counts as present, which listing relies on.
const json& member(const json& object, const std::string& parent, const char* key) {
  if (!object.is_object())
    throw malformed{
        text(message::not_an_object, {parent.empty() ? text(message::the_description) : parent})};
  const auto found = object.find(key);
  if (found == object.end()) throw malformed{text(message::key_missing, {key_path(parent, key)})};
  return *found;
}

long long whole_number(const json& value, const std::string& path, long long low, long long high) {
  // nlohmann-json parses integers too large for 64 bits as doubles, so they fail here, as do 1.5
  // and 1.0.
  if (!value.is_number_integer()) throw malformed{text(message::not_a_whole_number, {path})};
  // An unsigned value above the largest long long could turn negative in the conversion, so it is
  // held at that maximum: 2^63 becomes 2^63 - 1, which a lower limit still refuses.
  const long long n = value.is_number_unsigned() && value.get<unsigned long long>() >
                                                        static_cast<unsigned long long>(
                                                            std::numeric_limits<long long>::max())
                          ? std::numeric_limits<long long>::max()
                          : value.get<long long>();
  if (n < low || n > high)
    throw malformed{text(message::number_out_of_range,
                         {path, std::to_string(n), std::to_string(low), std::to_string(high)})};
  return n;
}

int number_at(const json& object, const std::string& parent, const char* key, long long low,
              long long high) {
  // The cast keeps the value because the range is checked first; low and high must therefore fit
  // an int.
  return static_cast<int>(
      whole_number(member(object, parent, key), key_path(parent, key), low, high));
}

std::string text_at(const json& object, const std::string& parent, const char* key) {
  const json& value = member(object, parent, key);
  if (!value.is_string()) throw malformed{text(message::not_text, {key_path(parent, key)})};
  return value.get<std::string>();
}

const json& array_at(const json& object, const std::string& parent, const char* key) {
  const json& value = member(object, parent, key);
  if (!value.is_array()) throw malformed{text(message::not_a_list, {key_path(parent, key)})};
  return value;
}

// nlohmann-json's reason without its "[json.exception.NAME.ID] ".
std::string reason_of(const json::exception& e) {
  const std::string_view what = e.what();
  const std::size_t end = what.find("] ");
  return std::string(end == std::string_view::npos ? what : what.substr(end + 2));
}

class description_reader {
 public:
  explicit description_reader(const list_rows& list) : list_(list) {}

  // The page and row of an object: within the list.
  void place(const json& item, const std::string& path, int& page, int& row) {
    // The page is checked first, because rows() indexes the page starts with it.
    page = number_at(item, path, "page", 1, list_.pages());
    const int rows = list_.rows(page);
    // Without this, a page without rows would be reported with a range from 1 to 0.
    if (rows == 0)
      throw malformed{
          text(message::page_without_rows, {key_path(path, "page"), std::to_string(page)})};
    row = number_at(item, path, "row", 1, rows);
  }

  described_link link(const json& item, const std::string& path) {
    described_link l;
    place(item, path, l.page, l.row);
    const json& columns = array_at(item, path, "columns");
    const std::string columns_path = key_path(path, "columns");
    if (columns.size() != 2) throw malformed{text(message::not_two_columns, {columns_path})};
    // In a row of 20 columns the pair 19, 20 passes: 19 lies in 1 to 20, then 20 in 19 to 20.
    // Equal columns mark a single one. An empty row has width 0, so no column fits it.
    const int width = list_.columns(l.page, l.row);
    l.first_column =
        static_cast<int>(whole_number(columns[0], item_path(columns_path, 0), 1, width));
    l.last_column = static_cast<int>(
        whole_number(columns[1], item_path(columns_path, 1), l.first_column, width));
    l.target = number_at(item, path, "target", 1, list_.pages());
    return l;
  }

  described_listing listing(const json& copy, const std::string& parent, const char* key) {
    const json& value = member(copy, parent, key);
    described_listing l;
    // null says that the copy has no such listing, and the result keeps page 0. A key left out is
    // refused by member instead.
    if (value.is_null()) return l;
    const std::string path = key_path(parent, key);
    place(value, path, l.page, l.row);
    l.title = text_at(value, path, "title");
    return l;
  }

  // Fills out as it goes, so after a throw it holds part of the description; read_description
  // clears it.
  void read(const json& root, list_description& out) {
    const json& pages = array_at(root, "", "pages");
    if (pages.size() != static_cast<std::size_t>(list_.pages()))
      throw malformed{text(message::page_count_differs,
                           {std::to_string(pages.size()), std::to_string(list_.pages())})};
    const json& copies = array_at(root, "", "copies");
    // The bound keeps the cast to int in range. With no copies the limit is 0, and the copy of the
    // first page is refused.
    const int copy_count = static_cast<int>(std::min<std::size_t>(copies.size(), 1000000));
    out.pages.reserve(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const json& item = pages[i];
      const std::string path = item_path("pages", i);
      described_page p;
      // Both limits are the same, so the entries must run in list order with none left out:
      // pages[1] must say page 2.
      number_at(item, path, "page", static_cast<long long>(i + 1), static_cast<long long>(i + 1));
      p.copy = number_at(item, path, "copy", 1, copy_count);
      p.number = number_at(item, path, "number", 0, 999);
      const std::string kind = text_at(item, path, "kind");
      if (kind == "text") {
        p.kind = page_kind::text;
      } else if (kind == "index") {
        p.kind = page_kind::index;
      } else if (kind == "contents") {
        p.kind = page_kind::contents;
      } else {
        throw malformed{text(message::unknown_page_kind, {key_path(path, "kind"), kind})};
      }
      out.pages.push_back(p);
    }
    for (std::size_t c = 0; c < copies.size(); ++c) {
      const json& item = copies[c];
      const std::string path = item_path("copies", c);
      described_copy copy;
      // Copies must likewise be numbered 1, 2, 3 in order, so copy n of a page is found at
      // out.copies[n - 1].
      copy.copy = number_at(item, path, "copy", static_cast<long long>(c + 1),
                            static_cast<long long>(c + 1));
      const json& headings = array_at(item, path, "headings");
      const std::string headings_path = key_path(path, "headings");
      for (std::size_t h = 0; h < headings.size(); ++h) {
        const std::string heading_path = item_path(headings_path, h);
        described_heading d;
        d.level = number_at(headings[h], heading_path, "level", 1, 10);
        d.number = text_at(headings[h], heading_path, "number");
        d.title = text_at(headings[h], heading_path, "title");
        place(headings[h], heading_path, d.page, d.row);
        copy.headings.push_back(std::move(d));
      }
      copy.contents = listing(item, path, "contents");
      copy.index = listing(item, path, "index");
      // Both kinds of link go into one vector, contents rows before index numbers.
      for (const char* key : {"contents_rows", "index_numbers"}) {
        const json& links = array_at(item, path, key);
        const std::string links_path = key_path(path, key);
        for (std::size_t l = 0; l < links.size(); ++l)
          copy.links.push_back(link(links[l], item_path(links_path, l)));
      }
      out.copies.push_back(std::move(copy));
    }
  }

 private:
  const list_rows& list_;
};

}  // namespace

description_fault read_description(std::string_view json_text, const list_rows& list,
                                   list_description& out, std::string& error) {
  // Cleared at once, so that the return for another list gives an empty result too.
  out = list_description{};
  json root;
  try {
    root = json::parse(json_text.begin(), json_text.end());
  } catch (const json::parse_error& e) {
    error = text(message::not_json_at_byte, {std::to_string(e.byte)});
    return description_fault::malformed;
  } catch (const json::exception& e) {  // a number beyond a double
    error = text(message::not_json, {reason_of(e)});
    return description_fault::malformed;
  }
  try {
    // Format, version and sizes are checked before the places, so the description of another list
    // is reported as such and not as a page or row out of range.
    if (text_at(root, "", "format") != "satzpro outline")
      throw malformed{text(message::not_an_outline)};
    const int version = number_at(root, "", "version", 0, std::numeric_limits<int>::max());
    if (version != 1) throw malformed{text(message::unknown_version, {std::to_string(version)})};
    const json& described = member(root, "", "list");
    const long long bytes = whole_number(member(described, "list", "bytes"), "list.bytes", 0,
                                         std::numeric_limits<long long>::max());
    const long long pages = whole_number(member(described, "list", "pages"), "list.pages", 0,
                                         std::numeric_limits<long long>::max());
    if (static_cast<unsigned long long>(bytes) != list.bytes() || pages != list.pages())
      return description_fault::other_list;
    description_reader(list).read(root, out);
  } catch (const malformed& fault) {
    out = list_description{};
    error = fault.reason;
    return description_fault::malformed;
  } catch (const json::exception& e) {
    out = list_description{};
    error = reason_of(e);
    return description_fault::malformed;
  }
  return description_fault::none;
}

}  // namespace satzpro::pdf
