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

// The two-byte characters decoded so far, by their bytes: each with its
// CP437 byte, and among them those whose byte gives back the character.
TEST(Utf8Decoder, KnowsThePairsItDecoded) {
  struct pair_case {
    const char* bytes;
    unsigned byte;             // in pair_bytes
    unsigned round_trip_byte;  // in round_trip_pairs
  };
  const pair_case cases[] = {
      {"\xC3\xBC", 0x81, 0x81},  // ü
      {"\xC3\x9F", 0xE1, 0xE1},  // ß
      {"\xC2\xA7", 0x15, 0},     // §: its byte is the control byte 0x15
      {"\xC2\xA0", 0xFF, 0xFF},  // the no-break space
      {"\xCE\xBB", 0, 0},        // λ: no byte in the code page
      {"\xC2\xAD", 0, 0},        // the soft hyphen takes no column
  };
  utf8_decoder d;
  ASSERT_TRUE(d.open());
  const auto index = [](const char* bytes) {
    return (static_cast<unsigned char>(bytes[0]) - 0xC0U) * 64 +
           (static_cast<unsigned char>(bytes[1]) - 0x80U);
  };
  for (const pair_case& c : cases) {
    EXPECT_EQ(d.pair_bytes()[index(c.bytes)], 0) << "before " << c.bytes;
    d.decode(reinterpret_cast<const unsigned char*>(c.bytes), 2);
    EXPECT_EQ(d.pair_bytes()[index(c.bytes)], c.byte) << c.bytes;
    EXPECT_EQ(d.round_trip_pairs()[index(c.bytes)], c.round_trip_byte) << c.bytes;
  }
}

TEST(Utf8Decoder, UnknownTargetCodeFailsToOpen) {
  utf8_decoder d;
  EXPECT_FALSE(d.open("NO-SUCH-CODE-437"));
  EXPECT_FALSE(d.is_open());
}

}  // namespace
}  // namespace satzpro::platform
