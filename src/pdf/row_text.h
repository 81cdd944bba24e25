// What a row of a list file shows: the characters of its bytes, one column
// each, in code page 437 or in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace satzpro::pdf {

enum class list_encoding { cp437, utf8 };

// UTF-8 when the whole list is valid UTF-8, holds at least one character of
// more than one byte, and every character is one of the 256 of code page 437
// or the screen symbol of one of its control characters (what a list
// written in UTF-8 holds: "§" for 0x15); otherwise code page 437. So the rare
// code-page text whose bytes happen to form UTF-8 ("═╗" is CD BB, the UTF-8
// of U+037B) stays code page 437.
list_encoding detect_encoding(std::string_view list);

// Replaces out by the characters of one row: CR is left out; the control
// characters 0x00-0x1F and 0x7F show as the PC screen's symbols for them
// (0x00 as a blank). False when the row is not valid UTF-8 (utf8 only).
bool decode_row(list_encoding encoding, std::string_view row, std::u32string& out);

// Whether a character is one that a row in code page 437 can show: those of
// the code page and the screen symbols of the control characters.
bool shown_by_code_page(char32_t code_point);

}  // namespace satzpro::pdf
