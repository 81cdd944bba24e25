// The description of a list read back: what it gives, and every way it is
// refused (another list's, malformed, places the list does not have).
#include "pdf/outline_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace satzpro::pdf {
namespace {

// Two copies of one page of text and a contents page each: 4 pages.
// Page 1: three rows of 20 columns; page 2 (contents): two rows; the same
// again for copy 2. 4 * 1 form feeds, 10 rows of 22 bytes: 224 bytes.
std::string sample_list() {
  // A row has 22 bytes with its CR and LF, so a text page has 1 + 66 = 67 bytes and a contents
  // page 1 + 44 = 45. Twice both makes 2 * (67 + 45) = 224, the size the description below
  // records.
  const std::string row(20, 'x');
  const std::string text = "\f" + row + "\r\n" + row + "\r\n" + row + "\r\n";
  const std::string contents = "\f" + row + "\r\n" + row + "\r\n";
  return text + contents + text + contents;
}

// The tests replace pieces of this text by their exact spelling, and two expected byte offsets,
// 376 and 448, count into it, so a change of spacing or order here affects them. Copy 1 has null
// for its index and copy 2 has an index, so both ways through listing are run. The reader does not
// ask for encoding, keywords or the columns of headings.
const char* const sample_description = R"({
  "format": "satzpro outline", "version": 1,
  "list": {"bytes": 224, "pages": 4, "encoding": "cp437"},
  "pages": [
    {"page": 1, "copy": 1, "number": 1, "kind": "text"},
    {"page": 2, "copy": 1, "number": 1, "kind": "contents"},
    {"page": 3, "copy": 2, "number": 1, "kind": "text"},
    {"page": 4, "copy": 2, "number": 1, "kind": "contents"}
  ],
  "copies": [
  {"copy": 1,
   "headings": [{"level": 1, "number": "1", "title": "Erster", "page": 1, "row": 2,
                 "columns": [1, 10]}],
   "keywords": [],
   "contents": {"page": 2, "row": 1, "title": ""},
   "contents_rows": [{"page": 2, "row": 2, "columns": [1, 20], "target": 1}],
   "index": null,
   "index_numbers": []},
  {"copy": 2,
   "headings": [{"level": 1, "number": "1", "title": "Über", "page": 3, "row": 2,
                 "columns": [1, 10]},
                {"level": 2, "number": "1.1", "title": "Zwei", "page": 3, "row": 3,
                 "columns": [1, 10]}],
   "keywords": [{"text": "x", "pages": [3]}],
   "contents": {"page": 4, "row": 1, "title": "Inhalt"},
   "contents_rows": [{"page": 4, "row": 2, "columns": [1, 20], "target": 3}],
   "index": {"page": 3, "row": 3, "title": "Index"},
   "index_numbers": [{"page": 3, "row": 3, "columns": [19, 20], "target": 3}]}
  ]
})";

// Changes the first match only: "kind": "contents"} therefore hits pages[1], not pages[3], and a
// longer piece is needed to reach a later place.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A piece that is not in the sample fails the test here; otherwise the sample would go on
  // unchanged and the case would not test its fault.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ListRows, PagesRowsAndColumns) {
  // Adds a fifth page with one row ended by CR LF and a last row without LF, which still counts
  // because it is not empty. The list needs a variable of its own, since list_rows keeps only a
  // view of it.
  const std::string list = sample_list() + "\fa\r\nlast row without LF";
  const list_rows rows(list, list_encoding::cp437);
  EXPECT_EQ(rows.pages(), 5);
  EXPECT_EQ(rows.rows(1), 3);
  EXPECT_EQ(rows.rows(2), 2);
  EXPECT_EQ(rows.rows(5), 2);
  // The row has 21 bytes with its CR, but the CR is no column.
  EXPECT_EQ(rows.columns(1, 3), 20);
  EXPECT_EQ(rows.columns(5, 2), 19);
  // The LF that ends the row is cut off, while the CR stays.
  EXPECT_EQ(rows.row(5, 1), "a\r");
  const std::string utf8 = "\f\xc3\x84\xe2\x95\x90x\r\n";  // Ä═x
  EXPECT_EQ(list_rows(utf8, list_encoding::utf8).columns(1, 1), 3);
}

