// The encoding of a list and the characters of its rows.
#include "pdf/row_text.h"

#include <gtest/gtest.h>

#include <string>

namespace satzpro::pdf {
namespace {

struct detect_case {
  const char* name;
  std::string list;
  list_encoding expected;
};

// Well-formed UTF-8 is not enough: a character outside ASCII must also have a byte in the code
// page. E2 82 AC decodes to U+20AC, which has none, so that list is expected as cp437. C3 84
// decodes to U+00C4, byte 0x8E, so it is expected as UTF-8 although the same bytes also read as
// two code-page characters.
TEST(DetectEncoding, Utf8OnlyWhenEveryCharacterIsOneOfTheCodePageOrAGlyphOfIt) {
  const detect_case cases[] = {
      {"ASCII", "\fplain text\r\n", list_encoding::cp437},
      {"code page: umlauts are stray continuation bytes", "\f\x8e\x84\x99\x94\r\n",
       list_encoding::cp437},
      {"code page: double frame", "\f\xc9\xcd\xcd\xbb\r\n\xba  \xba\r\n", list_encoding::cp437},
      {"code page: corner CD BB is UTF-8 of U+037B", "\fx\xcd\xbb\r\n", list_encoding::cp437},
      {"code page: CA BC is UTF-8 of U+02BC", "\f\xca\xbc\r\n", list_encoding::cp437},
      {"UTF-8 of umlauts and box characters",
       "\f\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xc3\x96zt\xc3\xbcrk \xc3\x9f\r\n",
       list_encoding::utf8},
      {"UTF-8 of the code page's Greek and NBSP", "\f\xce\xb1\xcf\x80\xc2\xa0\r\n",
       list_encoding::utf8},
      {"code page bytes that spell UTF-8 of a code-page letter: taken as UTF-8", "\f\xc3\x84\r\n",
       list_encoding::utf8},
      {"UTF-8 with a euro sign: not a list written in UTF-8", "\f\xe2\x82\xac\r\n",
       list_encoding::cp437},
      {"UTF-8 cut short at the end", "\f\xc3\xa4\xc3", list_encoding::cp437},
      // satzpro writes the control bytes of its text as their glyphs.
      {"UTF-8 of the glyphs of 0x15, 0x14, 0x01 and 0x7F: section sign, pilcrow, smiley, house",
       "\f\xc2\xa7 5 \xc2\xb6 \xe2\x98\xba \xe2\x8c\x82\r\n", list_encoding::utf8},
      {"UTF-8 of a section sign beside umlauts", "\fGr\xc3\xbc\xc3\x9f \xc2\xa7 3\r\n",
       list_encoding::utf8},
  };
  for (const detect_case& c : cases) EXPECT_EQ(detect_encoding(c.list), c.expected) << c.name;
}

TEST(DecodeRow, BothEncodingsGiveTheSameCharacters) {
  // "Öß╬│" and the controls NUL, 0x01, TAB, 0x7F with a CR among them.
  const std::string cp437_row("\x99\xe1\xce\xb3\x00\x01\t\r\x7f\r", 10);
  // The tail has its length given, 6, because a plain literal would end at its NUL.
  const std::string utf8_row =
      "\xc3\x96\xc3\x9f\xe2\x95\xac\xe2\x94\x82" + std::string("\x00\x01\t\r\x7f\r", 6);
  // Both CRs are expected to vanish, while NUL becomes a blank and TAB its screen symbol U+25CB,
  // so ten bytes give eight characters.
  const std::u32string expected = U"\u00D6\u00DF\u256C\u2502 \u263A\u25CB\u2302";
  std::u32string out;
  EXPECT_TRUE(decode_row(list_encoding::cp437, cp437_row, out));
  EXPECT_EQ(out, expected);
  // The same string is reused uncleared, so decode_row has to replace what it held, not append to
  // it.
  EXPECT_TRUE(decode_row(list_encoding::utf8, utf8_row, out));
  EXPECT_EQ(out, expected);
  // 0xFF occurs nowhere in UTF-8, so the row must be refused.
  EXPECT_FALSE(decode_row(list_encoding::utf8, "ab\xff", out));
}

}  // namespace
}  // namespace satzpro::pdf
