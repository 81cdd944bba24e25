// The list file and the error log against the files the document includes,
// on the test platform: the document is read for its include commands
// before any output is opened, cut into lines exactly as the reading loop
// cuts them, and an output named like an included file stops the run before
// anything is written. A document that is not a regular file is copied
// first; "-" names a standard stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/document_reader.h"
#include "run/run_frame.h"
#include "unit/read_ahead_names.h"
#include "unit/summary_lines.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using platform::file_id;
using platform::operation;

std::string padded(std::string text) {
  text.resize(79, ' ');
  return text;
}

enum class refused { none, list, error_log };

struct shape {
  const char* name;
  std::string document;
  refused expected;
};

std::vector<shape> shapes() {
  const std::string inc = "..ED=X.LST";
  std::string plain;  // lines the read-ahead passes over in whole steps
  for (int i = 0; i < 40; ++i) plain += "Eine Zeile Text, " + std::to_string(i) + ".\r\n";
  return {
      {"crlf", inc + "\r\ntext\r\n", refused::list},
      {"lf_after_text", "text\n" + inc + "\n", refused::list},
      {"after_eof_mark_unterminated", "text\x1a" + inc, refused::list},
      {"continuation_of_a_long_line", std::string(255, 'a') + inc + "\r\n", refused::list},
      {"continuation_amid_plain_lines",
       plain + "Text\r\n" + std::string(255, 'a') + inc + "\r\n" + plain, refused::list},
      {"tabs_reach_column_255", std::string(31, '\t') + "aaaaaaa" + inc + "\r\n", refused::list},
      {"after_a_line_of_255", std::string(255, 'a') + "\r\n" + inc + "\r\n", refused::list},
      {"lone_cr_inside_the_command", "..\rED=X.LST\r\n", refused::list},
      {"lone_cr_before_the_command", "\r" + inc + "\r\n", refused::list},
      {"name_ends_at_a_blank", inc + " alter Name\r\n", refused::list},
      // The same line starts after lines passed over in whole steps.
      {"lone_cr_inside_the_command_after_plain_lines", plain + "..\rED=X.LST\r\n" + plain,
       refused::list},
      {"lone_cr_between_the_full_stops_after_plain_lines", plain + ".\r.ED=X.LST\r\n" + plain,
       refused::list},
      {"lone_crs_before_the_command_after_plain_lines", plain + "\r\r" + inc + "\r\n" + plain,
       refused::list},
      {"after_eof_mark_after_plain_lines", plain + "text\x1a" + inc + "\r\n" + plain,
       refused::list},
      {"tabs_reach_column_255_after_plain_lines",
       plain + std::string(31, '\t') + "aaaaaaa" + inc + "\r\n" + plain, refused::list},
      {"after_a_line_of_255_after_plain_lines",
       plain + std::string(255, 'a') + "\r\n" + inc + "\r\n" + plain, refused::list},
      {"error_log", "..ED=X.FHL\r\n", refused::error_log},
      {"first_conflict_in_order", "..ED=I.DOC\r\n..ED=X.FHL\r\n" + inc + "\r\n",
       refused::error_log},
      // Lines that are no include of X.LST.
      {"blank_in_column_1", " " + inc + "\r\n", refused::none},
      {"blank_in_column_6", "..ED= X.LST\r\n", refused::none},
      {"tab_in_column_1", "\t" + inc + "\r\n", refused::none},
      {"lone_cr_inside_a_text_line", "a\r" + inc + "\r\n", refused::none},
      {"split_after_the_first_full_stop", std::string(254, 'a') + inc + "\r\n", refused::none},
      {"three_full_stops_after_plain_lines", plain + "." + inc + "\r\n" + plain, refused::none},
      {"lone_cr_inside_a_text_line_after_plain_lines", plain + "a\r" + inc + "\r\n" + plain,
       refused::none},
      {"lower_case", "..ed=X.LST\r\n", refused::none},
      {"longer_name", "..ED=X.LSTX\r\n", refused::none},
      // Includes do not nest: the included file's include is error 001.
      {"inside_the_included_file", "..ED=I.DOC\r\n", refused::none},
  };
}

