// File failures injected into a two-pass run: for each of the four files and
// each of its operations the first, a middle and the last call fails. Each
// case checks the screen, the exit code, the error log and that the list
// file holds exactly the pages printed before the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"
#include "unit/summary_lines.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using platform::file_id;
using platform::operation;

// Two passes, verbatim pages of 100 rows of 255 columns; the include comes
// in on line 6, errors 001 on lines 8 and 11. Each pass prints 40 pages:
// (i1 i2) at "..NS", (p1) at "..ES=", 37 empty pages, (p2) at the end; so
// many that the list file's buffer is written out three times before the
// end of the run. With reads of 16 bytes the 99-byte document takes 7 reads
// and one more for its end in the read for its include names and in each
// pass.
constexpr const char* document =
    "..AK=2\r\n"      //  1  bytes  0-7
    "..FRR=254\r\n"   //  2         8-18
    "..FTS=255\r\n"   //  3        19-29
    "..FTZ=100\r\n"   //  4        30-40
    "..TW\r\n"        //  5        41-46
    "..ED=I.DOC\r\n"  //  6        47-58
    "..NS\r\n"        //  7        59-64
    "..FTZ=3\r\n"     //  8        65-73  error 001
    "p1\r\n"          //  9        74-77
    "..ES=37\r\n"     // 10        78-86
    "..BR=5\r\n"      // 11        87-94  error 001
    "p2\r\n";         // 12        95-98
// Unterminated last line: read as a line of its own.
constexpr const char* included = "i1\r\ni2";

std::string pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// One printed page: form feed, 100 rows of 255 columns with CR LF.
std::string page(const std::vector<std::string>& rows) {
  std::string out = "\f";
  for (std::size_t i = 0; i < 100; ++i) out += pad(i < rows.size() ? rows[i] : "", 255) + "\r\n";
  return out;
}

std::string pages(const std::vector<std::vector<std::string>>& list) {
  std::string out;
  for (const auto& p : list) out += page(p);
  return out;
}

constexpr int empty_pages = 37;
constexpr int pass_pages = empty_pages + 3;

// The pages of a pass beginning with `head`: then the empty pages, (p2).
std::vector<std::vector<std::string>> pass(std::vector<std::vector<std::string>> head) {
  head.resize(head.size() + empty_pages);
  head.push_back({"p2"});
  return head;
}

// The pages of a pass as printed up to page `count`.
std::string normal_pass(int count) {
  const std::vector<std::vector<std::string>> all = pass({{"i1", "i2"}, {"p1"}});
  return pages({all.begin(), all.begin() + count});
}

// Error log records as the file holds them: form feed before the first,
// line feed before every other, CR after each.
std::string log_file(const std::vector<std::string>& records) {
  std::string out;
  for (std::size_t i = 0; i < records.size(); ++i)
    out += (i == 0 ? "\f" : "\n") + pad(records[i], 72) + "\r";
  return out;
}

std::vector<std::string> header() {
  auto rule = [](std::string l, std::string j, std::string r) {
    return l + std::string(9, '\xCD') + j + std::string(42, '\xCD') + j + std::string(17, '\xCD') +
           r;
  };
  return {rule("\xC9", "\xD1", "\xBB"),
          "\xBA SATZPRO \xB3       F e h l e r p r o t o k o l l      \xB3 Datum:  5.03.92 \xBA",
          "\xBA V   1.0 \xB3" + std::string(42, ' ') + "\xB3 Zeit :  9.05.33 \xBA",
          rule("\xC8", "\xCF", "\xBC"),
          "Fehler- Zeile   Zeile   Kommando        Fehlertext",
          " nummer Datei 1 Datei 2",
          std::string(72, '\xC4')};
}

const std::string e001 = "unzul\x84ssige  Kommandoreihenfolge";
const std::string e003 = "unzul\x84ssiger Dateiname 2";
const std::string e004 = "Dateifehler  Dateiname 1";

// serial, document line, included line (blank when ""), 15 columns, text.
std::string entry(const char* serial, const char* doc_line, const char* inc_line,
                  const std::string& columns, const std::string& text) {
  char head[32];
  std::snprintf(head, sizeof head, "%7s %7s %7s ", serial, doc_line, inc_line);
  return head + pad(columns, 15) + " " + text;
}

std::string log_with(std::vector<std::string> entries) {
  std::vector<std::string> records = header();
  records.insert(records.end(), entries.begin(), entries.end());
  return log_file(records);
}

const std::string entry_1 = entry("1", "8", "", "..FTZ=3", e001);
const std::string entry_2 = entry("2", "11", "", "..BR=5", e001);
const std::string full_log = log_with({entry_1, entry_2});
const std::string full_list = normal_pass(pass_pages) + normal_pass(pass_pages);

