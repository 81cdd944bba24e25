/*
 * Turns what the run recorded about its pages, headings, keywords and listings into one JSON text
 * and writes it to the outline file. The file is opened early, so that an unusable name ends the
 * run before the list file is created, but is filled last, when the byte and page totals are
 * complete. outline_json goes through the pages once and then through each copy, where page
 * numbers are resolved to positions in the whole list. The helpers append to one shared string, so
 * the order of calls is the order in the file.
 */
#include "output/outline_file.h"

#include <array>

#include "face/messages.h"
#include "output/failure_screens.h"
#include "output/fatal_lines.h"
#include "output/file_names.h"
#include "output/output_check.h"
#include "platform/cp437.h"

namespace satzpro::output {

using platform::file_id;

namespace {

const char* kind_name(outline_kind kind) {
  switch (kind) {
    case outline_kind::index:
      return "index";
    case outline_kind::contents:
      return "contents";
    case outline_kind::text:
      break;
  }
  return "text";
}

// Code-page bytes as a JSON string of their UTF-8 text.
void append_text(std::string& out, const std::string& bytes) {
  out += '"';
  for (char ch : platform::cp437::utf8_of(bytes)) {
    // Testing single bytes is enough: in UTF-8 the bytes of a longer character are all 0x80 or
    // above and cannot look like a quote or backslash.
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  out += '"';
}

// The key goes out unescaped, so it must be plain text; separators are left to the caller.
void append_number(std::string& out, const char* key, long long value) {
  out += '"';
  out += key;
  out += "\": ";
  out += std::to_string(value);
}

// Writes members without braces, so that the caller can add more to the same object.
void append_place(std::string& out, const outline_place& place, bool columns) {
  append_number(out, "page", place.page);
  out += ", ";
  append_number(out, "row", place.row);
  if (columns)
    out += ", \"columns\": [" + std::to_string(place.first_column) + ", " +
           std::to_string(place.last_column) + "]";
}

// "name": null, or the page and row where a listing begins, and its title.
void append_start(std::string& out, const char* name, const outline_place& place,
                  const std::string& title) {
  out += std::string("    \"") + name + "\": ";
  // Page 0 marks a listing that this copy does not have.
  if (place.page == 0) {
    out += "null";
  } else {
    out += '{';
    append_place(out, place, false);
    out += ", \"title\": ";
    append_text(out, title);
    out += '}';
  }
  out += ",\n";
}

// Writes the items of a list, one a line, each made by `item`.
template <class Items, class Item>
void append_list(std::string& out, const char* name, const Items& items, Item item,
                 const char* after) {
  out += std::string("    \"") + name + "\": [";
  bool first = true;
  for (const auto& entry : items) {
    // An item that returns false must have written nothing. `first` then stays true, so the next
    // entry still starts without a comma.
    if (!item(entry, first)) continue;
    first = false;
  }
  out += first ? "]" : "\n    ]";
  out += after;
}

}  // namespace

std::string outline_json(const outline_record& outline, bool utf8_list) {
  std::string out;
  out += "{\n  \"format\": \"satzpro outline\",\n";
  out += "  \"version\": 1,\n";
  out += "  \"list\": {";
  // flush_list adds to this count as it writes, so it is the full size only after the list file's
  // last flush.
  append_number(out, "bytes", static_cast<long long>(outline.list_bytes));
  out += ", ";
  append_number(out, "pages", static_cast<long long>(outline.pages.size()));
  out += std::string(", \"encoding\": \"") + (utf8_list ? "utf-8" : "cp437") + "\"},\n";
  out += "  \"pages\": [";
  for (std::size_t i = 0; i < outline.pages.size(); ++i) {
    const outline_page& page = outline.pages[i];
    out += i == 0 ? "\n    {" : ",\n    {";
    // "page" is the position in the whole list, counted from 1 across all copies; "number" is the
    // page's own number, which may occur again in another copy.
    append_number(out, "page", static_cast<long long>(i + 1));
    out += ", ";
    append_number(out, "copy", page.copy);
    out += ", ";
    append_number(out, "number", page.number);
    out += std::string(", \"kind\": \"") + kind_name(page.kind) + "\"}";
  }
  out += outline.pages.empty() ? "],\n" : "\n  ],\n";
  out += "  \"copies\": [";
  for (std::size_t c = 0; c < outline.copies.size(); ++c) {
    const outline_copy& copy = outline.copies[c];
    const int copy_number = static_cast<int>(c + 1);
    // The text (or index) page of each page number in this copy: the first.
    std::array<int, 1000> page_of{};
    // Built anew for each copy. If copy 1 fills five pages and copy 2 starts with number 1, then i
    // is 5 there and page_of[1] becomes 6. Contents pages are left out, so their numbers cannot
    // take the place of a text page, and the test for 0 keeps the first page when a number
    // repeats.
    for (std::size_t i = 0; i < outline.pages.size(); ++i) {
      const outline_page& page = outline.pages[i];
      if (page.copy == copy_number && page.kind != outline_kind::contents && page.number >= 0 &&
          page.number < 1000 && page_of[static_cast<std::size_t>(page.number)] == 0)
        page_of[static_cast<std::size_t>(page.number)] = static_cast<int>(i + 1);
    }
    // 0 means no such page in this copy, which is unambiguous because positions start at 1. The
    // range test also protects the array from numbers outside 0 to 999.
    auto target_of = [&](int number) {
      return number >= 0 && number < 1000 ? page_of[static_cast<std::size_t>(number)] : 0;
    };
    out += c == 0 ? "\n  {\n" : ",\n  {\n";
    out += "    ";
    append_number(out, "copy", copy_number);
    out += ",\n";
    append_list(
        out, "headings", copy.headings,
        [&](const outline_heading& h, bool first) {
          out += first ? "\n      {" : ",\n      {";
          append_number(out, "level", h.level);
          out += ", \"number\": ";
          append_text(out, h.number);
          out += ", \"title\": ";
          append_text(out, h.title);
          out += ", ";
          append_place(out, h.place, true);
          out += '}';
          return true;
        },
        ",\n");
    append_list(
        out, "keywords", copy.keywords,
        [&](const outline_keyword& k, bool first) {
          out += first ? "\n      {" : ",\n      {";
          out += "\"text\": ";
          append_text(out, k.text);
          out += ", \"pages\": [";
          bool none = true;
          for (int number : k.numbers) {
            const int page = target_of(number);
            // A number without a page is skipped, but the keyword stays, if need be with an empty
            // list. Numbers 3, 1200 and 5, with 3 on page 7 and 5 on page 9, give [7, 9].
            if (page == 0) continue;
            out += none ? "" : ", ";
            out += std::to_string(page);
            none = false;
          }
          out += "]}";
          return true;
        },
        ",\n");
    append_start(out, "contents", copy.contents_start, copy.contents_title);
    append_list(
        out, "contents_rows", copy.contents,
        [&](const outline_link& row, bool first) {
          // The target is an index into this copy's headings, counted from 0; a row that matches
          // no heading is left out.
          if (row.target < 0 || row.target >= static_cast<int>(copy.headings.size())) return false;
          out += first ? "\n      {" : ",\n      {";
          append_place(out, row.place, true);
          out += ", ";
          append_number(out, "target",
                        copy.headings[static_cast<std::size_t>(row.target)].place.page);
          out += '}';
          return true;
        },
        ",\n");
    append_start(out, "index", copy.index_start, copy.index_title);
    append_list(
        out, "index_numbers", copy.index,
        [&](const outline_link& number, bool first) {
          // Here the target is a page number, not an index, so it goes through target_of; an entry
          // without a page is dropped, as a link needs somewhere to lead.
          const int page = target_of(number.target);
          if (page == 0) return false;
          out += first ? "\n      {" : ",\n      {";
          append_place(out, number.place, true);
          out += ", ";
          append_number(out, "target", page);
          out += '}';
          return true;
        },
        "\n");
    // No line end here: the next copy begins with ",\n", and after the last one the closing text
    // supplies it.
    out += "  }";
  }
  out += outline.copies.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

void open_outline_file(program_state& s) {
  if (!s.outline.wanted) return;
  // The list file and the error log are opened later: the same file as
  // either is refused before anything is created.
  const std::string outline = system_name(s, file_id::outline);
  for (file_id other : {file_id::list, file_id::error_log}) {
    const std::string name = system_name(s, other);
    if (!s.io.sys->same_file(name, outline)) continue;
    // Noted here because both names are known. show_io_failure makes a line of its own from
    // same_file_as(), and note_fatal_end drops that as the second.
    note_fatal_end(
        s, face::text(face::message::is_the_same_file, {shown_name(outline), shown_name(name)}));
    // No open was tried, so the status that the failure screen shows is set by hand.
    s.io.last_file_status = {'9', platform::detail_same_file};
    show_io_failure(s, output_file::outline, file_operation::open);
  }
  if (s.io.failed(s.io.sys->open(file_id::outline, outline, platform::direction::output)))
    show_io_failure(s, output_file::outline, file_operation::open);
  begin_output(s, output_file::outline);
}

void write_outline_file(program_state& s) {
  if (!s.outline.wanted) return;
  // The whole text is built in memory first and goes out in a single write.
  const std::string json = outline_json(s.outline, s.options.list_encoding == text_encoding::utf8);
  if (s.io.failed(s.io.sys->write(file_id::outline, json.data(), json.size())))
    show_io_failure(s, output_file::outline, file_operation::write);
  if (s.io.failed(s.io.sys->close(file_id::outline)))
    show_io_failure(s, output_file::outline, file_operation::close);
}

}  // namespace satzpro::output