void PrintTo(const shape& c, std::ostream* os) {
  *os << c.name;
}

class IncludedOutput : public ::testing::TestWithParam<shape> {};

TEST_P(IncludedOutput, IsRefusedBeforeAnythingIsWritten) {
  const shape& c = GetParam();
  for (std::size_t chunk : {1u, 7u, 65536u}) {
    for (bool outputs_exist : {false, true}) {
      SCOPED_TRACE("reads of " + std::to_string(chunk) + (outputs_exist ? ", old outputs" : ""));
      fake_platform sys;
      sys.set_command_line("T.DOC X.LST X.FHL");
      sys.add_file("T.DOC", c.document);
      sys.add_file("I.DOC", "..ED=X.LST\r\n");
      sys.set_read_chunk(chunk);
      if (outputs_exist) {
        sys.add_file("X.LST", "alte Liste");
        sys.add_file("X.FHL", "altes Protokoll");
      }
      const int code = run::run_program(sys);
      const auto& t = sys.transcript();
      if (c.expected == refused::none) {
        EXPECT_EQ(code, 0);
        EXPECT_NE(std::find(t.begin(), t.end(), padded("SATZPRO - Programmende")), t.end());
        EXPECT_TRUE(without_summary(sys.diagnostics()).empty());
        for (const std::string& name : sys.opened(file_id::included)) EXPECT_NE(name, "X.LST");
        continue;
      }
      const bool list = c.expected == refused::list;
      EXPECT_EQ(code, 1);
      ASSERT_GE(t.size(), 4u);
      const std::vector<std::string> tail(t.end() - 4, t.end());
      EXPECT_EQ(tail,
                (std::vector<std::string>{padded("I/O-FEHLER(SATZPRO)"),
                                          padded(list ? "FILE-SOUTFCB1: " : "FILE-SOUTFCB2: "),
                                          padded(list ? "X.LST" : "X.FHL"), padded("9   083")}));
      EXPECT_EQ(sys.diagnostics(),
                std::vector<std::string>{list ? "satzpro: X.LST: is the same file as X.LST"
                                              : "satzpro: X.FHL: is the same file as X.FHL"});
      EXPECT_EQ(sys.calls(file_id::list, operation::open), 0);
      EXPECT_EQ(sys.calls(file_id::error_log, operation::open), 0);
      EXPECT_EQ(sys.has_file("X.LST"), outputs_exist);
      EXPECT_EQ(sys.has_file("X.FHL"), outputs_exist);
      if (outputs_exist) {
        EXPECT_EQ(sys.file("X.LST"), "alte Liste");
        EXPECT_EQ(sys.file("X.FHL"), "altes Protokoll");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, IncludedOutput, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<shape>& info) {
                           return std::string(info.param.name);
                         });

// Whether `part` is `whole` with some of its names left out.
bool names_among(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  auto at = whole.begin();
  for (const std::string& name : part) {
    at = std::find(at, whole.end(), name);
    if (at == whole.end()) return false;
    ++at;
  }
  return true;
}

// The scans the read-ahead can pass plain lines with.
constexpr run::read_ahead_scans both_scans[] = {run::read_ahead_scans::fastest,
                                                run::read_ahead_scans::narrow};

// Whether a line of `document` may take more than 255 columns.
bool has_long_line(const std::string& document) {
  int columns = 0;
  for (const char ch : document) {
    columns = ch == '\n' || ch == '\x1a' ? 0 : columns + (ch == '\t' ? 8 : 1);
    if (columns > 255) return true;
  }
  return false;
}

// The files the reading loop opened as included, but for the empty name
// (of a "..ED=" whose column 6 is blank), which names no file.
std::vector<std::string> opened_names(const fake_platform& loop) {
  std::vector<std::string> names = loop.opened(file_id::included);
  std::erase(names, std::string());
  return names;
}

// Random documents of the bytes that decide where lines start and what an
// include's name is: the read-ahead finds exactly the include names that the
// reading loop then opens, in order and byte for byte, when verbatim text
// cuts every line after column 255 and no line is longer. In fill mode,
// where the rest of a long line is never a command, and where the text mode
// changes (a "..TW" at the start of a long line reads its rest as verbatim
// text, from wherever the fill mode cut it), the loop opens some of them.
// Runs of random length put tabs, CRs and characters of UTF-8 names in every
// column of the pieces of a long line; every other round reads UTF-8, as
// --encoding asks or after a byte order mark.
TEST(IncludeReadAhead, FindsTheNamesTheReadingLoopOpens) {
  const std::vector<std::string> pieces = {
      "..ED=",
      "..ED=A",
      "..ED=B ",
      "..ED=AB\tCD",
      "..ED=\xE2\x82\xAC",  // a euro sign: "?" in the code page
      ".",
      "..",
      "ED=",
      "A",
      " ",
      "\t",
      "\t\t\t",
      "\r",
      "B\rC",
      "\n",
      "\r\n",
      "\x1a",
      "\xC3\xBC",      // u with diaeresis
      "\xC2\xA7",      // a section sign: 0x15
      "\xE2\x80\x93",  // an en dash: "-"
      "\xC2\xAD",      // a soft hyphen: no column
      "\xFF",          // begins no UTF-8 character
      "text",
      std::string(60, 'x'),
      std::string(200, 'y'),
      std::string(250, 'w'),
      std::string(255, 'z')};
  const std::vector<std::string> switches = {"\r\n..TW ", "\r\n..TA ", "\r\n..TW\r\n",
                                             "\r\n..TA\r\n"};
  std::mt19937 random(1992);
  for (int round = 0; round < 6000; ++round) {
    const bool verbatim = round % 3 == 0, switching = round % 3 == 2;
    run_options options;
    const bool utf8 = round % 2 == 1, marked = utf8 && round % 4 == 3;
    if (utf8 && !marked) {
      options.document_encoding = text_encoding::utf8;
      options.encoding_given = true;
    }
    std::string document = marked ? "\xEF\xBB\xBF" : "";
    if (verbatim) document += "..TW\r\n";
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      const auto pick = random() % 12;
      if (switching && pick < 2) {
        document += switches[random() % switches.size()];
      } else if (switching && pick == 2) {
        // Read in fill mode, the line is cut after its last blank; its rest
        // goes on as verbatim text, and the line after that begins at
        // whatever follows the 255 "v".
        document += "\r\n..TW" + std::string(1 + random() % 250, ' ') + std::string(255, 'v');
      } else if (pick == 3) {
        document += std::string(1 + random() % 255, 'v');
      } else if (pick == 4) {
        document += "..ED=" + std::string(random() % 12, 'N') + "\tX";
      } else {
        document += pieces[random() % pieces.size()];
      }
    }
    const std::size_t chunk = random() % 3 == 0 ? 65536 : 1 + random() % 300;
    SCOPED_TRACE("round " + std::to_string(round));

    fake_platform loop;
    loop.set_command_line("T.DOC L.LST E.FHL");
    loop.add_file("T.DOC", document);
    loop.set_read_chunk(chunk);
    run::run_program(loop, options);

    // A long line, cut somewhere after 255 columns, may hold more than the
    // reading opens; a document of short lines in verbatim text holds
    // exactly that.
    const bool long_line = has_long_line(document);
    for (const run::read_ahead_scans scans : both_scans) {
      const std::vector<std::string> found = names_read_ahead(document, chunk, scans, options);
      if (verbatim && !long_line)
        ASSERT_EQ(found, loop.opened(file_id::included)) << testing::PrintToString(document);
      else
        ASSERT_TRUE(names_among(opened_names(loop), found))
            << testing::PrintToString(document) << "\nopened "
            << testing::PrintToString(loop.opened(file_id::included)) << "\nfound "
            << testing::PrintToString(found);
    }
  }
}

// Documents that put a line start, a tab, a CR or a long line at the edge
// of a step of the read-ahead (128 bytes from where it starts passing) or
// of a 64 KiB block; their verbatim lines are counted by hand.
TEST(IncludeReadAhead, FindsTheNamesAtTheEdgesOfStepsAndBlocks) {
  const std::string line = std::string(60, 'x') + "\r\n";  // 62 bytes
  const auto filler = [](std::size_t n) {
    // n bytes of lines of at most 100 bytes, each ending in CR LF.
    std::string text;
    while (n > 0) {
      const std::size_t take = n < 102 ? n : 100;
      text += take >= 2 ? std::string(take - 2, 'y') + "\r\n" : std::string(take, '\n');
      n -= take;
    }
    return text;
  };
  struct edge {
    std::string name;
    std::string document;
    std::vector<std::string> names;
  };
  std::vector<edge> edges;
  // The line end of "..ED=" in every position around the ends of the first
  // two steps and of the first block.
  for (std::size_t end :
       {62U, 63U, 64U, 126U, 127U, 128U, 129U, 254U, 255U, 256U, 65529U, 65530U, 65531U})
    edges.push_back(
        {"end at " + std::to_string(end), filler(end) + "..ED=A.INC\r\n" + line, {"A.INC"}});
  // Cut by the block: the command's first bytes in one block (after the 6
  // of "..TW\r\n"), the rest in the next.
  for (std::size_t k = 1; k <= 7; ++k)
    edges.push_back({"straddling by " + std::to_string(k),
                     filler(65530 - k) + "..ED=B.INC\r\n" + line,
                     {"B.INC"}});
  edges.push_back({"0x1A ends a line", line + "text\x1A..ED=C.INC\r\n", {"C.INC"}});
  edges.push_back({"CRs take no column",
                   filler(125) + "\r\r\r\r..ED=D.INC\r\n" + filler(200) + ".\r.\rE\rD\r=E.INC\r\n" +
                       filler(200) + "..E\rD=M.INC\r\n" + filler(200) + "\r\n\r\n\r\n" +
                       filler(200),
                   {"D.INC", "E.INC", "M.INC"}});
  edges.push_back({"a CR run at a step's end",
                   filler(127) + std::string(300, '\r') + "\n..ED=F.INC\r\n",
                   {"F.INC"}});
  // 31 tabs take 248 columns: 7 more bytes fill the line, and what follows
  // is a line of its own.
  const std::string tabs(31, '\t');
  // The rest of the physical line begins with the command: taken once.
  edges.push_back({"tabs fill a line", filler(120) + tabs + "1234567..ED=G.INC\r\n", {"G.INC"}});
  edges.push_back({"tabs at a step's edge",
                   filler(127) + "\t..ED=H.INC\r\n" + filler(126) + tabs + "123456..ED=I.INC\r\n" +
                       "..ED=J.INC\r\n",
                   {"J.INC"}});
  // 255 columns fill a line (its rest the line of its own, taken once as
  // above); 254 leave a full stop in it; after 256 the rest holds the
  // command after a letter.
  for (int n : {254, 255, 256})
    edges.push_back({std::to_string(n) + " columns",
                     filler(100) + std::string(static_cast<std::size_t>(n), 'z') +
                         "..ED=K.INC\r\n" + std::string(static_cast<std::size_t>(n), 'z') +
                         "\r\n..ED=L.INC\r\n",
                     n == 254 ? std::vector<std::string>{"L.INC"}
                              : std::vector<std::string>{"K.INC", "L.INC"}});
  for (const edge& e : edges) {
    SCOPED_TRACE(e.name);
    const std::string document = "..TW\r\n" + e.document;
    for (const std::size_t chunk : {std::size_t{65536}, std::size_t{1000}})
      for (const run::read_ahead_scans scans : both_scans)
        EXPECT_EQ(names_read_ahead(document, chunk, scans), e.names)
            << "chunk " << chunk << (scans == run::read_ahead_scans::narrow ? " narrow" : "");
    // The reading loop opens the same files, or with a long line some.
    fake_platform loop;
    loop.set_command_line("T.DOC L.LST E.FHL");
    loop.add_file("T.DOC", document);
    run::run_program(loop);
    if (has_long_line(document))
      EXPECT_TRUE(names_among(loop.opened(file_id::included), e.names));
    else
      EXPECT_EQ(loop.opened(file_id::included), e.names);
  }
}

// "..TW" at the start of a long line: the fill mode cuts the line after its
// last blank (column 5), the rest goes on as verbatim text and is cut after
// its 255 columns, so the include begins in column 261 of the physical line.
// The existing list file it names is refused before a byte of it changes.
TEST(IncludeReadAhead, TakesAnIncludeInTheRestOfALongLine) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", "Text.\r\n..TW " + std::string(255, 'x') + "..ED=T.LST\r\nmehr\r\n");
  sys.add_file("T.LST", "kept\r\n");
  EXPECT_EQ(run::run_program(sys), 1);
  EXPECT_EQ(sys.file("T.LST"), "kept\r\n");
  EXPECT_FALSE(sys.has_file("T.FHL"));
  EXPECT_EQ(sys.diagnostics(),
            std::vector<std::string>{"satzpro: T.LST: is the same file as T.LST"});
}

