// UTF-8 documents on the test platform: laid out as their CP437 twins,
// replaced characters reported by file and line, the byte order mark, the
// hint for a UTF-8 file read as CP437, and list files written in UTF-8.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/fake_platform.h"
#include "run/document_reader.h"
#include "run/run_frame.h"
#include "run/utf8_input.h"
#include "unit/read_ahead_names.h"
#include "unit/summary_lines.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using files = std::map<std::string, std::string>;

run_options utf8_input() {
  run_options o;
  o.document_encoding = text_encoding::utf8;
  return o;
}

run_options utf8_list() {
  run_options o;
  o.list_encoding = text_encoding::utf8;
  return o;
}

struct run_result {
  int code = 0;
  std::string list, log;
  std::vector<std::string> diagnostics;
};

run_result run(const files& inputs, const run_options& options, std::size_t read_chunk = 1 << 16) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  for (const auto& [name, bytes] : inputs) sys.add_file(name, bytes);
  sys.set_read_chunk(read_chunk);
  run_result r;
  r.code = run::run_program(sys, options);
  if (sys.has_file("T.LST")) r.list = sys.file("T.LST");
  if (sys.has_file("T.FHL")) r.log = sys.file("T.FHL");
  r.diagnostics = sys.diagnostics();
  return r;
}

// The CP437 twin of a UTF-8 text, from a table written out by hand; the
// text must hold no other character outside ASCII.
std::string cp437_twin(const std::string& utf8) {
  static const std::pair<const char*, char> table[] = {
      {"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"Ä", '\x8E'}, {"Ö", '\x99'},
      {"Ü", '\x9A'}, {"ß", '\xE1'}, {"§", '\x15'}, {"║", '\xBA'}, {"═", '\xCD'},
  };
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out.push_back(utf8[i++]);
      continue;
    }
    bool found = false;
    for (const auto& [character, byte] : table) {
      const std::string c = character;
      if (utf8.compare(i, c.size(), c) == 0) {
        out.push_back(byte);
        i += c.size();
        found = true;
        break;
      }
    }
    if (!found) ADD_FAILURE() << "no twin for the byte at " << i;
    if (!found) ++i;
  }
  return out;
}

std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Every character the layout cares about: umlauts and ß in text and
// headings, §, a running head, marked keywords whose order differs between
// CP437 and UTF-8 bytes, a frame of "║", a tab, rejected commands (whose
// line numbers go into the log), an included file, and a line of 155
// columns whose UTF-8 form is 285 bytes.
files twin_documents() {
  std::string long_line;
  for (int i = 0; i < 26; ++i) long_line += i == 0 ? "ööööö" : " ööööö";
  return {
      {"T.DOC", crlf({"..FKA", "Größe und Maß: Kopfzeile", "..FKE", "..FRZ=║", "..SWA=Schlagwörter",
                      "..FTZ=20", "..I1Übersicht der Maße",
                      "Die _Äpfel_ und das _Öl_ liegen über dem _Zucker_ und _über_ allem.",
                      "§ 7 gilt:\tÄÖÜ äöü ß", "..EZ=0 Übel", "..ED=INC.DOC", long_line,
                      "..EZ=0 nach der langen Zeile", "Schluß."})},
      {"INC.DOC", crlf({"Eingefügt: Straße", "..EZ=0 Ärger im Einschub"})},
  };
}

files twins_in_cp437(const files& utf8) {
  files out;
  for (const auto& [name, bytes] : utf8) out[name] = cp437_twin(bytes);
  return out;
}