enum class reaction {
  orderly,         // closing line, exit 0
  fatal_document,  // fatal text with the document name, closing line, exit 1
  logged_004,      // entry 004, no closing line, exit 1
  list_screen,     // I/O failure screen of the list file, exit 1
  log_screen,      // I/O failure screen of the error log, exit 1
};

constexpr const char* no_file = "\x01(none)";        // the file must not exist
constexpr const char* list_prefix = "\x01(prefix)";  // rows written before the failure

struct fault_case {
  const char* name;
  file_id file;
  operation op;
  int nth;  // 0 = the last call of a run without failures
  reaction expected;
  std::string list;  // exact bytes, or no_file / list_prefix
  std::string log;   // exact bytes, or no_file
  // The one line on standard error after a fatal end (none after an
  // orderly one); the injected status carries no error number.
  std::string fatal_line{};
};

void PrintTo(const fault_case& c, std::ostream* os) {
  *os << c.name;
}

std::vector<fault_case> cases() {
  const std::string pass1_log_003_open =
      log_with({entry("1", "6", "", "..ED=I.DOC", e003), entry("2", "8", "", "..FTZ=3", e001),
                entry("3", "11", "", "..BR=5", e001)});
  const std::string log_003_line_2 =
      log_with({entry("1", "6", "2", "i2", e003), entry("2", "8", "", "..FTZ=3", e001),
                entry("3", "11", "", "..BR=5", e001)});
  const std::string log_003_line_1 =
      log_with({entry("1", "6", "1", "", e003), entry("2", "8", "", "..FTZ=3", e001),
                entry("3", "11", "", "..BR=5", e001)});
  const std::string log_004 = log_with({entry("1", "0", "", "", e004)});
  // A pass whose include failed before its first line: "..NS" starts only
  // the numbering, so one page less: (p1), the empty pages, (p2).
  const std::string pass_without_include = pages(pass({{"p1"}}));
  // A pass whose include lost its last line "i2".
  const std::string pass_without_i2 = pages(pass({{"i1"}, {"p1"}}));
  using f = file_id;
  using o = operation;
  using r = reaction;
  return {
      // Document: existence test, pass starts, reads, closes.
      {"document_open_first", f::document, o::open, 1, r::fatal_document, no_file, no_file,
       "satzpro: T.DOC: cannot open: file status 3 048"},
      {"document_open_middle", f::document, o::open, 2, r::logged_004, "", log_004,
       "satzpro: T.DOC: cannot open at the start of copy 1: file status 3 048"},
      {"document_open_last", f::document, o::open, 0, r::logged_004, normal_pass(pass_pages),
       log_004, "satzpro: T.DOC: cannot open at the start of copy 2: file status 3 048"},
      // Reads 1-8 look for the include names, before the list file is opened.
      {"document_read_first", f::document, o::read, 1, r::fatal_document, no_file, no_file,
       "satzpro: T.DOC: read failed: file status 3 048"},
      {"document_read_ahead_end", f::document, o::read, 8, r::fatal_document, no_file, no_file,
       "satzpro: T.DOC: read failed: file status 3 048"},
      {"document_read_first_of_pass", f::document, o::read, 9, r::fatal_document, "", no_file,
       "satzpro: T.DOC: read failed: file status 3 048"},
      // Read 14, the sixth of pass 1, holds bytes 80-95: line 10 is lost;
      // page 1 was printed, "p1" waits on page 2.
      {"document_read_middle", f::document, o::read, 14, r::fatal_document, normal_pass(1),
       log_with({entry_1}), "satzpro: T.DOC: read failed: file status 3 048"},
      // The end of pass 2: its last page is not yet printed.
      {"document_read_last", f::document, o::read, 0, r::fatal_document,
       normal_pass(pass_pages) + normal_pass(pass_pages - 1), full_log,
       "satzpro: T.DOC: read failed: file status 3 048"},
      {"document_close_first", f::document, o::close, 1, r::fatal_document, no_file, no_file,
       "satzpro: T.DOC: close failed: file status 3 048"},
      {"document_close_middle", f::document, o::close, 2, r::fatal_document,
       normal_pass(pass_pages), full_log, "satzpro: T.DOC: close failed: file status 3 048"},
      {"document_close_last", f::document, o::close, 0, r::fatal_document, full_list, full_log,
       "satzpro: T.DOC: close failed: file status 3 048"},
      // Included file: 003, the document goes on; the log shows the last pass.
      {"included_open_first", f::included, o::open, 1, r::orderly,
       pass_without_include + normal_pass(pass_pages), full_log},
      {"included_open_last", f::included, o::open, 0, r::orderly,
       normal_pass(pass_pages) + pass_without_include, pass1_log_003_open},
      {"included_read_first", f::included, o::read, 1, r::orderly,
       pass_without_include + normal_pass(pass_pages), full_log},
      // Read 2 is the end read of pass 1: "i2" was being read.
      {"included_read_middle", f::included, o::read, 2, r::orderly,
       pass_without_i2 + normal_pass(pass_pages), full_log},
      {"included_read_last", f::included, o::read, 0, r::orderly,
       normal_pass(pass_pages) + pass_without_i2, log_003_line_2},
      {"included_close_first", f::included, o::close, 1, r::orderly,
       pass_without_i2 + normal_pass(pass_pages), full_log},
      {"included_close_last", f::included, o::close, 0, r::orderly,
       normal_pass(pass_pages) + pass_without_i2, log_003_line_2},
      // List file.
      {"list_open_first", f::list, o::open, 1, r::list_screen, no_file, no_file,
       "satzpro: T.LST: cannot open: file status 3 048"},
      // The first buffer fills on page 21 of pass 1, after the first entry.
      {"list_write_first", f::list, o::write, 1, r::list_screen, "", log_with({entry_1}),
       "satzpro: T.LST: write failed: file status 3 048"},
      // Write 2 falls on page 1 of pass 2: the log of pass 1 is complete.
      {"list_write_middle", f::list, o::write, 2, r::list_screen, list_prefix, full_log,
       "satzpro: T.LST: write failed: file status 3 048"},
      {"list_write_last", f::list, o::write, 0, r::list_screen, list_prefix, full_log,
       "satzpro: T.LST: write failed: file status 3 048"},
      {"list_close_first", f::list, o::close, 1, r::list_screen, full_list, full_log,
       "satzpro: T.LST: close failed: file status 3 048"},
      // Error log.
      {"log_open_first", f::error_log, o::open, 1, r::log_screen, normal_pass(1), no_file,
       "satzpro: T.FHL: cannot open: file status 3 048"},
      {"log_open_last", f::error_log, o::open, 0, r::log_screen,
       normal_pass(pass_pages) + normal_pass(1), full_log,
       "satzpro: T.FHL: cannot open: file status 3 048"},
      {"log_write_first", f::error_log, o::write, 1, r::log_screen, normal_pass(1), "",
       "satzpro: T.FHL: write failed: file status 3 048"},
      // Write 9 is the second entry of pass 1, after the empty pages.
      {"log_write_middle", f::error_log, o::write, 9, r::log_screen, normal_pass(pass_pages - 1),
       log_with({entry_1}), "satzpro: T.FHL: write failed: file status 3 048"},
      {"log_write_last", f::error_log, o::write, 0, r::log_screen,
       normal_pass(pass_pages) + normal_pass(pass_pages - 1), log_with({entry_1}),
       "satzpro: T.FHL: write failed: file status 3 048"},
      {"log_close_first", f::error_log, o::close, 1, r::log_screen, normal_pass(pass_pages),
       full_log, "satzpro: T.FHL: close failed: file status 3 048"},
      {"log_close_last", f::error_log, o::close, 0, r::log_screen, full_list, full_log,
       "satzpro: T.FHL: close failed: file status 3 048"},
  };
}

