// The filling of text lines onto pending lines and page rows: where a line
// breaks, the word after a break starting the next line with the words
// after it, words wider than the text in pieces, a double blank ending a
// run, a column left of the margin, a margin pair of one column, wide
// margins, justification on and off. Every expected row is worked out by
// hand from the rule: a word fits while its last character lands before
// text_right, and a full line is justified into text_right.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "page/page.h"

namespace satzpro::page {
namespace {

struct fill_case {
  const char* what;
  int left, right;
  int start_column;  // 0: text_left
  bool justified;
  std::vector<std::string> lines;
  std::vector<std::string> rows;  // the page rows from text_left on, right-trimmed
  std::string pending;            // the pending line from text_left on, right-trimmed
  int column;                     // current_column at the end
};

void PrintTo(const fill_case& c, std::ostream* out) {
  *out << c.what;
}

std::string trimmed(const char* from, int n) {
  std::string t(from, static_cast<std::size_t>(n));
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

class Filling : public ::testing::TestWithParam<fill_case> {};

TEST_P(Filling, BreaksAsTheRuleSays) {
  const fill_case& c = GetParam();
  auto s = std::make_unique<program_state>();
  page_record& p = s->page;
  p.text_left = c.left;
  p.text_right = c.right;
  p.first_body_line = 1;
  p.last_body_line = 160;
  p.lines_per_page = 160;
  p.page_line = 1;
  p.numbering_started = true;
  p.current_column = c.start_column != 0 ? c.start_column : c.left;
  s->commands.justify_switch = c.justified ? justification::on : justification::off;
  for (const std::string& text : c.lines) {
    s->input.line_buffer.assign(text);
    s->input.line_length = static_cast<int>(text.size());
    fill_text_line(*s);
  }
  const int from = c.start_column != 0 && c.start_column < c.left ? c.start_column : c.left;
  ASSERT_EQ(p.page_line - 1, static_cast<int>(c.rows.size())) << c.what;
  for (std::size_t r = 0; r < c.rows.size(); ++r)
    EXPECT_EQ(trimmed(p.page_image[r].data() + (from - 1), line_width - from + 1), c.rows[r])
        << c.what << ", row " << r + 1;
  EXPECT_EQ(trimmed(p.pending_line.data() + (from - 1), line_width - from + 1), c.pending)
      << c.what;
  EXPECT_EQ(p.current_column, c.column) << c.what;
}

std::string repeated(const std::string& piece, int times) {
  std::string t;
  for (int i = 0; i < times; ++i) t += piece;
  return t;
}

const std::string ten_words = repeated("abcdefghi ", 25);  // 250 columns, the last blank

INSTANTIATE_TEST_SUITE_P(
    Cases, Filling,
    ::testing::Values(
        // Columns 1..10 take text; "ccc" would end in 11.
        fill_case{"a break after a run",
                  1,
                  11,
                  0,
                  false,
                  {"aaa bbb ccc dd", "e"},
                  {"aaa bbb"},
                  "ccc dd e",
                  10},
        // The first word of a line does not fit on the pending line.
        fill_case{"a break before the first word",
                  1,
                  11,
                  0,
                  false,
                  {"aaa bbb", "ccc dd"},
                  {"aaa bbb"},
                  "ccc dd",
                  8},
        // A word of exactly the text width (5) after a break.
        fill_case{
            "a word as wide as the text", 1, 6, 0, false, {"ab cdefg h"}, {"ab", "cdefg"}, "h", 3},
        // Wider than the text: the line ends, the word goes in pieces of 5.
        fill_case{"a word wider than the text",
                  1,
                  6,
                  0,
                  false,
                  {"ab cdefghijklm n"},
                  {"ab", "cdefg", "hijkl"},
                  "m n",
                  5},
        // "abc" ends its run at the double blank; "def" still fits, "gh" not.
        fill_case{
            "a double blank ends a run", 1, 9, 0, false, {"abc  def gh"}, {"abc def"}, "gh", 4},
        fill_case{"a run that ends at the double blank within reach",
                  1,
                  9,
                  0,
                  false,
                  {"abcdefg  h"},
                  {"abcdefg"},
                  "h",
                  3},
        // Column 3 is left of text_left 5: "ab" goes there word by word.
        fill_case{"a column left of the margin", 5, 20, 3, false, {"ab cd"}, {}, "ab cd", 9},
        // One column between the margins: every word of more is cut.
        fill_case{"margins one column apart", 10, 11, 0, false, {"ab c"}, {"a", "b"}, "c", 12},
        // The wrong way round: the rows take nothing of the pending line.
        fill_case{"margins the wrong way round", 12, 10, 0, false, {"ab c"}, {"", ""}, "c", 14},
        // Wide margins: 249 columns fit before text_right 254, 9 more do not.
        fill_case{"wide margins",
                  1,
                  254,
                  0,
                  false,
                  {ten_words, "abc"},
                  {},
                  ten_words.substr(0, 249) + " abc",
                  255},
        fill_case{"wide margins, a break",
                  1,
                  254,
                  0,
                  false,
                  {ten_words, ten_words},
                  {ten_words.substr(0, 249)},
                  ten_words.substr(0, 249),
                  251},
        // A word of 254 characters on 253 columns of text.
        fill_case{"the longest word",
                  1,
                  254,
                  0,
                  false,
                  {std::string(254, 'w')},
                  {std::string(253, 'w')},
                  "w",
                  3},
        // Justified: the four blanks left go to the only gap; of five over
        // three gaps, the first two get one more.
        fill_case{"justified", 1, 11, 0, true, {"aaa bbb ccc"}, {"aaa     bbb"}, "ccc", 5},
        fill_case{"justified, three gaps",
                  1,
                  12,
                  0,
                  true,
                  {"a b c d eeee"},
                  {"a   b   c  d"},
                  "eeee",
                  6}));

}  // namespace
}  // namespace satzpro::page
