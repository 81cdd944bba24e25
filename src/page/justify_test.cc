// Justification straight into a page-image row against the general
// justification of the pending line followed by the copy of columns
// text_left..text_right: random lines of words and blanks, every margin
// pair, rows whose other columns must survive.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "page/justify.h"

namespace satzpro::page {
namespace {

// Words of 1..max_word letters between runs of blanks (mostly single), from
// column `start` up to column `stop`; the rest of the line is blank.
void random_pending(std::mt19937& rng, line& l, int start, int stop, int max_word) {
  l.clear();
  int c = start;
  while (c <= stop) {
    const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(max_word));
    for (int i = 0; i < n && c <= stop; ++i, ++c) l.at(c) = static_cast<char>('a' + rng() % 26);
    c += rng() % 8 == 0 ? 2 + static_cast<int>(rng() % 3) : 1;
  }
}

TEST(JustifyIntoRow, RowMatchesTheGeneralJustification) {
  std::mt19937 rng(1992);
  auto s = std::make_unique<program_state>();
  auto general = std::make_unique<program_state>();
  int taken = 0, rounds = 0;
  for (int round = 0; round < 20000; ++round) {
    const int left = 1 + static_cast<int>(rng() % 12);
    const int right = round % 5 == 0 ? left + 1 + static_cast<int>(rng() % (255 - left))
                                     : left + 1 + static_cast<int>(rng() % 90);
    if (right > 255) continue;
    ++rounds;
    s->page.text_left = left;
    s->page.text_right = right;
    s->commands.justify_switch = round % 50 == 0 ? justification::off : justification::on;
    // Mostly a character in column text_left; the last word ends before
    // text_right, at it, or leaves a long blank tail.
    const int start = rng() % 6 == 0 ? left + 1 : left;
    const int stop = rng() % 7 == 0 ? left + static_cast<int>(rng() % 6)
                                    : right - 1 - static_cast<int>(rng() % 10);
    random_pending(rng, s->page.pending_line, start, stop, round % 3 == 0 ? 30 : 14);
    const line pending_before = s->page.pending_line;

    line row;
    for (int c = 1; c <= 255; ++c) row.at(c) = static_cast<char>('A' + c % 26);
    const line row_before = row;

    general->page = s->page;
    general->commands.justify_switch = s->commands.justify_switch;
    justify_line(*general);
    line expected = row_before;
    for (int c = left; c <= right; ++c) expected.at(c) = general->page.pending_line.at(c);

    const bool done = justify_into_row(*s, row.data());
    ASSERT_EQ(s->page.pending_line, pending_before) << "round " << round;
    if (done) {
      ++taken;
      ASSERT_EQ(row.view(), expected.view())
          << "round " << round << " left " << left << " right " << right << "\n"
          << std::string(pending_before.view());
    } else {
      ASSERT_EQ(row, row_before) << "round " << round;
    }
  }
  // The usual line takes the direct way.
  EXPECT_GT(taken, rounds / 2);
}

// Lines built to a plan: `gaps` single blanks between words of random
// lengths, `trailing` blanks after the last word, for the margins where the
// direct way changes its method (a mask of one, two or four words; gaps
// wider than 16 columns; every gap widened; the remainder in the middle).
TEST(JustifyIntoRow, PlannedLinesMatchTheGeneralJustification) {
  std::mt19937 rng(74);
  auto s = std::make_unique<program_state>();
  auto general = std::make_unique<program_state>();
  s->commands.justify_switch = general->commands.justify_switch = justification::on;
  for (const int right : {60, 64, 65, 74, 80, 127, 128, 129, 160, 200, 223})
    for (const int left : {1, 2, 9})
      for (int gaps = 1; gaps <= 40; ++gaps)
        for (int trailing = 0; trailing <= 60; trailing += 1 + trailing / 8) {
          const int letters = right - left + 1 - trailing - gaps;
          if (letters < gaps + 1) continue;
          // Word lengths of at least 1 that add up to `letters`.
          std::vector<int> length(static_cast<std::size_t>(gaps + 1), 1);
          for (int k = gaps + 1; k < letters; ++k) ++length[rng() % length.size()];
          line& l = s->page.pending_line;
          l.clear();
          int c = left;
          for (std::size_t w = 0; w < length.size(); ++w, ++c)
            for (int i = 0; i < length[w]; ++i, ++c) l.at(c) = static_cast<char>('a' + rng() % 26);
          s->page.text_left = left;
          s->page.text_right = right;
          line row;
          for (int k = 1; k <= 255; ++k) row.at(k) = static_cast<char>('A' + k % 26);
          const line row_before = row;
          general->page = s->page;
          justify_line(*general);
          line expected = row_before;
          for (int k = left; k <= right; ++k) expected.at(k) = general->page.pending_line.at(k);
          // The last character lands in text_right whenever there is a gap.
          ASSERT_NE(general->page.pending_line.at(right), ' ');
          ASSERT_TRUE(justify_into_row(*s, row.data()));
          ASSERT_EQ(row.view(), expected.view()) << "left " << left << " right " << right
                                                 << " gaps " << gaps << " trailing " << trailing;
        }
}

}  // namespace
}  // namespace satzpro::page
