// The decoder's answers for valid, invalid and unfinished UTF-8.
#include "platform/utf8_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace satzpro::platform {
namespace {

struct sequence_case {
  const char* bytes;
  std::size_t available;  // bytes the decoder may look at
  int length;             // > 0 valid, 0 unfinished, < 0 invalid first byte
  char32_t code_point;
};

TEST(Utf8Decoder, ValidInvalidAndUnfinishedSequences) {
  const sequence_case cases[] = {
      {"\xC3\xA4", 2, 2, 0xE4},              // ä
      {"\xC3\x9F", 2, 2, 0xDF},              // ß
      {"\xE2\x82\xAC", 3, 3, 0x20AC},        // €
      {"\xE2\x95\x91", 3, 3, 0x2551},        // ║
      {"\xF0\x9F\x98\x80", 4, 4, 0x1F600},   // an emoji
      {"\xF4\x8F\xBF\xBF", 4, 4, 0x10FFFF},  // the last code point
      {"\xEF\xBB\xBF", 3, 3, 0xFEFF},        // byte order mark
      {"\xC3\x28", 2, -1, 0},                // lead byte, then ASCII
      {"\xA4", 1, -1, 0},                    // a continuation byte alone
      {"\xC0\x80", 2, -1, 0},                // overlong zero
      {"\xE0\x80\xAF", 3, -1, 0},            // overlong slash
      {"\xED\xA0\x80", 3, -1, 0},            // a surrogate
      {"\xF4\x90\x80\x80", 4, -1, 0},        // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 5, -1, 0},    // five-byte form
      {"\xFF", 1, -1, 0},                    //
      {"\xE2\x82", 2, 0, 0},                 // € cut after two bytes
      {"\xF0\x9F\x98", 3, 0, 0},             // emoji cut after three
      {"\xE2\x82\x41", 3, -1, 0},            // cut by an ASCII byte
  };
  utf8_decoder d;
  ASSERT_TRUE(d.open());
  // Twice: the second round answers from what the first one kept.
  for (int round = 0; round < 2; ++round) {
    for (const sequence_case& c : cases) {
      const auto* p = reinterpret_cast<const unsigned char*>(c.bytes);
      const utf8_decoder::character got = d.decode(p, c.available);
      EXPECT_EQ(got.length, c.length) << "bytes " << std::string(c.bytes) << " round " << round;
      if (c.length > 0) {
        EXPECT_EQ(got.code_point, c.code_point);
      }
    }
  }
}

TEST(Utf8Decoder, UnknownTargetCodeFailsToOpen) {
  utf8_decoder d;
  EXPECT_FALSE(d.open("NO-SUCH-CODE-437"));
  EXPECT_FALSE(d.is_open());
}

}  // namespace
}  // namespace satzpro::platform
