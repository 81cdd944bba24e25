// Terminal key sequences to PC key codes, and the decoder's behaviour on
// arbitrary bytes.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace satzpro::platform {
namespace {

// Feeds `input`, where "<T>" stands for the escape timeout, and returns
// every key code produced, with a final timeout as at the end of input.
std::vector<int> decode(const std::string& input, key_source source = key_source::terminal) {
  key_decoder d(source);
  std::vector<int> out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    // The marker is three characters long: i moves by 2 here and by 1 in the loop, so none of them
    // reaches the decoder.
    if (input.compare(i, 3, "<T>") == 0) {
      d.timeout();
      i += 2;
    } else {
      d.feed(static_cast<unsigned char>(input[i]));
    }
    while (d.has_key()) out.push_back(d.next_key());
  }
  // Settles whatever is still partial, so a table entry may end in the middle of a sequence.
  d.timeout();
  while (d.has_key()) out.push_back(d.next_key());
  return out;
}

// `what` also becomes the GoogleTest name of the case, so it must be unique within its table and
// consist of letters, digits and underscores.
struct key_case {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
};

// GoogleTest finds this function through the namespace of key_case, and then names the case in a
// failure instead of dumping the struct.
void PrintTo(const key_case& c, std::ostream* os) {
  *os << c.what;
}

const int U = scan_unnamed;

