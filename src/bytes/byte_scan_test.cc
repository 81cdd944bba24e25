// The word-at-a-time scans against plain byte loops, on lines built to hit
// the word edges: blanks and controls at every column, bytes above 0x7F
// next to them, and every count from 0 to 255.
#include "bytes/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace satzpro::scan {
namespace {

std::string random_line(std::mt19937& rng, int blank_percent) {
  // Blanks, letters, bytes above 0x7F and bytes just around 0x20.
  static const char alphabet[] = {'a',    'Z',    '\x84', '\xE1', '\xFF',
                                  '\x1F', '\x21', '!',    '\x7F', '\x80'};
  std::string s(255, ' ');
  for (char& ch : s)
    if (static_cast<int>(rng() % 100) >= blank_percent) ch = alphabet[rng() % sizeof alphabet];
  return s;
}

TEST(ByteScan, FirstControlFindsTheFirstByteBelow0x20) {
  // A control byte in every position of a stretch of bytes that are not.
  for (int n = 0; n <= 40; ++n)
    for (int at = 0; at <= n; ++at) {
      std::string s(static_cast<std::size_t>(n), '\x80');
      for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)] = i % 2 ? ' ' : '\xFF';
      if (at < n) s[static_cast<std::size_t>(at)] = at % 3 == 0 ? '\x0A' : '\x1F';
      if (at + 1 < n) s[static_cast<std::size_t>(at + 1)] = '\x00';  // a second one after it
      EXPECT_EQ(first_control(s.data(), s.size()), static_cast<std::size_t>(at))
          << "n " << n << " at " << at;
    }
}

TEST(ByteScan, BlankBitsOfFixedPiecesMatchAByteLoop) {
  // One blank, one other byte, or random bytes in every position of 64.
  std::mt19937 rng(5);
  for (int round = 0; round < 300; ++round) {
    std::string s = random_line(rng, 50).substr(0, 64);
    if (round < 64) s.assign(64, round % 2 ? 'x' : ' ');
    if (round < 64) s[static_cast<std::size_t>(round)] = round % 2 ? ' ' : 'x';
    std::uint64_t expect = 0;
    for (int i = 0; i < 64; ++i)
      if (s[static_cast<std::size_t>(i)] == ' ') expect |= 1ULL << i;
    EXPECT_EQ(blank_bits<40>(s.data()), expect & ((1ULL << 40) - 1)) << round;
    EXPECT_EQ(blank_bits<48>(s.data()), expect & ((1ULL << 48) - 1)) << round;
    EXPECT_EQ(blank_bits<64>(s.data()), expect) << round;
    EXPECT_EQ(all_blank16(s.data() + 16), ((expect >> 16) & 0xFFFF) == 0xFFFF) << round;
  }
}

TEST(ByteScan, BlankMaskMatchesAByteLoop) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    const std::string s = random_line(rng, round % 2 ? 15 : 60);
    const int count = round % 256;
    blank_mask m;
    // Readable up to the end of the line, or only up to count.
    mask_blanks(s.data(), count, round % 3 ? 255 : count, m);
    for (int i = 0; i < 256; ++i) {
      const bool blank = i >= count || s[static_cast<std::size_t>(i)] == ' ';
      ASSERT_EQ(((m.w[i >> 6] >> (i & 63)) & 1) != 0, blank)
          << "count " << count << " column " << i;
    }
    // Every query against its plain definition.
    for (int from = 0; from <= 256; from += 1 + round % 5) {
      int expect_set = 256, expect_clear = 256;
      for (int i = 255; i >= from; --i) {
        const bool blank = i >= count || s[static_cast<std::size_t>(i)] == ' ';
        (blank ? expect_set : expect_clear) = i;
      }
      EXPECT_EQ(next_set(m, from), expect_set);
      EXPECT_EQ(next_clear(m, from), expect_clear);
      const int to = from == 0 ? -1 : from - 1;
      int expect_last = -1;
      for (int i = 0; i <= to; ++i)
        if (!(i >= count || s[static_cast<std::size_t>(i)] == ' ')) expect_last = i;
      EXPECT_EQ(last_clear(m, to), expect_last);
      // The set bits of from .. to - 1, for an end in each word.
      for (int end : {from, from + 1 + round % 70, 256}) {
        if (end > 256) continue;
        std::vector<std::uint8_t> expect_list;
        for (int i = from; i < end; ++i)
          if (i >= count || s[static_cast<std::size_t>(i)] == ' ')
            expect_list.push_back(static_cast<std::uint8_t>(i));
        std::uint8_t got[256];
        const int n = list_set(m, from, end, got);
        EXPECT_EQ(std::vector<std::uint8_t>(got, got + n), expect_list) << from << " " << end;
      }
    }
  }
}

