// A long prose document with default settings: every page is 69 rows of 74
// columns, full lines are justified to column 74, paragraph ends are ragged;
// the whole list file is compared with the one the layout rules give.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

constexpr int width = 74;
constexpr int body_rows = 69;

struct paragraph {
  std::vector<std::string> words;
  bool empty_line_after = false;  // "..EZ=1" rather than "..NZ"
};

// A full line: the words with one blank between them end in column 73 at
// the latest; the blanks up to column 74 are spread over the gaps, one more
// to each of the middle gaps that take the remainder, the left one first.
std::string justified(const std::vector<std::string>& line_words) {
  std::size_t used = 0;
  for (const auto& w : line_words) used += w.size();
  const std::size_t gaps = line_words.size() - 1;
  if (gaps == 0) return line_words[0] + std::string(width - used, ' ');
  const std::size_t trailing = width - (used + gaps);
  const std::size_t each = trailing / gaps, rest = trailing % gaps;
  const std::size_t first_wide = (gaps - rest) / 2 + 1;
  std::string row = line_words[0];
  for (std::size_t g = 1; g <= gaps; ++g) {
    const bool wide = g >= first_wide && g < first_wide + rest;
    row += std::string(1 + each + (wide ? 1 : 0), ' ') + line_words[g];
  }
  return row;
}

// The list file as the layout rules give it: words flow into lines of at
// most 73 columns, every line that the next word ends is justified, the
// paragraph's last line stays ragged; "..EZ=1" adds an empty line except
// on the first body row of a page; pages of 69 body rows, a form feed
// before every page and CR LF after every row.
std::string expected_list(const std::vector<paragraph>& paragraphs) {
  std::vector<std::string> rows;
  for (const paragraph& p : paragraphs) {
    std::vector<std::string> line_words;
    int column = 1;  // next free column
    for (const std::string& w : p.words) {
      const int length = static_cast<int>(w.size());
      if (length > width - column) {
        rows.push_back(justified(line_words));
        line_words.clear();
        column = 1;
      }
      line_words.push_back(w);
      column += length + 1;
    }
    std::string last;
    for (const auto& w : line_words) last += (last.empty() ? "" : " ") + w;
    rows.push_back(last + std::string(width - last.size(), ' '));
    if (p.empty_line_after && rows.size() % body_rows != 0) rows.emplace_back(width, ' ');
  }
  while (rows.size() % body_rows != 0) rows.emplace_back(width, ' ');
  std::string list;
  for (std::size_t r = 0; r < rows.size(); ++r)
    list += (r % body_rows == 0 ? "\f" : "") + rows[r] + "\r\n";
  return list;
}

TEST(ProsePages, ThousandParagraphsGiveExactPages) {
  std::mt19937 rng(7);
  const char* words[] = {"Haus", "Garten",     "und",    "der",     "Bahnhof",
                         "eine", "Stra\x94me", "Wetter", "schnell", "Donaudampfschiff",
                         "am",   "Rand"};
  std::string doc;
  std::vector<paragraph> paragraphs(1000);
  for (int p = 0; p < 1000; ++p) {
    const int lines = 1 + static_cast<int>(rng() % 6);
    for (int l = 0; l < lines; ++l) {
      std::string line;
      const int n = 5 + static_cast<int>(rng() % 10);
      for (int w = 0; w < n; ++w) {
        if (w) line += ' ';
        paragraphs[static_cast<std::size_t>(p)].words.push_back(words[rng() % std::size(words)]);
        line += paragraphs[static_cast<std::size_t>(p)].words.back();
      }
      doc += line + "\r\n";
    }
    paragraphs[static_cast<std::size_t>(p)].empty_line_after = p % 2 == 0;
    doc += (p % 2 ? "..NZ\r\n" : "..EZ=1\r\n");
  }
  platform::fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", doc);
  ASSERT_EQ(run::run_program(sys), 0);
  EXPECT_FALSE(sys.has_file("T.FHL"));
  EXPECT_EQ(sys.file("T.LST"), expected_list(paragraphs));
}

}  // namespace
}  // namespace satzpro
