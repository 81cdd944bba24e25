/*
 * Tells which encoding a list uses and turns its rows into the characters to draw. Both tasks
 * share one set of tables, built on first use from the code page: the drawn character for each
 * byte and the set of characters that detection accepts. Control characters become screen symbols
 * in either encoding.
 */
#include "pdf/row_text.h"

#include <array>
#include <bitset>

#include "platform/cp437.h"
#include "platform/utf8_character.h"

namespace satzpro::pdf {

namespace cp437 = platform::cp437;

namespace {

// The character drawn for a code point of a row.
char32_t drawn_as(char32_t code_point) {
  if (code_point < 0x20 || code_point == 0x7F)
    return cp437::screen_glyph(static_cast<unsigned char>(code_point));
  return code_point;
}

// Every character of the code page and every screen symbol lies below this.
constexpr char32_t set_end = 0x2700;

struct character_sets {
  std::bitset<set_end> shown;
  std::array<char32_t, 256> drawn_for_byte{};
  character_sets() {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      drawn_for_byte[byte] = drawn_as(cp437::to_unicode[byte]);
      shown.set(drawn_for_byte[byte]);
    }
  }
};

const character_sets& sets() {
  static const character_sets instance;
  return instance;
}

}  // namespace

bool shown_by_code_page(char32_t code_point) {
  // The range is checked first because bitset::test throws beyond its size.
  return code_point < set_end && sets().shown.test(code_point);
}

list_encoding detect_encoding(std::string_view list) {
  bool multi_byte = false;
  std::size_t pos = 0;
  while (pos < list.size()) {
    if (static_cast<unsigned char>(list[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t code_point = 0;
    const std::size_t length = platform::utf8_character(list.substr(pos), code_point);
    // One invalid sequence or one foreign character decides against UTF-8 for the whole list.
    if (length == 0 || !shown_by_code_page(code_point)) return list_encoding::cp437;
    pos += length;
    multi_byte = true;
  }
  // An empty or purely ASCII list ends here as code page 437.
  return multi_byte ? list_encoding::utf8 : list_encoding::cp437;
}

bool decode_row(list_encoding encoding, std::string_view row, std::u32string& out) {
  out.clear();
  if (encoding == list_encoding::cp437) {
    const auto& drawn = sets().drawn_for_byte;
    for (char c : row) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte != '\r') out.push_back(drawn[byte]);
    }
    return true;
  }
  std::size_t pos = 0;
  while (pos < row.size()) {
    char32_t code_point = 0;
    const std::size_t length = platform::utf8_character(row.substr(pos), code_point);
    // The characters decoded before the invalid sequence stay in out.
    if (length == 0) return false;
    pos += length;
    if (code_point != '\r') out.push_back(drawn_as(code_point));
  }
  return true;
}

}  // namespace satzpro::pdf