// The steps of the read-ahead over the 128 bytes at p (p[128] read too),
// against the line starts that may begin ".." (by half, without and with
// bytes of 0x80 and above), whether a line feed is among them, and whether
// a byte below 0x0A is: start_hints128 and start_bits64, and with AVX2
// their 32-byte twins.
void check_step(const char* p, const std::uint64_t (&starts)[2],
                const std::uint64_t (&starts_high)[2], bool feed, bool low,
                const std::string& where) {
  SCOPED_TRACE(where);
  const bool tab = std::string_view(p, 128).find('\t') != std::string_view::npos;
  // Bit 0 is told where bit 2 is not; bits 1 and 3 tell the halves that
  // hold starts, or with `together` both where one does.
  const auto check = [&](unsigned hints, const std::uint64_t(&expected)[2], bool together) {
    if (together) {
      ASSERT_EQ((hints & 2U) != 0, (expected[0] | expected[1]) != 0);
      ASSERT_EQ((hints & 8U) != 0, (expected[0] | expected[1]) != 0);
    } else {
      ASSERT_EQ((hints & 2U) != 0, expected[0] != 0);
      ASSERT_EQ((hints & 8U) != 0, expected[1] != 0);
    }
    // A tab is always told, another byte below 0x0A may be.
    if (tab) {
      ASSERT_NE(hints & 4U, 0U);
    }
    if (!low) {
      ASSERT_EQ(hints & 4U, 0U);
    }
    if ((hints & 4U) == 0) {
      ASSERT_EQ((hints & 1U) != 0, feed);
    }
  };
  for (int half = 0; half < 2; ++half) {
    ASSERT_EQ(start_bits64<false>(p + 64 * half), starts[half]) << "half " << half;
    ASSERT_EQ(start_bits64<true>(p + 64 * half), starts_high[half]) << "half " << half;
  }
  check(start_hints128<false>(p), starts, false);
  check(start_hints128<true>(p), starts_high, false);
#if defined(SATZPRO_WIDE_SCANS)
  if (wide_scans_run()) {
    for (int half = 0; half < 2; ++half) {
      ASSERT_EQ(start_bits64_wide<false>(p + 64 * half), starts[half]) << "half " << half;
      ASSERT_EQ(start_bits64_wide<true>(p + 64 * half), starts_high[half]) << "half " << half;
    }
    check(start_hints128_wide<false>(p), starts, true);
    check(start_hints128_wide<true>(p), starts_high, true);
  }
#endif
}