TEST(Utf8Documents, LaidOutExactlyAsTheCp437Twin) {
  const files utf8 = twin_documents();
  const run_result twin = run(twins_in_cp437(utf8), run_options{});
  // The twin shows what the case is about: the index in CP437 order
  // (Z, ü, Ä, Ö), the frame, three log entries, the long line in one piece.
  const std::size_t index = twin.list.find("Schlagw\x94rter  ");
  ASSERT_NE(index, std::string::npos);
  const std::size_t z = twin.list.find("Zucker . .", index);
  const std::size_t ue = twin.list.find(
      "\x81"
      "ber . .",
      index);
  const std::size_t ae = twin.list.find(
      "\x8E"
      "pfel  . .",
      index);
  const std::size_t oe = twin.list.find(
      "\x99"
      "l . .",
      index);
  ASSERT_NE(oe, std::string::npos);
  EXPECT_TRUE(z < ue && ue < ae && ae < oe);
  EXPECT_NE(twin.list.find("\xBA"), std::string::npos);
  EXPECT_EQ(twin.log.size(), 10u * 74);
  EXPECT_NE(twin.log.find("    13"), std::string::npos);  // line 13 of the document
  EXPECT_TRUE(without_summary(twin.diagnostics).empty());
  // Blocks of 1, 2 and 3 bytes cut every character of the UTF-8 forms.
  for (std::size_t chunk :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{1} << 16}) {
    const run_result r = run(utf8, utf8_input(), chunk);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.list, twin.list) << "read in blocks of " << chunk;
    EXPECT_EQ(r.log, twin.log) << "read in blocks of " << chunk;
    EXPECT_TRUE(without_summary(r.diagnostics).empty());
  }
}

// The UTF-8 files read with --encoding=utf-8, in blocks of one byte and of
// 64 KiB, give the list file of their CP437 twins and these notices.
void expect_read_as_twin(const files& utf8, const files& twin,
                         const std::vector<std::string>& notices) {
  const run_result expected = run(twin, run_options{});
  for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 16}) {
    const run_result r = run(utf8, utf8_input(), chunk);
    EXPECT_EQ(r.list, expected.list) << "read in blocks of " << chunk;
    EXPECT_EQ(r.diagnostics, notices) << "read in blocks of " << chunk;
  }
}

TEST(Utf8Documents, ReplacedCharactersGiveQuestionMarksAndTheirLines) {
  const files utf8 = {
      {"T.DOC", crlf({"..TW", "\xE2\x82\xAC und \xF0\x9F\x98\x80", "x\xC3(y", "ok",
                      "\xE2\x82"
                      "A",
                      "..ED=INC.DOC", "Ende"})},
      {"INC.DOC", crlf({"ohne",
                        "a\xE2\x82\xAC"
                        "b"})},
  };
  const files twin = {
      {"T.DOC", crlf({"..TW", "? und ?", "x?(y", "ok", "??A", "..ED=INC.DOC", "Ende"})},
      {"INC.DOC", crlf({"ohne", "a?b"})},
  };
  expect_read_as_twin(utf8, twin,
                      {
                          "T.DOC:2: warning: character not in code page 437 replaced by '?'",
                          "T.DOC:3: warning: character not in code page 437 replaced by '?'",
                          "T.DOC:5: warning: character not in code page 437 replaced by '?'",
                          "INC.DOC:2: warning: character not in code page 437 replaced by '?'",
                      });
}

TEST(Utf8Documents, ControlBytesOfNamesAreShownAsQuestionMarks) {
  // Included files whose names hold the control bytes 0x01, 0x1F and 0x7F:
  // standard error shows "?" for each, never the raw byte.
  const std::string euro = "\xE2\x82\xAC";
  const run_result r =
      run({{"T.DOC", crlf({"..TW", "..ED=A\x01.DOC", "..ED=B\x1F.DOC", "..ED=C\x7F.DOC"})},
           {"A\x01.DOC", euro + "\r\n"},
           {"B\x1F.DOC", euro + "\r\n"},
           {"C\x7F.DOC", euro + "\r\n"}},
          utf8_input());
  EXPECT_EQ(r.diagnostics, (std::vector<std::string>{
                               "A?.DOC:1: warning: character not in code page 437 replaced by '?'",
                               "B?.DOC:1: warning: character not in code page 437 replaced by '?'",
                               "C?.DOC:1: warning: character not in code page 437 replaced by '?'",
                           }));
}

TEST(Utf8Documents, TenLinesPerFileThenTheirCountOnceInTheFirstCopy) {
  std::string doc = crlf({"..AK=2", "..TW"});
  for (int i = 0; i < 12; ++i) doc += "\xE2\x82\xAC\r\n";
  // An unterminated last line of an included file is a line of its own.
  const run_result r =
      run({{"T.DOC", doc + "..ED=INC.DOC\r\n"}, {"INC.DOC", "gut\r\n\xE2\x82\xAC"}}, utf8_input());
  std::vector<std::string> expected;
  for (int line = 3; line <= 12; ++line)
    expected.push_back("T.DOC:" + std::to_string(line) +
                       ": warning: character not in code page 437 replaced by '?'");
  // The count comes when the document's reading is over, after its include.
  expected.emplace_back("INC.DOC:2: warning: character not in code page 437 replaced by '?'");
  expected.emplace_back("satzpro: T.DOC: 2 more lines with replaced characters");
  EXPECT_EQ(r.diagnostics, expected);
}

