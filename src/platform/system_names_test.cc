#include "platform/system_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace satzpro::platform {
namespace {

std::string shown(const name_text& text) {
  std::string out;
  for (const name_char& ch : text) out.push_back(ch.shown);
  return out;
}

// What the dialog works on for a name given as the system's bytes: one
// position per character, so an overlong or broken sequence can never
// turn into a "." or a "/" that the derivation would act on.
TEST(SystemNames, PositionsOfGivenBytes) {
  const struct {
    const char* what;
    std::string bytes;
    std::string positions;  // code page 437
  } cases[] = {
      {"ascii", "A.DOC", "A.DOC"},
      {"mapped letters", "\xc3\xa4\xc3\x9f", "\x84\xe1"},
      {"letters the code page lacks", "\xc5\x82\xe2\x82\xac\xf0\x9f\x98\x80", "???"},
      {"latin-1 byte", "o\xe9", "o\xe9"},
      {"overlong dot and slash", "\xc0\xae\xe0\x80\xaf", "\xc0\xae\xe0\x80\xaf"},
      {"surrogate", "\xed\xa0\x80", "\xed\xa0\x80"},
      {"cut character", "a\xe2\x82", "a\xe2\x82"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const name_text text = decode_name(c.bytes);
    EXPECT_EQ(shown(text), c.positions);
    EXPECT_EQ(encode_name(text), c.bytes);
  }
}

// Any bytes come back unchanged; positions without remembered bytes are
// written in UTF-8.
TEST(SystemNames, BytesComeBackUnchanged) {
  std::mt19937 random(4711);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int n = static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>(random() % 256));
    ASSERT_EQ(encode_name(decode_name(bytes)), bytes);
  }
  EXPECT_EQ(encode_name({{'A', 0, {}}, {'\x84', 0, {}}, {'.', 0, {}}}), "A\xc3\xa4.");
}

}  // namespace
}  // namespace satzpro::platform