// The line-start scans against a byte loop, on stretches of the bytes that
// decide where a line starts and what it begins with, each of them in every
// position of the 16-byte pieces.
TEST(ByteScan, StartScansFindEveryLineEndBeforeAFullStopOrCr) {
  static const char alphabet[] = {'\n',   '\x1A', '.',    '\r',   '\t',   ',',    '-',
                                  '/',    '\x0C', '\x0E', '\x0F', 'a',    '\x84', '\xFF',
                                  '\x80', '\x0B', '\x00', '\x2A', '\x3A', '\x1B', '\x08'};
  const std::string can_begin = ".\r,-/\x0C\x0E\x0F";
  std::mt19937 rng(26);
  for (int round = 0; round < 4000; ++round) {
    std::string s(129, 'a');
    const int count = static_cast<int>(rng() % 6);
    for (int i = 0; i < count; ++i) s[rng() % s.size()] = alphabet[rng() % sizeof alphabet];
    const auto is_end = [&](std::size_t i) { return s[i] == '\n' || s[i] == '\x1A'; };
    const auto is_high = [&](std::size_t i) { return static_cast<unsigned char>(s[i]) >= 0x80; };
    bool feed = false, low = false;                                // low: a byte below 0x0A
    bool pair[2] = {false, false}, pair_high[2] = {false, false};  // by half
    for (std::size_t i = 0; i < 128; ++i) {
      const bool begins = can_begin.find(s[i + 1]) != std::string::npos;
      const bool expected = is_end(i) && begins;
      const bool expected_high = is_end(i) && (begins || is_high(i + 1));
      const unsigned bits = start_bits16<false>(s.data() + (i & ~15U)) >> (i & 15U);
      const unsigned bits_high = start_bits16<true>(s.data() + (i & ~15U)) >> (i & 15U);
      ASSERT_EQ((bits & 1U) != 0, expected) << "round " << round << " byte " << i;
      ASSERT_EQ((bits_high & 1U) != 0, expected_high) << "round " << round << " byte " << i;
      feed |= s[i] == '\n';
      pair[i / 64] |= expected;
      pair_high[i / 64] |= expected_high;
      low |= static_cast<unsigned char>(s[i]) <= 0x09;
      const start_marks m = start_marks64(s.data() + (i & ~63U));
      ASSERT_EQ(((m.ends >> (i & 63U)) & 1U) != 0, is_end(i));
      ASSERT_EQ(((m.tabs >> (i & 63U)) & 1U) != 0, s[i] == '\t');
    }
    std::uint64_t starts[2] = {0, 0}, starts_high[2] = {0, 0};
    for (std::size_t i = 0; i < 128; ++i) {
      const bool begins = can_begin.find(s[i + 1]) != std::string::npos;
      starts[i / 64] |= static_cast<std::uint64_t>(is_end(i) && begins) << (i % 64);
      starts_high[i / 64] |= static_cast<std::uint64_t>(is_end(i) && (begins || is_high(i + 1)))
                             << (i % 64);
    }
    check_step(s.data(), starts, starts_high, feed, low, "round " + std::to_string(round));
    const unsigned hints = start_hints128<false>(s.data());
    const unsigned hints_high = start_hints128<true>(s.data());
    if ((hints & 4U) == 0) {
      ASSERT_EQ((hints & 1U) != 0, feed) << "round " << round;
    }
    ASSERT_EQ((hints & 2U) != 0, pair[0]) << "round " << round;
    ASSERT_EQ((hints & 8U) != 0, pair[1]) << "round " << round;
    ASSERT_EQ((hints_high & 2U) != 0, pair_high[0]) << "round " << round;
    ASSERT_EQ((hints_high & 8U) != 0, pair_high[1]) << "round " << round;
    // A tab is always told; another byte below 0x0A may be.
    if (s.find('\t') < 128) {
      ASSERT_NE(hints & 4U, 0U) << "round " << round;
    }
    if (!low) {
      ASSERT_EQ(hints & 4U, 0U) << "round " << round;
    }
  }
}

// Each pair of a line end and a byte after it in every position of a step,
// the last byte's pair with the byte after the step, next to a tab, a CR
// run or another line end.
TEST(ByteScan, StartStepsAtTheEdgesOfPiecesAndSteps) {
  const std::string can_begin = ".\r,-/\x0C\x0E\x0F";
  for (const char end : {'\n', '\x1A'})
    for (const char next : {'.', '\r', '/', '\x0F', '\x80', '\xC3', 'a', '\n', '\x1A', '\t'})
      for (std::size_t at = 0; at < 128; ++at)
        for (const char* around : {"", "\t", "\r\r\r", "\n"}) {
          std::string s(137, 'x');
          // The bytes around the pair, before it where there is room.
          const std::size_t len = std::char_traits<char>::length(around);
          if (at >= len + 1) s.replace(at - len - 1, len, around);
          s[at] = end;
          s[at + 1] = next;
          std::uint64_t starts[2] = {0, 0}, starts_high[2] = {0, 0};
          bool feed = false, low = false;
          for (std::size_t i = 0; i < 128; ++i) {
            const bool is_end = s[i] == '\n' || s[i] == '\x1A';
            const bool begins = can_begin.find(s[i + 1]) != std::string::npos;
            const bool high = static_cast<unsigned char>(s[i + 1]) >= 0x80;
            starts[i / 64] |= static_cast<std::uint64_t>(is_end && begins) << (i % 64);
            starts_high[i / 64] |= static_cast<std::uint64_t>(is_end && (begins || high))
                                   << (i % 64);
            feed |= s[i] == '\n';
            low |= static_cast<unsigned char>(s[i]) <= 0x09;
          }
          check_step(s.data(), starts, starts_high, feed, low,
                     "at " + std::to_string(at) + " next " + std::to_string(next + 0) + " around " +
                         testing::PrintToString(std::string(around)));
          if (testing::Test::HasFatalFailure()) return;
        }
}

}  // namespace
}  // namespace satzpro::scan