TEST(Utf8Documents, ByteOrderMarkAtAFilesStartIsDropped) {
  const std::string bom = "\xEF\xBB\xBF";
  const files plain = {{"T.DOC", crlf({"..FTZ=4", "..TW", "..ED=INC.DOC", "Text"})},
                       {"INC.DOC", crlf({"Einschub"})}};
  const run_result expected = run(plain, run_options{});
  for (std::size_t chunk : {std::size_t{1}, std::size_t{1} << 16}) {
    files marked = plain;
    for (auto& [name, bytes] : marked) bytes = bom + bytes;
    const run_result r = run(marked, utf8_input(), chunk);
    EXPECT_EQ(r.list, expected.list) << "read in blocks of " << chunk;
    EXPECT_TRUE(r.diagnostics.empty());
  }
  // Inside a line it takes no column either, and is not reported.
  const run_result inside =
      run({{"T.DOC", crlf({"..FTZ=4", "..TW", "a" + bom + "b"})}}, utf8_input());
  EXPECT_EQ(inside.list, run({{"T.DOC", crlf({"..FTZ=4", "..TW", "ab"})}}, run_options{}).list);
  EXPECT_TRUE(inside.diagnostics.empty());
}

run_options cp437_input() {
  run_options o;
  o.document_encoding = text_encoding::cp437;
  o.encoding_given = true;
  return o;
}

// Without --encoding a byte order mark at the start of a file chooses
// UTF-8 for that file; --encoding=cp437 reads the mark's bytes as CP437.
TEST(Utf8Documents, ByteOrderMarkChoosesUtf8WithoutEncodingOption) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string text =
      crlf({"..FRR=60", "..FTZ=6", "..TW", "Grünwald, Straße", "..ED=INC.DOC"});
  const std::string twin = cp437_twin(text);
  const std::string cp437_include = crlf({"Einschub \x84"});
  const std::string euro = crlf({"..TW", "Euro \xE2\x82\xAC"});
  const std::string warning = "T.DOC:2: warning: character not in code page 437 replaced by '?'";
  const struct {
    const char* what;
    files inputs;
    run_options options;
    files expected;  // read as CP437 without options
    std::vector<std::string> diagnostics;
  } cases[] = {
      {"document with the mark",
       {{"T.DOC", bom + text}, {"INC.DOC", cp437_include}},
       {},
       {{"T.DOC", twin}, {"INC.DOC", cp437_include}},
       {}},
      {"included file with the mark",
       {{"T.DOC", twin}, {"INC.DOC", bom + "Einschub ä\r\n"}},
       {},
       {{"T.DOC", twin}, {"INC.DOC", cp437_include}},
       {}},
      {"no mark: CP437",
       {{"T.DOC", twin}, {"INC.DOC", cp437_include}},
       {},
       {{"T.DOC", twin}, {"INC.DOC", cp437_include}},
       {}},
      {"the mark with --encoding=utf-8",
       {{"T.DOC", bom + text}, {"INC.DOC", bom + "Einschub ä\r\n"}},
       utf8_input(),
       {{"T.DOC", twin}, {"INC.DOC", cp437_include}},
       {}},
      {"replaced characters reported",
       {{"T.DOC", bom + euro}},
       {},
       {{"T.DOC", "..TW\r\nEuro ?\r\n"}},
       {warning}},
      {"two copies: reported once",
       {{"T.DOC", bom + "..AK=2\r\n" + euro}},
       {},
       {{"T.DOC", "..AK=2\r\n..TW\r\nEuro ?\r\n"}},
       {"T.DOC:3: warning: character not in code page 437 replaced by '?'"}},
      {"only the mark", {{"T.DOC", bom}}, {}, {{"T.DOC", ""}}, {}},
      {"two bytes of a mark", {{"T.DOC", "\xEF\xBB"}}, {}, {{"T.DOC", "\xEF\xBB"}}, {}},
  };
  for (const auto& c : cases) {
    const run_result expected = run(c.expected, run_options{});
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1} << 16}) {
      const run_result r = run(c.inputs, c.options, chunk);
      EXPECT_EQ(r.code, 0) << c.what;
      EXPECT_EQ(r.list, expected.list) << c.what << ", read in blocks of " << chunk;
      EXPECT_EQ(r.log, expected.log) << c.what << ", read in blocks of " << chunk;
      EXPECT_EQ(r.diagnostics, c.diagnostics) << c.what << ", read in blocks of " << chunk;
    }
  }
  // --encoding=cp437 reads the mark as three characters: the first line is
  // text, and "..FTZ=6" after it comes too late.
  const run_result marked = run({{"T.DOC", bom + twin}, {"INC.DOC", cp437_include}}, cp437_input());
  EXPECT_EQ(
      marked.list.rfind("\f\xEF\xBB\xBF..FRR=60" + std::string(63, ' ') + "\r\nGr\x81nwald", 0),
      0u);
  EXPECT_NE(marked.log.find("..FTZ=6"), std::string::npos);
}

