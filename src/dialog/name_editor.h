// The key-by-key editor of the file-name dialog: one name typed into a
// field of 65 positions shown in columns 1 to 65 of the screen line.
#pragma once

#include "platform/platform.h"
#include "state/file_name.h"

namespace satzpro::dialog {

// Scan codes the editor reacts to; every other extended key is ignored.
inline constexpr int scan_left = 75;
inline constexpr int scan_right = 77;
inline constexpr int key_enter = 13;
inline constexpr int key_escape = 27;

enum class typing_end { enter, escape, input_ended };

// Clears `field` and lets the user type a name on `screen_line`, starting
// at the cursor (column 1 of that line). Printable keys are echoed and
// stored while the field has room (positions 0 to 64), each with the bytes
// the keyboard sent for it; Left and Right move
// over the field and show its character at the new place; keys below 32
// other than Enter and Escape are ignored. Enter or Escape ends the typing
// and advances screen_line by one; the end of the keyboard input ends it
// without advancing. screen_column follows every position the editor sets.
typing_end type_name(platform::platform& sys, file_name& field, int& screen_line,
                     int& screen_column);

}  // namespace satzpro::dialog
