// The code-page table against the C library's own converter.
#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace satzpro::platform {
namespace {

// The code point iconv gives for one CP437 byte.
char32_t iconv_code_point(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char32_t out = 0;
  char* in_ptr = in;
  char* out_ptr = reinterpret_cast<char*>(&out);
  std::size_t in_left = 1, out_left = sizeof out;
  EXPECT_NE(iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left), static_cast<std::size_t>(-1));
  return out;
}

TEST(Cp437, EveryByteMatchesIconvAndComesBack) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv lacks CP437";
  for (int b = 0; b < 256; ++b) {
    char32_t expected = iconv_code_point(cd, static_cast<unsigned char>(b));
    EXPECT_EQ(cp437::to_unicode[static_cast<std::size_t>(b)], expected) << "byte " << b;
    EXPECT_EQ(cp437::from_unicode(expected), b) << "byte " << b;
  }
  iconv_close(cd);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  // U+0080 and U+009F are the C1 controls beside ASCII, not the bytes 0x80
  // and 0x9F (which are U+00C7 and U+0192).
  for (char32_t cp : {U'\u20AC', U'\u03B2', U'\u2211', U'\u2030', U'\u263A', U'\u00C0',
                      char32_t{0x80}, char32_t{0x9F}})
    EXPECT_EQ(cp437::from_unicode(cp), -1);
}

TEST(Cp437, ScreenShowsSymbolsForControlBytes) {
  EXPECT_EQ(cp437::screen_glyph(0x00), U' ');
  EXPECT_EQ(cp437::screen_glyph(0x01), U'\u263A');
  EXPECT_EQ(cp437::screen_glyph(0x0D), U'\u266A');
  EXPECT_EQ(cp437::screen_glyph(0x1F), U'\u25BC');
  EXPECT_EQ(cp437::screen_glyph(0x7F), U'\u2302');
  EXPECT_EQ(cp437::screen_glyph(0x84), U'\u00E4');
  EXPECT_EQ(cp437::screen_glyph('A'), U'A');
}

TEST(Cp437, TextBytesTakeTheScreenSymbolsOfControlBytes) {
  // The upper half maps back to its bytes.
  for (int b = 0x80; b < 0x100; ++b)
    EXPECT_EQ(cp437::text_byte(cp437::to_unicode[static_cast<std::size_t>(b)]), b) << b;
  // The symbols stand for their control bytes, except for the five bytes
  // a text holds only as controls.
  for (int b = 1; b < 0x20; ++b) {
    const bool kept = b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x1A;
    EXPECT_EQ(cp437::text_byte(cp437::screen_glyph(static_cast<unsigned char>(b))), kept ? -1 : b)
        << b;
  }
  EXPECT_EQ(cp437::text_byte(U'\u00A7'), 0x15);  // §
  EXPECT_EQ(cp437::text_byte(U'\u00B6'), 0x14);  // ¶
  EXPECT_EQ(cp437::text_byte(U'\u2302'), 0x7F);
  EXPECT_EQ(cp437::text_byte(U'\u00DF'), 0xE1);  // ß, not β
  for (char32_t cp : {U'\u20AC', U'\u03B2', U'\U0001F600', U'\uFEFF', U'\u00C0'})
    EXPECT_EQ(cp437::text_byte(cp), -1);
}

TEST(Cp437, DocumentTextIsWrittenWithTheGlyphsTextBytesTakeBack) {
  EXPECT_EQ(cp437::text_glyph(0x15), U'\u00A7');  // §
  EXPECT_EQ(cp437::text_glyph(0x14), U'\u00B6');  // ¶
  EXPECT_EQ(cp437::text_glyph(0x1B), U'\u2190');  // ←
  EXPECT_EQ(cp437::text_glyph(0x7F), U'\u2302');  // ⌂
  // Every byte but the six controls comes back as itself.
  for (int b = 0; b < 0x100; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const bool control = b == 0x00 || b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x1A;
    if (control) {
      EXPECT_EQ(cp437::text_glyph(byte), static_cast<char32_t>(b)) << b;
    } else {
      EXPECT_GE(cp437::text_glyph(byte), U' ') << b;
      EXPECT_EQ(cp437::text_byte(cp437::text_glyph(byte)), b) << b;
    }
  }
  EXPECT_EQ(cp437::utf8_of_text("\x15 1\f\x84\r\n"), "\u00A7 1\f\u00E4\r\n");
}

TEST(Cp437, Utf8Encoding) {
  std::string out;
  for (char32_t cp : {U'A', U'\u00E4', U'\u2550', U'\U0001F600'}) cp437::append_utf8(out, cp);
  EXPECT_EQ(out, "A\xc3\xa4\xe2\x95\x90\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace satzpro::platform