// A pipe, a device or standard input gives its bytes once: it is copied
// first, and the read-ahead and every copy read the copy.
TEST(StreamDocument, IsCopiedThenReadAheadLikeAFile) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_stream("T.DOC", "..FTZ=1\r\n..TW\r\n..ED=T.LST\r\nx\r\n");
  EXPECT_EQ(run::run_program(sys), 1);
  EXPECT_FALSE(sys.has_file("T.LST"));
  EXPECT_FALSE(sys.has_file("T.FHL"));
  EXPECT_EQ(sys.diagnostics(),
            std::vector<std::string>{"satzpro: T.LST: is the same file as T.LST"});
}

// The copy is an input of the run beside the file it was copied from: an
// output that is the copy (as /proc/self/fd/N would name it) is refused
// before a byte of it changes.
TEST(StreamDocument, OutputOnTheCopyIsRefused) {
  fake_platform sys;
  sys.set_arguments({"T.DOC", "<copy of T.DOC>", "T.FHL"});
  const std::string document = "..FTZ=1\r\n..TW\r\nx\r\n";
  sys.add_stream("T.DOC", document);
  EXPECT_EQ(run::run_program(sys), 1);
  EXPECT_EQ(sys.calls(file_id::document, operation::open), 1);
  EXPECT_EQ(sys.diagnostics(),
            std::vector<std::string>{"satzpro: <copy of T.DOC>: is the same file as T.DOC"});
}