TEST(ReadDescription, TheSampleAsWritten) {
  const std::string list = sample_list();
  list_description d;
  std::string error;
  ASSERT_EQ(read_description(sample_description, list_rows(list, list_encoding::cp437), d, error),
            description_fault::none)
      << error;
  ASSERT_EQ(d.pages.size(), 4U);
  EXPECT_EQ(d.pages[1].kind, page_kind::contents);
  EXPECT_EQ(d.pages[2].copy, 2);
  ASSERT_EQ(d.copies.size(), 2U);
  const described_copy& last = d.copies[1];
  ASSERT_EQ(last.headings.size(), 2U);
  EXPECT_EQ(last.headings[0].title, "Über");
  EXPECT_EQ(last.headings[1].level, 2);
  EXPECT_EQ(last.headings[1].row, 3);
  EXPECT_EQ(last.contents.title, "Inhalt");
  EXPECT_EQ(last.index.page, 3);
  // The null index of copy 1 leaves page at 0, the mark for none.
  EXPECT_EQ(d.copies[0].index.page, 0);
  ASSERT_EQ(last.links.size(), 2U);
  // links[0] is the contents row on page 4 and links[1] the index number, since read takes
  // contents_rows first.
  EXPECT_EQ(last.links[1].first_column, 19);
  EXPECT_EQ(last.links[1].target, 3);
}

TEST(ReadDescription, AnotherListsDescriptionRefused) {
  const std::string list = sample_list();
  const list_rows rows(list, list_encoding::cp437);
  // Changes the byte count and the page count one at a time, so each alone must be enough. The
  // piece "pages": 4, occurs only in the list object. The array of pages still has 4 entries, but
  // the recorded sizes are compared first, so the result is other_list and not malformed.
  for (const auto& [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
           {R"("bytes": 224)", R"("bytes": 225)"},
           {R"("pages": 4,)", R"("pages": 5,)"},
       }) {
    list_description d;
    std::string error;
    EXPECT_EQ(read_description(replaced(sample_description, from, to), rows, d, error),
              description_fault::other_list)
        << to;
  }
  // The same description of a list one page shorter.
  const std::string shorter = list.substr(0, list.rfind('\f'));
  list_description d;
  std::string error;
  EXPECT_EQ(
      read_description(sample_description, list_rows(shorter, list_encoding::cp437), d, error),
      description_fault::other_list);
}

