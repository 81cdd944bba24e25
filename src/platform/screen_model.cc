#include "platform/screen_model.h"

#include <cstring>

namespace satzpro::platform {

// The scroll count is kept, since it runs over the model's whole life.
void screen_model::clear() {
  for (auto& r : cells_) r.fill(' ');
  line_ = 1;
  column_ = 1;
}

void screen_model::scroll_up() {
  for (int i = 0; i + 1 < screen_lines; ++i) cells_[i] = cells_[i + 1];
  cells_[screen_lines - 1].fill(' ');
  ++scrolled_;
}

void screen_model::set_position(int line, int column) {
  if (line < 1) line = 1;
  while (line > screen_lines) {
    scroll_up();
    --line;
  }
  if (column < 1) column = 1;
  if (column > screen_columns) column = screen_columns;
  line_ = line;
  column_ = column;
}

// The cursor stands behind the last character written; after column 80 it
// is at column 1 of the next line, and the screen scrolls on the last line.
void screen_model::put(char ch) {
  cells_[line_ - 1][column_ - 1] = ch;
  if (++column_ <= screen_columns) return;
  column_ = 1;
  if (line_ == screen_lines)
    scroll_up();
  else
    ++line_;
}

void screen_model::display_text(std::string_view text) {
  for (char ch : text) put(ch);
}

void screen_model::display_char(char ch) {
  display_text(std::string_view(&ch, 1));
}

// n must be 1 to 25, as it indexes the grid unchecked.
std::string screen_model::row(int n) const {
  return std::string(cells_[n - 1].data(), screen_columns);
}

std::string screen_model::trimmed_row(int n) const {
  std::string r = row(n);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

}  // namespace satzpro::platform