TEST(Utf8Documents, TypographicMarksAreReadAsTheirStandInsUnreported) {
  // Quotes, dashes, primes and the narrow no-break space in text; the soft
  // hyphen and the zero-width space take no column, also inside a command.
  const files utf8 = {
      {"T.DOC", crlf({"..TW", "\u201EZitat\u201C \u201Aso\u2018 \u201Cja\u201D \u2019s",
                      "24\u202F\u2013 im Jahr \u2014 5\u2032 6\u2033 \u2212"
                      "1",
                      "Trenn\u00ADung Null\u200Bbreite \u2010\u2011\u2012 \u201B\u201F",
                      "..E\u00ADZ=1", "\u20AC \u2026"})}};
  const files twin = {
      {"T.DOC", crlf({"..TW", "\"Zitat\" 'so' \"ja\" 's", "24\xFF- im Jahr - 5' 6\" -1",
                      "Trennung Nullbreite --- '\"", "..EZ=1", "? ?"})}};
  // The line of the euro sign and the ellipsis is reported; nothing else is.
  expect_read_as_twin(utf8, twin,
                      {"T.DOC:6: warning: character not in code page 437 replaced by '?'"});
}

TEST(Utf8Documents, ColumnsAreCountedOnTheConvertedLine) {
  // 254 x and "ä": column 255 is ä, and the line ends there; read as
  // CP437 the two bytes of ä would fall on both sides of the cut.
  const std::string line = std::string(254, 'x') + "äy";
  const run_result r =
      run({{"T.DOC", crlf({"..FRR=254", "..FTS=255", "..TW", line})}}, utf8_input());
  const run_result twin =
      run({{"T.DOC", crlf({"..FRR=254", "..FTS=255", "..TW", cp437_twin(line)})}}, run_options{});
  EXPECT_EQ(r.list, twin.list);
  EXPECT_NE(twin.list.find(std::string(254, 'x') + "\x84"), std::string::npos);
}

