// The one UTF-8 decoder of names, keys and list rows: its edge cases, and
// its answers against the C library's iconv over every sequence of one to
// three bytes and the four-byte sequences around every limit.
#include "platform/utf8_character.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <bit>
#include <string>
#include <vector>

namespace satzpro::platform {
namespace {

TEST(utf8_character, rejects_what_is_not_a_character_and_reads_the_limits) {
  const std::string invalid[] = {
      "",                  // nothing
      "\x80",              // continuation byte alone
      "\xc0\x80",          // overlong NUL
      "\xc1\xbf",          // overlong
      "\xe0\x80\x80",      // overlong
      "\xe0\x9f\xbf",      // overlong, the last before U+0800
      "\xed\xa0\x80",      // surrogate U+D800
      "\xed\xbf\xbf",      // surrogate U+DFFF
      "\xf0\x80\x80\x80",  // overlong
      "\xf0\x8f\xbf\xbf",  // overlong, the last before U+10000
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\xf5\x80\x80\x80",  // no such lead byte
      "\xe2\x95",          // cut short
      "\xe2\x95\x41",      // not a continuation
  };
  for (const std::string& text : invalid) {
    char32_t cp = 0x41;
    EXPECT_EQ(utf8_character(text, cp), 0u) << testing::PrintToString(text);
    EXPECT_EQ(cp, 0x41u);
  }
  const std::pair<std::string, char32_t> valid[] = {
      {std::string(1, '\0'), 0},
      {"\x7f", 0x7F},
      {"\xc2\x80", 0x80},
      {"\xdf\xbf", 0x7FF},
      {"\xe0\xa0\x80", 0x800},
      {"\xed\x9f\xbf", 0xD7FF},
      {"\xee\x80\x80", 0xE000},
      {"\xef\xbf\xbf", 0xFFFF},
      {"\xf0\x90\x80\x80", 0x10000},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF},
  };
  for (const auto& [text, expected] : valid) {
    char32_t cp = 0;
    EXPECT_EQ(utf8_character(text + "\x80", cp), text.size()) << testing::PrintToString(text);
    EXPECT_EQ(cp, expected);
  }
}

// The characters of `bytes` as the C library reads them (UTF-8 ends at
// U+10FFFF, the library reads further), and as the decoder reads them one
// after the other; false when the bytes are not all UTF-8.
class both_readers {
 public:
  both_readers() {
    converter_ =
        iconv_open(std::endian::native == std::endian::little ? "UCS-4LE" : "UCS-4BE", "UTF-8");
  }
  ~both_readers() {
    if (opened()) iconv_close(converter_);
  }
  both_readers(const both_readers&) = delete;
  both_readers& operator=(const both_readers&) = delete;
  bool opened() const { return converter_ != reinterpret_cast<iconv_t>(-1); }  // NOLINT

  bool by_iconv(std::string_view bytes, std::u32string& out) {
    char in[4];
    char32_t chars[4];
    bytes.copy(in, bytes.size());
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(chars);
    std::size_t in_left = bytes.size(), out_left = sizeof chars;
    const std::size_t r = iconv(converter_, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    out.assign(chars, (sizeof chars - out_left) / sizeof(char32_t));
    if (r == static_cast<std::size_t>(-1) || in_left != 0) return false;
    for (char32_t c : out)
      if (c > 0x10FFFF) return false;
    return true;
  }

  static bool by_decoder(std::string_view bytes, std::u32string& out) {
    out.clear();
    while (!bytes.empty()) {
      char32_t cp = 0;
      const std::size_t length = utf8_character(bytes, cp);
      if (length == 0) return false;
      out.push_back(cp);
      bytes.remove_prefix(length);
    }
    return true;
  }

  // Compares both readings; counts and keeps the first few that differ.
  void compare(std::string_view bytes) {
    const bool valid = by_decoder(bytes, decoded_);
    if (by_iconv(bytes, converted_) == valid && (!valid || decoded_ == converted_)) return;
    if (++differences < 5) ADD_FAILURE() << "bytes " << testing::PrintToString(std::string(bytes));
  }
  int differences = 0;

 private:
  iconv_t converter_;
  std::u32string decoded_, converted_;
};

TEST(utf8_character, agrees_with_iconv_on_every_short_sequence) {
  both_readers readers;
  ASSERT_TRUE(readers.opened());
  char b[4];
  // Every sequence of one, two and three bytes.
  for (int x = 0; x < 256; ++x) {
    b[0] = static_cast<char>(x);
    readers.compare({b, 1});
    for (int y = 0; y < 256; ++y) {
      b[1] = static_cast<char>(y);
      readers.compare({b, 2});
      for (int z = 0; z < 256; ++z) {
        b[2] = static_cast<char>(z);
        readers.compare({b, 3});
      }
    }
  }
  // Four bytes: every lead of a four-byte form (F0-F7) with every second
  // byte, then every continuation byte and the bytes around the ranges of
  // the others for the third and the fourth; and every first byte followed
  // by three of the bytes at the limits.
  const auto every_four = [&](const std::vector<int>& firsts, const std::vector<int>& seconds,
                              const std::vector<int>& others) {
    for (int first : firsts)
      for (int second : seconds)
        for (int third : others)
          for (int fourth : others) {
            const char four[4] = {static_cast<char>(first), static_cast<char>(second),
                                  static_cast<char>(third), static_cast<char>(fourth)};
            readers.compare({four, 4});
          }
  };
  std::vector<int> all, four_byte_leads, around;
  for (int c = 0; c < 256; ++c) all.push_back(c);
  for (int c = 0xF0; c <= 0xF7; ++c) four_byte_leads.push_back(c);
  for (int c = 0x80; c <= 0xBF; ++c) around.push_back(c);
  for (int c : {0x00, 0x41, 0x7F, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF})
    around.push_back(c);
  every_four(four_byte_leads, all, around);
  const std::vector<int> limits = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                   0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xFF};
  every_four(all, limits, limits);
  EXPECT_EQ(readers.differences, 0);
}

}  // namespace
}  // namespace satzpro::platform