std::vector<key_case> key_cases() {
  using std::string;
  // An extended key appears as two numbers, 0 and its scan code. Literals are split after a hex
  // escape when the next character is a hex digit, which the escape would otherwise swallow;
  // strings with a NUL need their length, or they would stop there. In the overlong case, Escape,
  // "[" and 30 digits fill the 32 bytes, the next digit starts the discarding, "~" ends it, and
  // "Z" is a key again.
  return {
      {"PlainCharacters", "Ab1 ;", {'A', 'b', '1', ' ', ';'}},
      {"EnterAsCrOrLf", "\r\n", {13, 13}},
      {"BackspaceAndDelAreBackspace", string("\x7f\x08", 2), {8, 8}},
      {"TabAndControlBytesPass", "\t\x01\x1a", {9, 1, 26}},
      {"NulIsCtrlAtNotAnExtendedStart", string("\0H", 2), {0, 3, 'H'}},
      {"LoneEscapeAfterTimeout", "\x1b<T>", {27}},
      {"EscapeAtEndOfInput", "\x1b", {27}},
      {"EscapeEscape", "\x1b\x1b<T>", {27, 27}},
      {"AltLetterNeverCancels",
       "\x1b"
       "x",
       {0, 45}},
      {"AltDigit",
       "\x1b"
       "1",
       {0, 120}},
      {"AltOther",
       "\x1b"
       "#",
       {0, U}},
      {"AltBracketAfterTimeout", "\x1b[<T>A", {0, U, 'A'}},
      {"AltOAfterTimeout", "\x1bO<T>", {0, 24}},
      {"AltEnterDoesNotEndTyping", "\x1b\r", {0, U}},
      {"ArrowsXterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
      {"ArrowsApplicationMode", "\x1bOA\x1bOB\x1bOC\x1bOD", {0, 72, 0, 80, 0, 77, 0, 75}},
      {"ArrowSplitAcrossReads",
       "\x1b"
       "["
       "C",
       {0, 77}},
      {"ShiftArrowIgnorable", "\x1b[1;2A", {0, U}},
      {"CtrlAndAltArrows", "\x1b[1;5D\x1b[1;5C\x1b[1;3A", {0, 115, 0, 116, 0, 152}},
      {"HomeEndAllForms",
       "\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79, 0, 71, 0, 79}},
      {"InsertDeletePages", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {0, 82, 0, 83, 0, 73, 0, 81}},
      {"F1ToF4Ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 59, 0, 60, 0, 61, 0, 62}},
      {"F1ToF4LinuxConsole",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
      {"F1ToF5Rxvt",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
      {"F6ToF10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {0, 64, 0, 65, 0, 66, 0, 67, 0, 68}},
      {"F11F12", "\x1b[23~\x1b[24~", {0, 133, 0, 134}},
      {"ShiftF1ToF4Xterm", "\x1b[1;2P\x1b[1;2Q\x1b[1;2R\x1b[1;2S", {0, 84, 0, 85, 0, 86, 0, 87}},
      {"ShiftF1Konsole", "\x1bO2P", {0, 84}},
      {"ShiftF5F10Xterm", "\x1b[15;2~\x1b[21;2~", {0, 88, 0, 93}},
      {"ShiftF11F12Xterm", "\x1b[23;2~\x1b[24;2~", {0, 135, 0, 136}},
      {"ShiftF11F12Rxvt", "\x1b[23$\x1b[24$", {0, 135, 0, 136}},
      {"ShiftF3ToF10Vt220",
       "\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[34~",
       {0, 86, 0, 87, 0, 88, 0, 89, 0, 90, 0, 93}},
      {"CtrlAltF1", "\x1b[1;5P\x1b[1;3P\x1b[11^", {0, 94, 0, 104, 0, 94}},
      {"ShiftTab", "\x1b[Z\x1b\t", {0, 15, 0, 15}},
      {"KeypadEnterAndDigits", "\x1bOM\x1bOp\x1bOy\x1bOk", {13, '0', '9', '+'}},
      {"UnknownSequencesConsumedWhole", "\x1b[99;99z\x1b[?1;2cX\x1b[200~", {'X'}},
      {"BrokenSequenceRestartsWithByte", "\x1b[1\rA", {13, 'A'}},
      {"OverlongSequenceDroppedToFinal", "\x1b[" + string(40, '1') + "~Z", {'Z'}},
      {"Utf8ToCodePage", "\xc3\xa4\xc3\x9c\xc3\x9f\xc2\xa0", {0x84, 0x9A, 0xE1, 0xFF}},
      {"Utf8ThreeBytes", "\xe2\x95\x90\xe2\x96\x88", {0xCD, 0xDB}},
      {"Utf8UnmappableIsQuestionMark",
       "a\xe2\x82\xac"
       "b",
       {'a', '?', 'b'}},
      {"Utf8SplitAcrossReads",
       "\xc3"
       "\xa4",
       {0x84}},
      {"Utf8CutPassesBytes", "\xc3<T>x", {0xC3, 'x'}},
      {"Utf8BrokenPassesBytes", "\xc3x", {0xC3, 'x'}},
      {"RawHighBytesPass", "\x84\x94\xff", {0x84, 0x94, 0xFF}},
      {"Utf8OverlongPassesBytes", "\xe0\x80\xaf", {0xE0, 0x80, 0xAF}},
  };
}

class KeyTable : public ::testing::TestWithParam<key_case> {};

TEST_P(KeyTable, Decodes) {
  // Whole vectors are compared, so a surplus or missing code fails as well as a wrong one.
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(KeyDecoder, KeyTable, ::testing::ValuesIn(key_cases()),
                         [](const auto& info) { return std::string(info.param.what); });

// Keys from a file or a pipe: the bytes as they stand, whatever their
// timing; only UTF-8 characters still take several bytes.
std::vector<key_case> stream_cases() {
  using std::string;
  // Some inputs also occur in the terminal table with other results: Escape "[A" is three keys
  // here but one arrow there. A 0x00 takes any next byte as its scan code, even Escape, a UTF-8
  // lead byte or another 0x00; at the end of the input it gives nothing. An Escape inside a UTF-8
  // character cuts it, so the lead byte passes as it stands and Escape follows.
  return {
      {"EscapeAtOnceBeforeEnter", "\x1b\n", {27, 13}},
      {"EscapeBeforeLettersCancels", "\x1bTEST\r", {27, 'T', 'E', 'S', 'T', 13}},
      {"EscapeSequenceIsItsBytes", "\x1b[A\x1bOP", {27, '[', 'A', 27, 'O', 'P'}},
      {"NulAndNextByteAreAnExtendedKey",
       string("TESX\0\x4bT", 7),
       {'T', 'E', 'S', 'X', 0, 75, 'T'}},
      {"ScanCodeMayBeAnyByte", string("\0\x1b\0\xc3\0\0", 6), {0, 27, 0, 0xC3, 0, 0}},
      {"NulAtTheEndIsDropped", string("A\0", 2), {'A'}},
      {"Utf8IsOneKey",
       "\xc3\x9c"
       "bung",
       {0x9A, 'b', 'u', 'n', 'g'}},
      {"Utf8CutByEscape", "\xc3\x1b", {0xC3, 27}},
      {"Utf8CutAtTheEnd", "x\xe2\x95", {'x', 0xE2, 0x95}},
      {"EnterBackspaceAndControls", "\r\n\x7f\x08\t", {13, 13, 8, 8, 9}},
  };
}

// A fixture of its own keeps the tables apart: an instantiation runs every TEST_P of its fixture,
// so a shared one would decode each table from both sources.
class StreamTable : public ::testing::TestWithParam<key_case> {};

TEST_P(StreamTable, Decodes) {
  EXPECT_EQ(decode(GetParam().bytes, key_source::byte_stream), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(ByteStream, StreamTable, ::testing::ValuesIn(stream_cases()),
                         [](const auto& info) { return std::string(info.param.what); });

// Every character key remembers the bytes it came from: what the file
// name typed with it is made of. Other keys have none.
TEST(KeyDecoder, CharacterKeysKeepTheirBytes) {
  // The code expected from next_key and the bytes expected from last_bytes right after it.
  struct row {
    int code;
    std::string bytes;
  };
  const struct {
    const char* what;
    std::string input;
    std::vector<row> keys;
  } cases[] = {
      {"mapped", "\xc3\xa4o", {{0x84, "\xc3\xa4"}, {'o', "o"}}},
      {"lacking in the code page",
       "\xc5\x82\xf0\x9f\x98\x80",
       {{'?', "\xc5\x82"}, {'?', "\xf0\x9f\x98\x80"}}},
      {"broken character", "\xe9x", {{0xE9, "\xe9"}, {'x', "x"}}},
      {"raw byte", "\x84", {{0x84, "\x84"}}},
      {"extended key and Enter", "\x1b[A\r", {{0, ""}, {72, ""}, {13, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    key_decoder d;
    // All the input is fed before a key is taken, so the test also shows that queued keys keep
    // their own bytes while later sequences reuse the buffer.
    for (char ch : c.input) d.feed(static_cast<unsigned char>(ch));
    d.timeout();
    for (const row& expected : c.keys) {
      // Has to stop the test on failure, because next_key must not be called on an empty queue.
      ASSERT_TRUE(d.has_key());
      // The order matters: last_bytes describes the key that this call has just taken.
      EXPECT_EQ(d.next_key(), expected.code);
      EXPECT_EQ(d.last_bytes(), expected.bytes);
    }
    EXPECT_FALSE(d.has_key());
  }
}

// Any byte string, read in any pieces, ends with valid codes only: a
// character 1..255, or 0 and a scan code (1..255 from a terminal, any byte
// from a byte stream); nothing stays pending after the end; splitting the
// bytes into single reads changes nothing.
TEST(KeyDecoder, ArbitraryBytesGiveOnlyValidCodes) {
  // The fixed seed gives the same strings on each run, so a failure can be repeated. The values
  // are reduced with % because the standard library's distributions may differ between
  // implementations.
  std::mt19937 random(20260305);
  // Bytes that open, continue or end sequences, so that random strings get past the first byte of
  // one often enough. The length of 40 is needed because the literal holds a NUL; without it the
  // UTF-8 bytes at the end would be lost.
  const std::string alphabet =
      std::string("\x1b[O;~$^@0123456789ABCDHFPQRSZMa~\r\n\x7f\x00\xc3\xa4\xe2\x82", 40);
  for (key_source source : {key_source::terminal, key_source::byte_stream}) {
    // A terminal's 0x00 becomes 0 and 3, so the pair 0, 0 can come only from a byte stream.
    const int lowest_scan = source == key_source::terminal ? 1 : 0;
    for (int round = 0; round < 2000; ++round) {
      std::string bytes;
      // From 0 to 39 bytes, so the empty input is covered and a string can exceed the longest
      // sequence kept.
      int n = static_cast<int>(random() % 40);
      for (int i = 0; i < n; ++i) {
        // One byte in four comes from the full range, to reach values the alphabet lacks.
        if (random() % 4 == 0)
          bytes.push_back(static_cast<char>(random() % 256));
        else
          bytes.push_back(alphabet[random() % alphabet.size()]);
      }
      // The same bytes go to both decoders; one is emptied only at the end, the other after each
      // byte, so taking keys early must not disturb a pending sequence.
      key_decoder whole(source), split(source);
      std::vector<int> a, b;
      for (char ch : bytes) whole.feed(static_cast<unsigned char>(ch));
      whole.timeout();
      while (whole.has_key()) a.push_back(whole.next_key());
      for (char ch : bytes) {
        split.feed(static_cast<unsigned char>(ch));
        while (split.has_key()) b.push_back(split.next_key());
      }
      split.timeout();
      // Checked before the last keys are taken: timeout alone has to leave the decoder idle,
      // whatever the string was cut in.
      EXPECT_FALSE(split.pending());
      while (split.has_key()) b.push_back(split.next_key());
      ASSERT_EQ(a, b);
      for (std::size_t i = 0; i < a.size(); ++i) {
        int lowest = 1;
        if (a[i] == 0) {
          // A 0 must have a scan code after it. The check comes before the step to that code, so
          // the reads below stay inside the vector, and the code is not mistaken for the start of
          // another pair.
          ASSERT_LT(i + 1, a.size());
          ++i;
          lowest = lowest_scan;
        }
        ASSERT_GE(a[i], lowest);
        ASSERT_LE(a[i], 255);
      }
    }
  }
}

}  // namespace
}  // namespace satzpro::platform
