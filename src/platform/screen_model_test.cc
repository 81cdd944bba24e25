// The screen model's cursor: a text that reaches column 80 leaves the
// cursor at column 1 of the next line, and on the last line the screen
// scrolls up.
#include "platform/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace satzpro::platform {
namespace {

TEST(ScreenModel, TextPastColumn80GoesOnAtColumn1OfTheNextLine) {
  screen_model m;
  m.set_position(3, 71);
  m.display_text("0123456789ab");  // columns 71-80 of line 3, then line 4
  EXPECT_EQ(m.row(3).substr(70), "0123456789");
  EXPECT_EQ(m.trimmed_row(4), "ab");
  EXPECT_EQ(m.cursor_line(), 4);
  EXPECT_EQ(m.cursor_column(), 3);
  // A text that ends in column 80 leaves the cursor on the next line.
  m.set_position(10, 80);
  m.display_char('x');
  EXPECT_EQ(m.cursor_line(), 11);
  EXPECT_EQ(m.cursor_column(), 1);
  EXPECT_EQ(m.scrolled(), 0);
}

TEST(ScreenModel, TheLastLineScrollsWhenItIsFull) {
  screen_model m;
  m.set_position(1, 1);
  m.display_text("oben");
  m.set_position(25, 1);
  m.display_text(std::string(80, 'z'));  // fills line 25: the screen scrolls
  EXPECT_EQ(m.scrolled(), 1);
  EXPECT_EQ(m.cursor_line(), 25);
  EXPECT_EQ(m.cursor_column(), 1);
  EXPECT_EQ(m.row(24), std::string(80, 'z'));
  EXPECT_EQ(m.trimmed_row(25), "");
  EXPECT_EQ(m.trimmed_row(1), "");  // "oben" went off the top
  m.display_text("weiter");
  EXPECT_EQ(m.trimmed_row(25), "weiter");
}

}  // namespace
}  // namespace satzpro::platform
