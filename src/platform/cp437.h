// Code page 437, the character set of every text of the program, and its
// way to and from Unicode for the terminal.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace satzpro::platform::cp437 {

// The Unicode code point of each byte; 0x00 to 0x7F map to themselves.
extern const std::array<char32_t, 256> to_unicode;

// The byte for a code point, or -1 when code page 437 has none.
int from_unicode(char32_t code_point);

// The byte of a character in a text: like from_unicode, and the screen
// symbols of the control bytes stand for those bytes (U+00A7 is 0x15,
// U+2302 is 0x7F), except for tab, line feed, form feed, carriage return
// and 0x1A, which a text holds only as the control bytes they are.
int text_byte(char32_t code_point);

// What the screen shows for a byte: its character, and for the control
// bytes 0x01-0x1F and 0x7F the PC's screen symbols (0x00 shows as a blank),
// so that no control byte ever reaches the terminal.
char32_t screen_glyph(unsigned char byte);

// The character a byte of document text is written as in UTF-8: its
// character, and for the control bytes 0x01-0x1F other than tab, line feed,
// form feed, carriage return and 0x1A, and for 0x7F, the screen symbol that
// text_byte takes back (0x15 is U+00A7, 0x14 U+00B6, 0x7F U+2302). Those
// five and 0x00 stay the control bytes they are.
char32_t text_glyph(unsigned char byte);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t code_point);

// The UTF-8 form of a text in code page 437, byte by byte through
// to_unicode (so control bytes stay the bytes they are).
std::string utf8_of(std::string_view text);

// The UTF-8 form of document text, byte by byte through text_glyph.
std::string utf8_of_text(std::string_view text);

}  // namespace satzpro::platform::cp437