// Random UTF-8 documents: the read-ahead of the include names, which cuts
// lines before the list file is opened, finds exactly the names that the
// reading loop opens in verbatim text, also where characters make a line's bytes longer
// than its columns and where a byte order mark stands before a command,
// with --encoding=utf-8 and without it.
TEST(Utf8Documents, ReadAheadFindsTheNamesTheReadingLoopOpens) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<std::string> pieces = {"..ED=",
                                           "..ED=A",
                                           "..ED=\xC3\x84",
                                           ".",
                                           "..",
                                           "ED=",
                                           "A",
                                           " ",
                                           "\t",
                                           "\r\n",
                                           "\n",
                                           "\x1a",
                                           "\xC3\xA4",
                                           "\xE2\x82\xAC",
                                           "\xC3",
                                           "\xE2\x95",
                                           "\u00AD",
                                           "\u200B",
                                           bom,
                                           std::string(60, 'x'),
                                           [] {
                                             std::string umlauts;
                                             for (int i = 0; i < 127; ++i) umlauts += "\xC3\xB6";
                                             return umlauts;  // 254 bytes, 127 columns
                                           }()};
  std::mt19937 random(1992);
  for (int round = 0; round < 2000; ++round) {
    // Verbatim text, which cuts every long line after column 255 as the
    // read-ahead does.
    std::string document = (round % 3 == 0 ? bom + "..ED=A\r\n" : "") + "..TW\r\n";
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) document += pieces[random() % pieces.size()];
    const std::size_t chunk = 1 + random() % 300;
    SCOPED_TRACE("round " + std::to_string(round));

    fake_platform loop;
    loop.set_command_line("T.DOC L.LST E.FHL");
    loop.add_file("T.DOC", document);
    loop.set_read_chunk(chunk);
    // Every other round without --encoding: a byte order mark at the
    // start then chooses UTF-8.
    const run_options options = round % 2 == 0 ? utf8_input() : run_options{};
    run::run_program(loop, options);

    // A line that may be longer than 255 columns (bytes counted) may hold
    // more names in its rest than the reading opens: those it opens are
    // among them, in order.
    bool long_line = false;
    int bytes = 0;
    for (const char ch : document) {
      bytes = ch == '\n' || ch == '\x1a' ? 0 : bytes + (ch == '\t' ? 8 : 1);
      long_line = long_line || bytes > 255;
    }
    const std::vector<std::string>& opened = loop.opened(platform::file_id::included);
    // With each of the read-ahead's scans.
    for (const run::read_ahead_scans scans :
         {run::read_ahead_scans::fastest, run::read_ahead_scans::narrow}) {
      // The names as the reading loop hands them to the system.
      const std::vector<std::string> found = names_read_ahead(document, chunk, scans, options);
      if (!long_line) {
        ASSERT_EQ(found, opened) << testing::PrintToString(document);
      } else {
        auto at = found.begin();
        for (const std::string& name : opened) {
          at = std::find(at, found.end(), name);
          ASSERT_NE(at, found.end()) << name << " in " << testing::PrintToString(document);
          ++at;
        }
      }
    }
  }
}

TEST(Utf8Documents, WithoutTheDecoderTheRunEndsWithAMessage) {
  fake_platform sys;
  program_state s;
  s.io.sys = &sys;
  s.options = utf8_input();
  EXPECT_FALSE(run::open_utf8_input(s, "NO-SUCH-CODE-437"));
  ASSERT_EQ(sys.diagnostics().size(), 1u);
  EXPECT_EQ(sys.diagnostics()[0].rfind("satzpro: cannot read UTF-8: ", 0), 0u);
  // CP437 documents need no decoder.
  s.options = run_options{};
  EXPECT_TRUE(run::open_utf8_input(s, "NO-SUCH-CODE-437"));
}

// A platform that records screen output and standard-error lines in one
// sequence.
class ordered_platform : public fake_platform {
 public:
  void display_text(std::string_view text) override {
    events.emplace_back("screen");
    fake_platform::display_text(text);
  }
  void diagnostic(std::string_view line) override {
    events.emplace_back(line);
    fake_platform::diagnostic(line);
  }
  std::vector<std::string> events;
};

struct hint_case {
  const char* what;
  files inputs;
  run_options options;
  std::size_t read_chunk;
  const char* hint;  // the one line expected, or nullptr
};