TEST(StreamDocument, GivesEveryCopyAskedFor) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_stream("T.DOC", "..AK=2\r\n..FTZ=1\r\n..TW\r\nx\r\n");
  EXPECT_EQ(run::run_program(sys), 0);
  // The existence test and the two copies.
  EXPECT_EQ(sys.calls(file_id::document, operation::open), 3);
  const std::string page = "\fx" + std::string(73, ' ') + "\r\n";
  EXPECT_EQ(sys.file("T.LST"), page + page);
  EXPECT_FALSE(sys.has_file("T.FHL"));
  EXPECT_TRUE(sys.diagnostics().empty());
}

// A terminal, or a copy that cannot be written, ends the run before any
// output is opened: the line on the screen and on standard error, the
// closing line, exit 1.
TEST(StreamDocument, NoCopyNoOutputs) {
  struct refusal {
    const char* name;
    bool terminal;
    std::string line;
  };
  const refusal cases[] = {
      {"terminal", true, "satzpro: T.DOC: is a terminal; give a file or a pipe"},
      {"full", false,
       "satzpro: T.DOC: cannot copy to a temporary file in /tmp: No space left on device"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    fake_platform sys;
    sys.set_command_line("T.DOC T.LST T.FHL");
    if (c.terminal)
      sys.add_terminal("T.DOC");
    else
      sys.add_stream("T.DOC", "..ED=I.TXT\r\nx\r\n");
    sys.fail_copy({'9', static_cast<char>(ENOSPC)});
    EXPECT_EQ(run::run_program(sys), 1);
    EXPECT_EQ(sys.calls(file_id::list, operation::open), 0);
    EXPECT_EQ(sys.calls(file_id::error_log, operation::open), 0);
    EXPECT_EQ(sys.calls(file_id::included, operation::open), 0);
    const auto& t = sys.transcript();
    const auto at = std::find(t.begin(), t.end(), padded(c.line));
    ASSERT_NE(at, t.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, t.end()),
              (std::vector<std::string>{padded(""), padded("SATZPRO - Programmende"), " "}));
    EXPECT_EQ(sys.diagnostics(), std::vector<std::string>{c.line});
  }
}

