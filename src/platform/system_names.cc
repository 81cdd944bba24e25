/*
 * Turns a name's bytes into positions and back; each decoded position keeps its source bytes, so
 * encoding restores them even where "?" is shown.
 */
#include "platform/system_names.h"

#include "platform/cp437.h"
#include "platform/utf8_character.h"

namespace satzpro::platform {

name_text decode_name(std::string_view bytes) {
  name_text out;
  while (!bytes.empty()) {
    char32_t cp = 0;
    std::size_t length = utf8_character(bytes, cp);
    name_char ch;
    if (length == 0) {
      // Consuming one byte keeps the loop advancing: a cut E2 82 becomes two positions.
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
    // Unsigned, because 0x84 as a signed char is negative and would pass the ASCII test below.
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
