// A long prose document with default settings: every page is 69 rows of 74
// columns, full lines are justified to column 74, paragraph ends are ragged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

TEST(ProsePages, ThousandParagraphsGiveExactPages) {
  std::mt19937 rng(7);
  const char* words[] = {"Haus", "Garten",     "und",    "der",     "Bahnhof",
                         "eine", "Stra\x94me", "Wetter", "schnell", "Donaudampfschiff",
                         "am",   "Rand"};
  std::string doc;
  std::vector<std::string> paragraph_last_words;
  for (int p = 0; p < 1000; ++p) {
    const int lines = 1 + static_cast<int>(rng() % 6);
    std::string last;
    for (int l = 0; l < lines; ++l) {
      std::string line;
      const int n = 5 + static_cast<int>(rng() % 10);
      for (int w = 0; w < n; ++w) {
        if (w) line += ' ';
        last = words[rng() % std::size(words)];
        line += last;
      }
      doc += line + "\r\n";
    }
    doc += (p % 2 ? "..NZ\r\n" : "..EZ=1\r\n");
  }
  platform::fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", doc);
  ASSERT_EQ(run::run_program(sys), 0);
  EXPECT_FALSE(sys.has_file("T.FHL"));
  const std::string& list = sys.file("T.LST");

  const std::size_t row_bytes = 74 + 2;
  std::size_t pos = 0;
  int pages = 0, full_lines = 0, ragged_lines = 0;
  while (pos < list.size()) {
    ASSERT_EQ(list[pos], '\f') << "page " << pages + 1;
    ++pos;
    for (int row = 0; row < 69; ++row) {
      ASSERT_LE(pos + row_bytes, list.size()) << "page " << pages + 1 << " row " << row + 1;
      const std::string r = list.substr(pos, 74);
      ASSERT_EQ(list.substr(pos + 74, 2), "\r\n");
      ASSERT_EQ(r.find('\f'), std::string::npos);
      pos += row_bytes;
      const auto last = r.find_last_not_of(' ');
      if (last == std::string::npos) continue;
      EXPECT_NE(r[0], ' ') << "text starts in column 1";
      if (last == 73)
        ++full_lines;
      else
        ++ragged_lines;
    }
    ++pages;
  }
  EXPECT_GT(pages, 10);
  // Each paragraph ends with exactly one ragged line (or, by chance, a full one).
  EXPECT_LE(ragged_lines, 1000);
  EXPECT_GE(ragged_lines, 900);
  EXPECT_GT(full_lines, 1000);
}

}  // namespace
}  // namespace satzpro