// Each case gives a text and the exact message for its fault. Some fail in parsing or at the
// format, version and sizes, the others in description_reader, where the path in the message
// counts array items from 0, while pages, rows and columns count from 1.
TEST(ReadDescription, MalformedRefusedWithTheKeyOrTheByte) {
  const std::string list = sample_list();
  const list_rows rows(list, list_encoding::cp437);
  // Some limits depend on values read before: with columns [20, 19] the first passes and the
  // second must then be from 20 to 20, so columns[1] is the one named. A target of
  // 99999999999999999999 does not fit 64 bits and is parsed as a double, so it is reported as no
  // whole number and not as out of range.
  struct fault_case {
    std::string text;
    std::string error;
  };
  // A std::string, because a case takes the first 40 bytes with substr: JSON cut short there has
  // its fault at byte 41.
  const std::string d = sample_description;
  // A byte offset counts from 1 to the first byte that cannot continue the
  // JSON: the end of a text cut short, the "{" of the first copy where a
  // key is due, the byte FF inside a string.
  const fault_case cases[] = {
      {"", "not valid JSON (at byte 1)"},
      {"{\"format\": ", "not valid JSON (at byte 12)"},
      {d.substr(0, 40), "not valid JSON (at byte 41)"},
      {"[1, 2]", "the description is not an object"},
      {"{}", "the key format is missing"},
      {replaced(d, "satzpro outline", "other"), "format is not \"satzpro outline\""},
      {replaced(d, R"("version": 1)", R"("version": 2)"),
       "version 2 is not known (this satzpro-pdf reads version 1)"},
      {replaced(d, R"("version": 1)", R"("version": "1")"), "version is not a whole number"},
      {replaced(d, R"("version": 1)", R"("version": 1.5)"), "version is not a whole number"},
      {replaced(d, R"("bytes": 224, )", ""), "the key list.bytes is missing"},
      {replaced(d, R"("bytes": 224)", R"("bytes": -1)"),
       "list.bytes is -1, not from 0 to "
       "9223372036854775807"},
      {replaced(d, R"("pages": [)", R"("pagez": [)"), "the key pages is missing"},
      {replaced(d, R"({"page": 2, "copy": 1, "number": 1, "kind": "contents"},)", ""),
       "pages lists 3 pages, the list has 4"},
      {replaced(d, R"({"page": 2, "copy": 1)", R"({"page": 3, "copy": 1)"),
       "pages[1].page is 3, not from 2 to 2"},
      {replaced(d, R"("page": 2, "copy": 1)", R"("page": 2, "copy": 3)"),
       "pages[1].copy is 3, not from 1 to 2"},
      {replaced(d, R"("number": 1, "kind": "contents"})", R"("number": 1000, "kind": "contents"})"),
       "pages[1].number is 1000, not from 0 to 999"},
      {replaced(d, R"("kind": "contents"})", R"("kind": "cover"})"),
       "pages[1].kind is \"cover\", not \"text\", \"index\" or \"contents\""},
      {replaced(d, R"("kind": "contents"})", R"("kind": 3})"), "pages[1].kind is not text"},
      {replaced(d, R"("copies": [)", R"("copies": {)"), "not valid JSON (at byte 376)"},
      {replaced(d, R"({"copy": 2,)", R"({"copy": 3,)"), "copies[1].copy is 3, not from 2 to 2"},
      {replaced(d, R"("title": "Über", "page": 3)", R"("title": "Über", "page": 5)"),
       "copies[1].headings[0].page is 5, not from 1 to 4"},
      {replaced(d, R"("title": "Über", "page": 3, "row": 2)",
                R"("title": "Über", "page": 3, "row": 4)"),
       "copies[1].headings[0].row is 4, not from 1 to 3"},
      {replaced(d, R"("level": 2)", R"("level": 11)"),
       "copies[1].headings[1].level is 11, not from 1 to 10"},
      {replaced(d, R"("title": "Zwei", )", ""), "the key copies[1].headings[1].title is missing"},
      {replaced(d, R"("title": "Zwei")", R"("title": null)"),
       "copies[1].headings[1].title is not text"},
      {replaced(d, R"("headings": [{"level": 1, "number": "1", "title": "Erster")",
                R"("headings": [3, {"level": 1, "number": "1", "title": "Erster")"),
       "copies[0].headings[0] is not an object"},
      {replaced(d, R"("contents": {"page": 4, "row": 1, "title": "Inhalt"})",
                R"("contents": {"page": 4, "row": 3, "title": "Inhalt"})"),
       "copies[1].contents.row is 3, not from 1 to 2"},
      {replaced(d, R"("index": null,)", ""), "the key copies[0].index is missing"},
      {replaced(d, R"("columns": [19, 20])", R"("columns": [19, 21])"),
       "copies[1].index_numbers[0].columns[1] is 21, not from 19 to 20"},
      {replaced(d, R"("columns": [19, 20])", R"("columns": [20, 19])"),
       "copies[1].index_numbers[0].columns[1] is 19, not from 20 to 20"},
      {replaced(d, R"("columns": [19, 20])", R"("columns": [0, 20])"),
       "copies[1].index_numbers[0].columns[0] is 0, not from 1 to 20"},
      {replaced(d, R"("columns": [19, 20])", R"("columns": [19])"),
       "copies[1].index_numbers[0].columns is not two columns"},
      {replaced(d, R"("columns": [19, 20], "target": 3)", R"("columns": [19, 20], "target": 0)"),
       "copies[1].index_numbers[0].target is 0, not from 1 to 4"},
      {replaced(d, R"("contents_rows": [{"page": 4)", R"("contents_rows": [{"page": 9)"),
       "copies[1].contents_rows[0].page is 9, not from 1 to 4"},
      {replaced(d, R"("page": 2, "row": 2, "columns": [1, 20], "target": 1)",
                R"("page": 2, "row": 2, "columns": [1, 20], "target": 99999999999999999999)"),
       "copies[0].contents_rows[0].target is not a whole number"},
      {replaced(d, "\"Erster\"", "\"Erster\xff\""), "not valid JSON (at byte 448)"},
      {replaced(d, R"("version": 1)", R"("version": 1e999)"),
       "not valid JSON (number overflow parsing '1e999')"},
  };
  for (const fault_case& c : cases) {
    // A new result for each case, so that nothing left by one can change the outcome of the next.
    list_description out;
    std::string error;
    EXPECT_EQ(read_description(c.text, rows, out, error), description_fault::malformed) << c.error;
    EXPECT_EQ(error, c.error);
    // A fault in copies[1] comes after the four pages and copies[0] have been stored, so this also
    // shows that they are dropped again.
    EXPECT_TRUE(out.pages.empty() && out.copies.empty()) << c.error;
  }
}

}  // namespace
}  // namespace satzpro::pdf
