/*
 * Runs a small line editor for one file name, reading a key at a time and keeping the stored field
 * and the screen cursor in step. The index into the field is one less than the screen column, so
 * every move or typed character changes both together. The loop ends only on Enter, Escape or the
 * end of the keyboard input.
 */
#include "dialog/name_editor.h"

#include <string>

namespace satzpro::dialog {

namespace {

constexpr int last_field_position = 64;
constexpr int last_move_column = 65;

// Shows the field character at `column` and leaves the cursor on it.
void show_at(platform::platform& sys, int line, int column, char ch, int& screen_column) {
  sys.set_position(line, column);
  sys.display_char(ch);
  sys.set_position(line, column);
  screen_column = column;
}

}  // namespace

typing_end type_name(platform::platform& sys, file_name& field, int& screen_line,
                     int& screen_column) {
  field.clear();
  int position = 0;
  int column = 1;
  for (;;) {
    int key = sys.read_key();
    if (key == platform::no_more_keys) return typing_end::input_ended;
    // An extended key arrives as 0 followed by its scan code, so a second read is needed; the
    // input may end between the two.
    if (key == 0) {
      int scan = sys.read_key();
      if (scan == platform::no_more_keys) return typing_end::input_ended;
      // The column limit keeps the index at 64 or less. Once 65 characters are typed the index is
      // 65, one past the field, and only Left leads back in.
      if (scan == scan_right && column < last_move_column) {
        ++column;
        ++position;
        show_at(sys, screen_line, column, field.c[static_cast<std::size_t>(position)],
                screen_column);
      } else if (scan == scan_left && position > 0) {
        --column;
        --position;
        show_at(sys, screen_line, column, field.c[static_cast<std::size_t>(position)],
                screen_column);
      } else if (scan == scan_left) {
        sys.set_position(screen_line, 1);
        screen_column = 1;
      }
      continue;
    }
    if (key == key_enter || key == key_escape) {
      ++screen_line;
      return key == key_enter ? typing_end::enter : typing_end::escape;
    }
    if (key < 32) continue;
    if (position <= last_field_position) {
      name_char ch{static_cast<char>(key), 0, {}};
      const std::string bytes = sys.key_bytes();
      // If the key's bytes are missing or too many for the array, size stays 0 and only the shown
      // character is kept.
      if (!bytes.empty() && bytes.size() <= ch.bytes.size()) {
        ch.size = static_cast<std::uint8_t>(bytes.size());
        bytes.copy(ch.bytes.data(), bytes.size());
      }
      sys.display_char(ch.shown);
      field.put(position, ch);
      ++position;
      ++column;
    }
  }
}

}  // namespace satzpro::dialog