void prepare(fake_platform& sys) {
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", document);
  sys.add_file("I.DOC", included);
  sys.set_read_chunk(16);
}

std::string padded(std::string_view text) {
  return pad(std::string(text), 79);
}

// Index of `text` in the transcript at or after `from`, or -1.
int find_text(const std::vector<std::string>& transcript, const std::string& text,
              std::size_t from = 0) {
  for (std::size_t i = from; i < transcript.size(); ++i)
    if (transcript[i] == text) return static_cast<int>(i);
  return -1;
}

TEST(FaultInjection, RunWithoutFailuresGivesTwoPassesAndTheCallCounts) {
  fake_platform sys;
  prepare(sys);
  EXPECT_EQ(run::run_program(sys), 0);
  EXPECT_EQ(sys.file("T.LST"), full_list);
  EXPECT_EQ(sys.file("T.FHL"), full_log);
  // The table's first, middle and last calls rely on these counts.
  EXPECT_EQ(sys.calls(file_id::document, operation::open), 3);
  EXPECT_EQ(sys.calls(file_id::document, operation::read), 24);
  EXPECT_EQ(sys.calls(file_id::document, operation::close), 3);
  EXPECT_EQ(sys.calls(file_id::included, operation::open), 2);
  EXPECT_EQ(sys.calls(file_id::included, operation::read), 4);
  EXPECT_EQ(sys.calls(file_id::included, operation::close), 2);
  EXPECT_EQ(sys.calls(file_id::list, operation::open), 1);
  EXPECT_GE(sys.calls(file_id::list, operation::write), 3);
  EXPECT_EQ(sys.calls(file_id::list, operation::close), 1);
  EXPECT_EQ(sys.calls(file_id::error_log, operation::open), 2);
  EXPECT_EQ(sys.calls(file_id::error_log, operation::write), 18);
  EXPECT_EQ(sys.calls(file_id::error_log, operation::close), 2);
}

