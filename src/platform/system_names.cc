/*
 * Turns names into positions and back without losing a byte. decode_name walks the bytes front to
 * back, lets utf8_character measure each step, and stores the shown character beside its source
 * bytes. encode_name prefers those stored bytes and converts the shown character only where there
 * are none, so a position showing "?" still yields its own bytes.
 */
#include "platform/system_names.h"

#include "platform/cp437.h"

namespace satzpro::platform {

namespace {

// The length of the UTF-8 character at the front of `bytes` and its code
// point, or 0 when the front byte starts no valid character (overlong
// forms and surrogates included).
std::size_t utf8_character(std::string_view bytes, char32_t& code_point) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so these, like
  // stray continuation bytes, keep length 0.
  if (b < 0x80)
    length = 1;
  else if (b >= 0xC2 && b <= 0xDF)
    length = 2;
  else if (b >= 0xE0 && b <= 0xEF)
    length = 3;
  else if (b >= 0xF0 && b <= 0xF4)
    length = 4;
  if (length == 0 || length > bytes.size()) return 0;
  char32_t cp = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
  for (std::size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // E0 80 AF gives 0x2F, below 0x800, and is refused; two-byte forms need no such test because C2
  // already starts at 0x80.
  if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  code_point = cp;
  return length;
}

}  // namespace

name_text decode_name(std::string_view bytes) {
  name_text out;
  while (!bytes.empty()) {
    char32_t cp = 0;
    std::size_t length = utf8_character(bytes, cp);
    name_char ch;
    if (length == 0) {
      // Taking a single byte keeps the loop moving and lets the next byte start a character.
      length = 1;
      ch.shown = bytes[0];
    } else {
      const int mapped = cp437::from_unicode(cp);
      ch.shown = mapped >= 0 ? static_cast<char>(mapped) : '?';
    }
    ch.size = static_cast<std::uint8_t>(length);
    for (std::size_t k = 0; k < length; ++k) ch.bytes[k] = bytes[k];
    out.push_back(ch);
    bytes.remove_prefix(length);
  }
  return out;
}

std::string encode_name(const name_text& text) {
  std::string out;
  for (const name_char& ch : text) {
    const auto b = static_cast<unsigned char>(ch.shown);
    if (ch.size > 0)
      out.append(ch.bytes.data(), ch.size);
    else if (b < 0x80)
      out.push_back(ch.shown);
    else
      cp437::append_utf8(out, cp437::to_unicode[b]);
  }
  return out;
}

}  // namespace satzpro::platform
