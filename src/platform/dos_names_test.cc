/*
 * Checks path splitting, and the case rule in three layers: single characters through other_case,
 * whole names through case_key, and lookups in a directory through case_index. Each of these
 * layers rests on the one before it. The names are literal bytes, with no file system involved,
 * and mix UTF-8 with raw code-page bytes because both spellings of a letter have to meet in one
 * key.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace satzpro::platform {
namespace {

using names = std::vector<std::string>;

// A drive needs a letter followed directly by a colon: in AB:X the second byte is B, and the colon
// of 1:X follows a digit, so both stay whole parts.
TEST(DosNames, SplitIntoDriveAndParts) {
  const struct {
    const char* name;
    char drive;
    names parts;
  } cases[] = {
      {"TEXTE\\KAP1.DOC", '\0', {"TEXTE", "KAP1.DOC"}},
      {"C:\\BRIEFE\\ANLAGE.DOC", 'C', {"BRIEFE", "ANLAGE.DOC"}},
      {"\\BRIEFE/ANLAGE.DOC", '\0', {"BRIEFE", "ANLAGE.DOC"}},
      {"c:KAP1.DOC", 'C', {"KAP1.DOC"}},
      {"C:\\..\\..\\etc\\hostname", 'C', {"..", "..", "etc", "hostname"}},
      {"A\\\\B\\", '\0', {"A", "B"}},
      {"C:", 'C', {}},
      {"1:X", '\0', {"1:X"}},  // no drive letter: the colon is part of the name
      {"\xc3\x9c:X", '\0', {"\xc3\x9c:X"}},
      {"AB:X", '\0', {"AB:X"}},
      {".\\X", '\0', {".", "X"}},
  };
  for (const auto& c : cases) {
    const dos_path p = split_dos_path(c.name);
    EXPECT_EQ(p.drive, c.drive) << c.name;
    // The parts are views into c.name, which outlives p; they are copied into strings for the
    // comparison.
    EXPECT_EQ(names(p.parts.begin(), p.parts.end()), c.parts) << c.name;
  }
}

// The letters of the code page with both cases, and nothing else.
TEST(DosNames, OtherCaseOfTheCodePage) {
  const char pairs[][2] = {
      {'A', 'a'},
      {'Z', 'z'},
      {'\x8e', '\x84'} /* Ä ä */,
      {'\x99', '\x94'} /* Ö ö */,
      {'\x9a', '\x81'} /* Ü ü */,
      {'\x90', '\x82'} /* É é */,
      {'\x80', '\x87'} /* Ç ç */,
      {'\x8f', '\x86'} /* Å å */,
      {'\x92', '\x91'} /* Æ æ */,
      {'\xa5', '\xa4'} /* Ñ ñ */,
      {'\xe4', '\xe5'} /* Σ σ */,
      {'\xe8', '\xed'} /* Φ φ */,
  };
  int with_cases = 0;
  for (int b = 0; b < 256; ++b)
    if (other_case(static_cast<char>(b)) != static_cast<char>(b)) ++with_cases;
  // 26 ASCII pairs and the ten others listed above, counted from both sides: 72 bytes. An
  // unexpected extra pair would show up here.
  EXPECT_EQ(with_cases, 2 * 26 + 2 * 10);
  for (const auto& p : pairs) {
    EXPECT_EQ(other_case(p[0]), p[1]);
    EXPECT_EQ(other_case(p[1]), p[0]);
  }
  // Letters whose other case the code page lacks: ß, ÿ, á, Γ, π, µ, and
  // no other character.
  for (char ch : {'\xe1', '\x98', '\xa0', '\xe2', '\xe3', '\xe6', '?', '1', '_', '@', '['})
    EXPECT_EQ(other_case(ch), ch) << static_cast<int>(static_cast<unsigned char>(ch));
}

// Ü as C3 9C and ü as the raw byte 81 both give the key 00 81, the smaller byte of the pair after
// a zero tag. The euro sign keeps its length and bytes, 03 E2 82 AC, and so differs from the
// question mark's 01 3F.
TEST(DosNames, MatchInAnyCase) {
  // Literals break after a hex escape where the next letter, such as B or E, would be read as
  // another hex digit.
  const struct {
    const char* what;
    std::string a, b;
    bool match;
  } cases[] = {
      {"ascii letters", "TeXtE", "texte", true},
      {"digits and marks", "KAP1.DOC", "kap1.doc", true},
      {"another letter", "KAP1.DOC", "KAP2.DOC", false},
      {"one more position", "KAP1.DOC", "KAP1.DOCX", false},
      {"UTF-8 capital and small",
       "\xc3\x9c"
       "BUNG.DOC",
       "\xc3\xbc"
       "bung.doc",
       true},
      {"UTF-8 capital and a raw code-page small",
       "\xc3\x9c"
       "BUNG.DOC",
       "\x81"
       "bung.doc",
       true},
      {"raw code-page capital and small", "\x9a", "\x81", true},
      {"a question mark is no missing character", "KAP?.DOC", "kap\xe2\x82\xac.doc", false},
      {"two missing characters differ by their bytes", "\xe2\x82\xac", "\xc5\x82", false},
      {"the same missing character", "\xe2\x82\xac", "\xe2\x82\xac", true},
      {"ß has no capital here",
       "STRA\xc3\x9f"
       "E",
       "strasse", false},
      {"ß matches itself",
       "STRA\xc3\x9f"
       "E",
       "stra\xc3\x9f"
       "e",
       true},
      {"a raw byte is no letter of UTF-8", "\xc3", "\xc3\x83", false},
      {"control bytes by their bytes", "A\x01", "a\x01", true},
      {"blank and underscore", "A B", "a_b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(case_key(c.a) == case_key(c.b), c.match) << c.what;
}

TEST(DosNames, VariantsInByteOrder) {
  const case_index index({"kap1.doc", "KAP1.DOC", "Kap1.doc", "kap2.doc",
                          "\x81"
                          "bung.doc",
                          "\xc3\xbc"
                          "bung.doc",
                          "kap\xe2\x82\xac.doc"});
  // Capitals come first by byte value: K is 4B and k is 6B, A is 41 and a is 61.
  EXPECT_EQ(index.variants("kAP1.DOC"), (names{"KAP1.DOC", "Kap1.doc", "kap1.doc"}));
  EXPECT_EQ(index.variants("KAP2.DOC"), (names{"kap2.doc"}));
  EXPECT_EQ(index.variants("\xc3\x9c"
                           "BUNG.DOC"),
            (names{"\x81"
                   "bung.doc",
                   "\xc3\xbc"
                   "bung.doc"}));
  // A question mark is an ordinary character here, not a wildcard, so it finds neither kap1.doc
  // nor the name with the euro sign.
  EXPECT_EQ(index.variants("KAP?.DOC"), names{});
  EXPECT_EQ(index.variants("KAP3.DOC"), names{});
  EXPECT_EQ(case_index({}).variants("X"), names{});
}

}  // namespace
}  // namespace satzpro::platform