TEST(Utf8Hint, OnceAfterTheLastScreenOutputForAUtf8FileReadAsCp437) {
  const std::string utf8_text = crlf({"..TW", "Grünwald, Straße", "Ärger"});
  const std::string include = crlf({"..TW", "..ED=INC.DOC", "Ende"});
  const char* document_hint = "satzpro: T.DOC looks like UTF-8; use --encoding=utf-8";
  const hint_case cases[] = {
      {"UTF-8 document", {{"T.DOC", utf8_text}}, {}, 1 << 16, document_hint},
      {"read a byte at a time", {{"T.DOC", utf8_text}}, {}, 1, document_hint},
      {"two copies", {{"T.DOC", "..AK=2\r\n" + utf8_text}}, {}, 1 << 16, document_hint},
      {"UTF-8 included file",
       {{"T.DOC", include}, {"INC.DOC", utf8_text}},
       {},
       1 << 16,
       "satzpro: INC.DOC looks like UTF-8; use --encoding=utf-8"},
      {"both: the document is named",
       {{"T.DOC", utf8_text + include}, {"INC.DOC", utf8_text}},
       {},
       1 << 16,
       document_hint},
      {"read as UTF-8", {{"T.DOC", utf8_text}}, utf8_input(), 1 << 16, nullptr},
      {"ASCII only", {{"T.DOC", crlf({"..TW", "plain"})}}, {}, 1 << 16, nullptr},
      {"CP437 umlauts and box corners",
       {{"T.DOC", crlf({"..FRZ=\xBA", "Gr\x81nwald \xCD\xBB \xC4\xBF \x84rger"})}},
       {},
       1 << 16,
       nullptr},
      // A line piece and a corner: each pair is valid UTF-8 (U+037B, U+013F).
      {"CP437 box corners only",
       {{"T.DOC", crlf({"..TW", "Kasten \xCD\xBB", "Linie \xC4\xBF", "Ende \xCD\xBC"})}},
       {},
       1 << 16,
       nullptr},
      {"UTF-8 cut at the end", {{"T.DOC", utf8_text + "\xC3"}}, {}, 1 << 16, nullptr},
      {"UTF-8 with one stray byte", {{"T.DOC", utf8_text + "\x84\r\n"}}, {}, 1 << 16, nullptr},
  };
  for (const hint_case& c : cases) {
    ordered_platform sys;
    sys.set_command_line("T.DOC T.LST T.FHL");
    for (const auto& [name, bytes] : c.inputs) sys.add_file(name, bytes);
    sys.set_read_chunk(c.read_chunk);
    EXPECT_EQ(run::run_program(sys, c.options), 0) << c.what;
    if (c.hint == nullptr) {
      EXPECT_TRUE(without_summary(sys.diagnostics()).empty()) << c.what;
    } else {
      EXPECT_EQ(without_summary(sys.diagnostics()), std::vector<std::string>{c.hint}) << c.what;
      // Nothing shown after it.
      auto hint = std::find(sys.events.begin(), sys.events.end(), c.hint);
      EXPECT_EQ(std::find(hint, sys.events.end(), "screen"), sys.events.end()) << c.what;
    }
  }
}

// What glibc makes of CP437 bytes, the check of the UTF-8 list file, with
// the glyph U+00A7 for 0x15, which glibc keeps a control byte (the only
// control byte of these documents besides the line ends).
std::string glibc_utf8_from_cp437(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string out(bytes.size() * 3, '\0');
  char* in = const_cast<char*>(bytes.data());
  char* to = out.data();
  std::size_t in_left = bytes.size(), out_left = out.size();
  EXPECT_NE(iconv(cd, &in, &in_left, &to, &out_left), static_cast<std::size_t>(-1));
  out.resize(out.size() - out_left);
  iconv_close(cd);
  std::string glyphs;
  for (char ch : out) {
    if (ch == '\x15')
      glyphs += "\u00A7";
    else
      glyphs.push_back(ch);
  }
  return glyphs;
}

TEST(Utf8List, ListFileAndErrorLogAreTheirCp437BytesInUtf8) {
  // A frame, umlauts, §, a binding margin and log entries; then the widest
  // rows, all but the last column three-byte characters (a line of 255
  // would be followed by an empty one), with margins that give rows of
  // different lengths. Each passes through the held output buffer.
  std::string framed = crlf({"..BR=3", "..FRZ=\xBA", "..FTZ=30",
                             "..EZ=0 \x9A"
                             "bel",
                             "..TW"});
  for (int i = 0; i < 7000; ++i) framed += "Gr\x81nwald \x8E \x99 \x9A \xE1 \x15 7 \xCD\xBB\r\n";
  std::vector<std::string> documents = {framed};
  for (const char* margin : {"99", "64", "33", "1"}) {
    std::string wide = crlf({std::string("..BR=") + margin, "..FRR=254", "..FTS=255", "..TW"});
    for (int i = 0; i < 700; ++i) wide += std::string(254, '\xCD') + "\r\n";
    documents.push_back(wide);
  }
  for (const std::string& doc : documents) {
    const files inputs = {{"T.DOC", doc}};
    const run_result plain = run(inputs, run_options{});
    const run_result utf8 = run(inputs, utf8_list());
    ASSERT_GT(utf8.list.size(), list_buffer_size);
    EXPECT_EQ(utf8.list, glibc_utf8_from_cp437(plain.list));
    EXPECT_EQ(utf8.log, glibc_utf8_from_cp437(plain.log));
  }
}

}  // namespace
}  // namespace satzpro
