/*
 * Decodes rows of cp437 or UTF-8 into the characters to draw, and guesses which of the two a list
 * uses. next_utf8 is the strict decoder beneath both. Control codes become screen symbols on the
 * way, except CR, which is dropped. The lookup sets come from the cp437 table, are built on first
 * use and are shared by the functions.
 */
#include "pdf/row_text.h"

#include <array>
#include <bitset>

#include "platform/cp437.h"

namespace satzpro::pdf {

namespace cp437 = platform::cp437;

namespace {

bool continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character drawn for a code point of a row.
char32_t drawn_as(char32_t code_point) {
  if (code_point < 0x20 || code_point == 0x7F)
    return cp437::screen_glyph(static_cast<unsigned char>(code_point));
  return code_point;
}

// Every character of the code page and every screen symbol lies below this.
constexpr char32_t set_end = 0x2700;

// code_page holds the table's characters as they are, shown holds them as drawn; the two part at
// codes below 0x20 and at 0x7F.
struct character_sets {
  std::bitset<set_end> code_page;
  std::bitset<set_end> shown;
  std::array<char32_t, 256> drawn_for_byte{};
  character_sets() {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      code_page.set(cp437::to_unicode[byte]);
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

bool in_code_page(char32_t code_point) {
  // The range test comes first because bitset::test throws beyond its size.
  return code_point < set_end && sets().code_page.test(code_point);
}

bool shown_by_code_page(char32_t code_point) {
  return code_point < set_end && sets().shown.test(code_point);
}

// pos must lie before the end of text. On failure pos and code_point keep their values, so a
// caller that loops must stop.
bool next_utf8(std::string_view text, std::size_t& pos, char32_t& code_point) {
  const std::size_t left = text.size() - pos;
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) {
    code_point = lead;
    pos += 1;
    return true;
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
    return false;
  }
  // The length is tested first, so that at(1) is not read past the end.
  if (left < length || at(1) < low || at(1) > high) return false;
  // The shift leaves the payload bits of the lead byte: for E2 82 AC, 0xE2 & 0x0F is 2, then the
  // value grows to 0x82 and to 0x20AC, the euro sign.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (!continuation(at(k))) return false;
    value = (value << 6) | (at(k) & 0x3F);
  }
  code_point = value;
  pos += length;
  return true;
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
    // One sequence that is malformed or outside the code page decides for cp437, so a UTF-8 list
    // with a euro sign needs its encoding named.
    if (!next_utf8(list, pos, code_point) || !in_code_page(code_point)) return list_encoding::cp437;
    multi_byte = true;
  }
  // Pure ASCII reads the same either way.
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
    if (!next_utf8(row, pos, code_point)) return false;
    if (code_point != '\r') out.push_back(drawn_as(code_point));
  }
  return true;
}

}  // namespace satzpro::pdf
