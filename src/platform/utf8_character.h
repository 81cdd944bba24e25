// One UTF-8 character at the front of some bytes: the decoder of file
// names, of the keys a terminal sends and of the rows of a UTF-8 list file.
// (Documents are decoded through iconv, utf8_decoder.h.)
#pragma once

#include <cstddef>
#include <string_view>

namespace satzpro::platform {

// The length (1 to 4) of the UTF-8 character at the front of `bytes`, with
// its code point in `code_point`; 0, with `code_point` unchanged, when the
// front byte starts no valid character: a stray continuation byte, an
// overlong form, a surrogate, beyond U+10FFFF, or cut short.
inline std::size_t utf8_character(std::string_view bytes, char32_t& code_point) {
  if (bytes.empty()) return 0;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((at(k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (at(k) & 0x3F);
  }
  code_point = value;
  return length;
}

}  // namespace satzpro::platform
