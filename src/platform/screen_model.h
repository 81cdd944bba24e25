// A 25 x 80 text screen in memory with its cursor: what the program has
// displayed. The terminal draws from it; tests read it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace satzpro::platform {

class screen_model {
 public:
  screen_model() { clear(); }

  void clear();
  // Lines 1..25, columns 1..80. A line below 25 scrolls the screen up
  // until that line is the last one; the position is then on line 25.
  void set_position(int line, int column);
  // Shows the text from the cursor; after column 80 the cursor goes to
  // column 1 of the next line (scrolling at the bottom).
  void display_text(std::string_view text);
  void display_char(char ch);

  int cursor_line() const { return line_; }
  int cursor_column() const { return column_; }
  // Row n (1..25) as 80 CP437 bytes.
  std::string row(int n) const;
  // Row n without trailing blanks.
  std::string trimmed_row(int n) const;
  // Number of lines scrolled off the top since the start.
  int scrolled() const { return scrolled_; }

 private:
  void put(char ch);
  void scroll_up();

  std::array<std::array<char, screen_columns>, screen_lines> cells_{};
  int line_ = 1;
  int column_ = 1;
  int scrolled_ = 0;
};

}  // namespace satzpro::platform
