// The keyword table: entries in order of first recording, pages once each,
// and the silent limits of 350 keywords and 50 pages per keyword, also for
// keywords that differ only in their last column or in case.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "index/index.h"
#include "platform/fake_platform.h"
#include "run/run_frame.h"
#include "state/program_state.h"

namespace satzpro::index {
namespace {

struct KeywordTable : ::testing::Test {
  std::unique_ptr<program_state> s = std::make_unique<program_state>();
  KeywordTable() { s->commands.index_wanted = wanted::yes; }

  void record(const std::string& keyword, int page) {
    s->page.next_page_number = page;
    s->index.keyword_entry.assign(keyword);
    register_keyword(*s);
  }
  std::string keyword(int entry) const {
    return std::string(
        s->index.keyword_index.entries[static_cast<std::size_t>(entry)].keyword.view());
  }
  std::string pages(int entry) const {
    const auto at = static_cast<std::size_t>(entry);
    const index_pages& p = s->index.keyword_index.pages[at];
    std::string out;
    for (int i = 0; i < s->index.keyword_index.entries[at].ref_count; ++i)
      out.append(page_reference(p, i).data(), 4);
    return out;
  }
};

// Forty columns: the word, its dot leaders and blanks.
std::string with_leaders(const std::string& word) {
  std::string k = word + std::string(40 - word.size(), ' ');
  for (int high = 40; high >= 2; high -= 2) {
    if (k[static_cast<std::size_t>(high - 1)] != ' ' ||
        k[static_cast<std::size_t>(high - 2)] != ' ')
      break;
    k[static_cast<std::size_t>(high - 1)] = '.';
  }
  return k;
}

TEST_F(KeywordTable, EntriesKeepTheOrderOfFirstRecordingAndPagesOnce) {
  record("Satz", 3);
  record("Absatz", 3);
  record("Satz", 3);  // same page again: nothing new
  record("satz", 4);  // other case: another keyword
  record("Satz", 7);
  record("Absatz", 12);
  ASSERT_EQ(s->index.index_used, 3);
  EXPECT_EQ(keyword(0), with_leaders("Satz"));
  EXPECT_EQ(keyword(1), with_leaders("Absatz"));
  EXPECT_EQ(keyword(2), with_leaders("satz"));
  EXPECT_EQ(pages(0), "   3   7");
  EXPECT_EQ(pages(1), "   3  12");
  EXPECT_EQ(pages(2), "   4");
}

TEST_F(KeywordTable, TheIndexSwitchedOffRecordsNothing) {
  s->commands.index_wanted = wanted::no;
  record("Satz", 1);
  EXPECT_EQ(s->index.index_used, 0);
}

TEST_F(KeywordTable, AKeywordKeepsFiftyPagesAndDropsTheRest) {
  for (int page = 1; page <= 60; ++page) record("Seite", page);
  record("Seite", 30);  // already there
  record("Zeile", 61);  // other keywords are unaffected
  ASSERT_EQ(s->index.index_used, 2);
  const keyword_table& t = s->index.keyword_index;
  EXPECT_EQ(t.entries[0].ref_count, 50);
  EXPECT_EQ(std::string(page_reference(t.pages[0], 0).data(), 4), "   1");
  EXPECT_EQ(std::string(page_reference(t.pages[0], 49).data(), 4), "  50");
  EXPECT_EQ(pages(1), "  61");
}

TEST_F(KeywordTable, ThreeHundredFiftyKeywordsFillTheTableAndThenNothingChanges) {
  // Forty characters each, differing only in the last three columns.
  auto name = [](int i) {
    std::string k(37, 'x');
    k += static_cast<char>('0' + i / 100);
    k += static_cast<char>('0' + i / 10 % 10);
    k += static_cast<char>('0' + i % 10);
    return k;
  };
  for (int i = 0; i < 350; ++i) record(name(i), 1);
  for (int i = 0; i < 350; i += 7) record(name(i), 1);  // found again, same page
  ASSERT_EQ(s->index.index_used, 350);
  for (int i = 0; i < 350; ++i) {
    ASSERT_EQ(keyword(i), name(i)) << i;
    ASSERT_EQ(pages(i), "   1") << i;
  }
  record(name(350), 2);  // a new keyword: dropped
  record(name(5), 2);    // a new page of a present keyword: dropped too
  EXPECT_EQ(s->index.index_used, 350);
  EXPECT_EQ(pages(5), "   1");
}

// The pass start empties the table and its lookup: slots left from the last
// copy would fill the lookup's 1024 slots within three copies of a full table.
TEST_F(KeywordTable, ANewPassStartsWithAnEmptyLookup) {
  platform::fake_platform sys;
  s->io.sys = &sys;
  record("Satz", 1);
  run::start_pass(*s);
  s->commands.index_wanted = wanted::yes;
  for (const std::int16_t slot : s->index.lookup.slot) ASSERT_EQ(slot, 0);
  record("Absatz", 2);
  record("Satz", 3);
  ASSERT_EQ(s->index.index_used, 2);
  EXPECT_EQ(keyword(0), with_leaders("Absatz"));
  EXPECT_EQ(pages(1), "   3");
}

// The pass start leaves the keyword index and the contents unmade while no
// pass has used them (a document without keywords or headings never touches
// their pages) and renews a used index in place.
TEST_F(KeywordTable, APassStartMakesNoTableThatNoPassUsed) {
  platform::fake_platform sys;
  s->io.sys = &sys;
  run::start_pass(*s);
  EXPECT_FALSE(s->index.keyword_index.made());
  EXPECT_FALSE(s->headings.contents.made());
  s->commands.index_wanted = wanted::yes;
  record("Satz", 1);
  ASSERT_TRUE(s->index.keyword_index.made());
  run::start_pass(*s);
  EXPECT_TRUE(s->index.keyword_index.made());
  EXPECT_FALSE(s->headings.contents.made());
  EXPECT_EQ(keyword(0), std::string(40, ' '));
  EXPECT_EQ(s->index.keyword_index.entries[0].ref_count, 0);
}

// Keywords marked in a text line: each taken with its dot leaders, the
// markers left as blanks. The cases cover a keyword taken in one piece in a
// short and in a long line and near the line's end, and those collected
// column by column (a leading or a doubled blank, more than 40 characters).
TEST_F(KeywordTable, MarkedKeywordsAreTakenFromTheLineAndTheMarkersBlanked) {
  struct line_case {
    std::string text;
    std::vector<std::string> keywords;  // as recorded, before the leaders
  };
  const std::string a40(40, 'a');
  const std::string far(226, 'x');  // a keyword from column 228 on
  const line_case cases[] = {
      {"Der _Satz_ und _Absatz_ hier", {"Satz", "Absatz"}},
      {"_abc _ und __", {"abc", ""}},  // a closing blank; an empty keyword
      {std::string(140, 'x') + " _Zeile_ z", {"Zeile"}},
      {far + " _Rand mit Text_", {"Rand mit Text"}},
      {"_ Satz_ _Satz  Bau_", {"Satz", "Satz Bau"}},
      {"_" + a40 + "_", {a40}},
      {"x _" + a40 + "b_", {a40}},  // cut after 40; the second marker opens anew
      // Each alone on its line, where the other markers would all pair up.
      {"_ Satz_ _Bau_", {"Satz", "Bau"}},
      {"_Bau_ _Satz  Bau_", {"Bau", "Satz Bau"}},
      {"_Bau_ _offen", {"Bau"}},  // an odd marker: its keyword is discarded
      {"_a_ _b_ _c_ _d_ _e_ _f_ _g_ _h_ _i_ _j_",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
  };
  for (const line_case& c : cases) {
    s = std::make_unique<program_state>();
    s->commands.index_wanted = wanted::yes;
    s->input.line_buffer.assign(c.text);
    s->input.line_length = static_cast<int>(c.text.size());
    s->input.noted_marker = '_';
    collect_marked_keywords(*s);
    ASSERT_EQ(s->index.index_used, static_cast<int>(c.keywords.size())) << c.text;
    for (std::size_t i = 0; i < c.keywords.size(); ++i)
      EXPECT_EQ(keyword(static_cast<int>(i)), with_leaders(c.keywords[i])) << c.text;
    std::string blanked = c.text;
    for (char& ch : blanked)
      if (ch == '_') ch = ' ';
    EXPECT_EQ(std::string(s->input.line_buffer.view()).substr(0, c.text.size()), blanked) << c.text;
  }
}

// The sort folds the first letter of A-Z to lower case and compares the
// forty columns as bytes; no other letter is folded.
TEST_F(KeywordTable, TheSortFoldsOnlyAFirstCapitalLetter) {
  struct pair_case {
    const char* first;   // recorded first
    const char* second;  // recorded second
    bool swapped;        // the second sorts before the first
  };
  const pair_case cases[] = {
      {"Zebra", "apfel", true},          // "zebra" after "apfel"
      {"Zebra", "zeta", false},          // "zebra" before "zeta"
      {"zeta", "Anton", true},           // "anton" before "zeta"
      {"apfel", "Apfel", false},         // equal keys stay in their order
      {"[x", "Anton", false},            // '[' (after 'Z') is not folded: it sorts before "a"
      {"anton", "@x", true},             // '@' (before 'A') likewise
      {"Zebra", "\x8e", false},          // 0x8E (an umlaut) is not folded and sorts last
      {"Handbuchz", "Handbucha", true},  // decided after the eighth column
      {"handbuchz", "Handbucha", true},  // likewise, with the fold
      {"Handbuch", "Handbuch-", false},  // a blank before '-': shorter first
  };
  for (const pair_case& c : cases) {
    s = std::make_unique<program_state>();
    s->commands.index_wanted = wanted::yes;
    record(c.first, 1);
    record(c.second, 1);
    sort_index(*s);
    const std::string low = c.swapped ? c.second : c.first;
    const std::string high = c.swapped ? c.first : c.second;
    EXPECT_EQ(keyword(0), with_leaders(low)) << c.first << " / " << c.second;
    EXPECT_EQ(keyword(1), with_leaders(high)) << c.first << " / " << c.second;
  }
}

}  // namespace
}  // namespace satzpro::index