// A pass that reports a problem writes the error log; a later pass that
// reports none leaves it as it is. Here the include fails to open in pass 1
// only.
TEST(FaultInjection, CleanLaterPassKeepsTheErrorLogOfTheOneBefore) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", "..AK=2\r\n..FRR=254\r\n..FTS=255\r\n..FTZ=100\r\n..TW\r\n..ED=I.DOC\r\n");
  sys.add_file("I.DOC", included);
  sys.fail({file_id::included, operation::open, 1, {'3', '0'}});
  EXPECT_EQ(run::run_program(sys), 0);
  EXPECT_EQ(sys.file("T.LST"), page({"i1", "i2"}));
  EXPECT_EQ(sys.file("T.FHL"), log_with({entry("1", "6", "", "..ED=I.DOC", e003)}));
}

class FaultInjection : public ::testing::TestWithParam<fault_case> {};

TEST_P(FaultInjection, ShowsTheReactionAndKeepsWhatWasWritten) {
  const fault_case& c = GetParam();
  int nth = c.nth;
  if (nth == 0) {
    fake_platform baseline;
    prepare(baseline);
    run::run_program(baseline);
    nth = baseline.calls(c.file, c.op);
  }
  fake_platform sys;
  prepare(sys);
  sys.fail({c.file, c.op, nth, {'3', '0'}});
  const int code = run::run_program(sys);
  EXPECT_EQ(code, c.expected == reaction::orderly ? 0 : 1);

  const auto& t = sys.transcript();
  const std::string closing = padded("SATZPRO - Programmende");
  const bool closing_shown = find_text(t, closing) >= 0;
  switch (c.expected) {
    case reaction::orderly:
      EXPECT_TRUE(closing_shown);
      break;
    case reaction::fatal_document: {
      int at = find_text(t, padded("SATZPRO: fatal error(object not found): "));
      ASSERT_GE(at, 0);
      EXPECT_EQ(find_text(t, pad("T.DOC", 65), at), at + 1);
      EXPECT_TRUE(closing_shown);
      break;
    }
    case reaction::logged_004:
      EXPECT_FALSE(closing_shown);
      break;
    case reaction::list_screen:
    case reaction::log_screen: {
      const bool list = c.expected == reaction::list_screen;
      int at = find_text(t, padded("I/O-FEHLER(SATZPRO)"));
      ASSERT_GE(at, 0);
      ASSERT_EQ(t.size(), static_cast<std::size_t>(at) + 4) << "the screen ends the run";
      EXPECT_EQ(t[at + 1], padded(list ? "FILE-SOUTFCB1: " : "FILE-SOUTFCB2: "));
      EXPECT_EQ(t[at + 2], padded(list ? "T.LST" : "T.FHL"));
      EXPECT_EQ(t[at + 3], padded("3   048"));
      EXPECT_FALSE(closing_shown);
      break;
    }
  }

  if (c.fatal_line.empty())
    EXPECT_TRUE(without_summary(sys.diagnostics()).empty());
  else
    EXPECT_EQ(sys.diagnostics(), std::vector<std::string>{c.fatal_line});

  // The inputs are never changed, the outputs are closed.
  EXPECT_EQ(sys.file("T.DOC"), document);
  EXPECT_EQ(sys.file("I.DOC"), included);
  EXPECT_FALSE(sys.is_open(file_id::list));
  EXPECT_FALSE(sys.is_open(file_id::error_log));

  if (c.list == no_file) {
    EXPECT_FALSE(sys.has_file("T.LST"));
  } else if (c.list == list_prefix) {
    ASSERT_TRUE(sys.has_file("T.LST"));
    const std::string& got = sys.file("T.LST");
    EXPECT_LT(got.size(), full_list.size());
    EXPECT_EQ(full_list.compare(0, got.size(), got), 0) << "not a prefix of the full list";
    EXPECT_TRUE(got.size() >= 2 && got.compare(got.size() - 2, 2, "\r\n") == 0)
        << "ends inside a row";
  } else {
    ASSERT_TRUE(sys.has_file("T.LST"));
    const std::string& got = sys.file("T.LST");
    EXPECT_EQ(got.size(), c.list.size());
    EXPECT_TRUE(got == c.list)
        << "list file differs at byte "
        << std::mismatch(got.begin(), got.end(), c.list.begin(), c.list.end()).first - got.begin();
  }
  if (c.log == no_file) {
    EXPECT_FALSE(sys.has_file("T.FHL"));
  } else {
    ASSERT_TRUE(sys.has_file("T.FHL"));
    EXPECT_EQ(sys.file("T.FHL"), c.log);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FaultInjection, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<fault_case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace satzpro