// A document from standard input: the list on standard output, no error
// log, its entries on standard error naming <stdin>; no prompt.
// (The program runs it with -q; without, the entries are not lost either.)
TEST(StandardStreams, DocumentFromStandardInput) {
  for (bool quiet : {true, false}) {
    SCOPED_TRACE(quiet ? "-q" : "no -q");
    fake_platform sys;
    sys.set_arguments({"-"});
    sys.add_stream("<stdin>", "..FTZ=1\r\n..RZ=0\r\n..TW\r\nx\r\n");
    run_options options;
    options.quiet = quiet;
    EXPECT_EQ(run::run_program(sys, options), 0);
    EXPECT_EQ(sys.file("<stdout>"), "\fx" + std::string(73, ' ') + "\r\n");
    EXPECT_EQ(sys.file_names(), (std::vector<std::string>{"<stdin>", "<stdout>"}));
    EXPECT_EQ(sys.diagnostics(),
              std::vector<std::string>{
                  "<stdin>:2: error 002: unzul\xc3\xa4ssiger Kommandoparameter [..RZ=0]"});
  }
}

// "-" as the list file or the error log: standard output or standard
// error; the other names keep their defaults.
TEST(StandardStreams, ListAndErrorLog) {
  const std::string document = "..FTZ=1\r\n..RZ=0\r\n..TW\r\nx\r\n";
  {
    fake_platform sys;
    sys.set_arguments({"T.DOC", "-"});
    sys.add_file("T.DOC", document);
    EXPECT_EQ(run::run_program(sys), 0);
    EXPECT_EQ(sys.file("<stdout>"), "\fx" + std::string(73, ' ') + "\r\n");
    EXPECT_TRUE(sys.has_file("T.FHL"));
    EXPECT_FALSE(sys.has_file("-.LST"));
  }
  {
    fake_platform sys;
    sys.set_arguments({"T.DOC", ",", "-"});
    sys.add_file("T.DOC", document);
    EXPECT_EQ(run::run_program(sys), 0);
    EXPECT_TRUE(sys.has_file("T.LST"));
    EXPECT_EQ(sys.file("<stderr>").size(), 8u * 74);
    EXPECT_FALSE(sys.has_file("T.FHL"));
    EXPECT_FALSE(sys.has_file("-.FHL"));
  }
}

}  // namespace
}  // namespace satzpro
