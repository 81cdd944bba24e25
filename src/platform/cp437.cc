/*
 * Converts between code page 437 bytes and Unicode through tables built at compile time. One table
 * of the upper half feeds both directions: to_unicode is indexed by the byte, from_unicode
 * searches for the code point. For document text a second pair, text_glyph and text_byte, also
 * carries control bytes as their screen symbols, and both must leave out the same kept controls
 * for a round trip to work. The two string functions chain a byte lookup with append_utf8.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <cstdint>

namespace satzpro::platform::cp437 {

namespace {

// Indexed by byte minus 0x80: byte 0x84 is entry 4, U+00E4. No code point may occur twice, or the
// way back to a byte would be ambiguous.
constexpr std::array<char32_t, 128> upper_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Screen symbols of the control bytes 0x00 to 0x1F.
constexpr std::array<char32_t, 32> control_symbols = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr std::array<char32_t, 256> make_table() {
  std::array<char32_t, 256> t{};
  for (int i = 0; i < 128; ++i) t[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
  for (int i = 0; i < 128; ++i)
    t[static_cast<std::size_t>(128 + i)] = upper_half[static_cast<std::size_t>(i)];
  return t;
}

}  // namespace

// The initializer is a constant expression, so the table is filled before dynamic initializers in
// other files run, and they may read it.
const std::array<char32_t, 256> to_unicode = make_table();

int from_unicode(char32_t code_point) {
  // Code points 0x80 to 0x9F fall through to the search and yield -1, since the table holds none
  // of them.
  if (code_point < 0x80) return static_cast<int>(code_point);
  for (int i = 0; i < 128; ++i)
    if (upper_half[static_cast<std::size_t>(i)] == code_point) return 128 + i;
  return -1;
}

namespace {

// The characters of a text with their bytes: code page 437's upper half,
// the control bytes' screen symbols and U+2302 for 0x7F.
struct text_character {
  char32_t code_point;
  unsigned char byte;
};

constexpr bool kept_control(int byte) {
  return byte == 0x09 || byte == 0x0A || byte == 0x0C || byte == 0x0D || byte == 0x1A;
}

// 128 upper-half characters, 31 control bytes less the five kept ones, and 0x7F: 155 entries. It
// must equal the number make_text_characters fills in; a smaller count would not compile, a larger
// one would leave zero entries.
constexpr int text_character_count = 128 + 31 - 5 + 1;

constexpr std::array<text_character, text_character_count> make_text_characters() {
  std::array<text_character, text_character_count> t{};
  std::size_t n = 0;
  for (int i = 0; i < 128; ++i)
    t[n++] = {upper_half[static_cast<std::size_t>(i)], static_cast<unsigned char>(128 + i)};
  for (int b = 1; b < 0x20; ++b)
    if (!kept_control(b))
      t[n++] = {control_symbols[static_cast<std::size_t>(b)], static_cast<unsigned char>(b)};
  t[n++] = {0x2302, 0x7F};
  // The binary search in text_byte needs this order.
  std::sort(t.begin(), t.end(),
            [](text_character a, text_character b) { return a.code_point < b.code_point; });
  return t;
}

constexpr std::array<text_character, text_character_count> text_characters = make_text_characters();

// The byte of each code point below U+0100 (the German letters among
// them), or -1.
constexpr std::array<std::int16_t, 256> make_latin_bytes() {
  std::array<std::int16_t, 256> t{};
  // The table's entries then override these values: U+00C4 becomes 0x8E and U+00A7 becomes 0x15,
  // while U+0080 stays -1.
  for (int cp = 0; cp < 256; ++cp) t[static_cast<std::size_t>(cp)] = cp < 0x80 ? cp : -1;
  for (const text_character& c : text_characters)
    if (c.code_point < 256) t[c.code_point] = c.byte;
  return t;
}

constexpr std::array<std::int16_t, 256> latin_bytes = make_latin_bytes();

}  // namespace

int text_byte(char32_t code_point) {
  if (code_point < 0x100) return latin_bytes[code_point];
  const auto* end = text_characters.end();
  const auto* it =
      std::lower_bound(text_characters.begin(), end, code_point,
                       [](text_character c, char32_t cp) { return c.code_point < cp; });
  // lower_bound gives the first entry not below the code point, so equality must still be checked:
  // U+25CB, the symbol of the kept tab, has no entry and gives -1.
  return it != end && it->code_point == code_point ? it->byte : -1;
}

char32_t text_glyph(unsigned char byte) {
  // 0x00 is caught here because screen_glyph would make it a blank, which reads back as 0x20.
  if (byte == 0 || kept_control(byte)) return byte;
  return screen_glyph(byte);
}

char32_t screen_glyph(unsigned char byte) {
  if (byte < 0x20) return control_symbols[byte];
  if (byte == 0x7F) return 0x2302;
  return to_unicode[byte];
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // For U+00E4 the top bits are 3 and the low six 0x24, giving C3 A4.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string utf8_of(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // char may be signed, so without the cast byte 0x84 could become a negative index.
  for (char ch : text) append_utf8(out, to_unicode[static_cast<unsigned char>(ch)]);
  return out;
}

std::string utf8_of_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) append_utf8(out, text_glyph(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace satzpro::platform::cp437
