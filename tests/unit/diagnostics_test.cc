// Error-log entries on standard error (--diagnostics, -q) and the exit
// status of --strict, on the test platform.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using platform::file_id;
using platform::operation;
using lines = std::vector<std::string>;

// One problem of each kind, where the log's line numbers differ from an
// editor's, which LINE gives: the 300-character line 3 counts as lines 3
// and 4 in the log, and the 0x1A in physical line 5 ends a line there. The
// included file's last line has no line end.
std::string document(const std::string& first_lines = "") {
  return first_lines +
         "..FTS=80\r\n"                   // 002
         "..ED=I.DOC\r\n"                 //
         + std::string(300, 'x') +        // log lines 3 and 4
         "\r\n..FTZ=2 und mehr Text\r\n"  // 001, columns cut after 15; log line 5
         "y\x1a..BR=0\r\n"                // "y", then 001; log lines 6 and 7
         "..ED=NONE.DOC\r\n"              // 003; log line 8
         "..RRA=\x01\x84\x1b\fX\r\n";     // 002: control bytes and an a-umlaut; log line 9
}
constexpr const char* included = "..SI=\r\n..ED=X";  // 002, then 001 on the last line

// The entries as standard error shows them, for a document whose own lines
// start after `offset` lines.
lines entries(int offset) {
  auto at = [offset](int line) { return "T.DOC:" + std::to_string(line + offset); };
  return {at(1) + ": error 002: unzulässiger Kommandoparameter [..FTS=80]",
          "I.DOC:1: error 002: unzulässiger Kommandoparameter [..SI=]",
          "I.DOC:2: error 001: unzulässige  Kommandoreihenfolge [..ED=X]",
          at(4) + ": error 001: unzulässige  Kommandoreihenfolge [..FTZ=2 und meh]",
          at(5) + ": error 001: unzulässige  Kommandoreihenfolge [..BR=0]",
          at(6) + ": error 003: unzulässiger Dateiname 2 [..ED=NONE.DOC]",
          at(7) + ": error 002: unzulässiger Kommandoparameter [..RRA=☺ä←?X]"};
}

struct run_result {
  int code;
  lines diagnostics;
};

run_result run(const std::string& doc, const run_options& options,
               const std::vector<platform::injected_failure>& failures = {}) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", doc);
  sys.add_file("I.DOC", included);
  for (const auto& f : failures) sys.fail(f);
  const int code = run::run_program(sys, options);
  return {code, sys.diagnostics()};
}

std::string repeated(const std::string& piece, int times) {
  std::string all;
  all.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

run_options with_diagnostics() {
  run_options o;
  o.diagnostics = true;
  return o;
}

TEST(Diagnostics, EveryEntryAsFileLineErrorTextAndColumns) {
  const run_result r = run(document(), with_diagnostics());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.diagnostics, entries(0));
}

TEST(Diagnostics, QuietTurnsThemOnAndWithoutOptionsOnlyTheSummaryIsWritten) {
  run_options quiet;
  quiet.quiet = true;
  EXPECT_EQ(run(document(), quiet).diagnostics, entries(0));
  EXPECT_EQ(run(document(), {}).diagnostics,
            lines{"satzpro: 7 errors in T.DOC; see the error log T.FHL"});
}

// The last line of an orderly run with problems, without -q and
// --diagnostics: each problem counted once over all copies, against what
// the log holds after the last copy that reported any.
TEST(Summary, CountsProblemsOnceAndSaysWhenTheLogHoldsFewer) {
  struct summary_case {
    const char* what;
    std::string doc;
    run_options options;
    std::vector<platform::injected_failure> failures;
    lines want;
  };
  run_options strict;
  strict.strict = true;
  const std::string see = "; see the error log T.FHL";
  const std::vector<summary_case> cases = {
      {"one problem", "..FTZ=0\r\nx\r\n", {}, {}, {"satzpro: 1 error in T.DOC" + see}},
      {"three copies repeat them",
       document("..AK=3\r\n"),
       {},
       {},
       {"satzpro: 7 errors in T.DOC" + see}},
      {"with --strict", "..FTZ=0\r\nx\r\n", strict, {}, {"satzpro: 1 error in T.DOC" + see}},
      // Copy 1: line 2 and the included file it cannot read; copy 2: line
      // 2 and the included file's two. Its log no longer holds copy 1's
      // failure.
      {"the log of copy 2 holds fewer",
       "..AK=2\r\n..FTS=80\r\n..ED=I.DOC\r\n",
       {},
       {{file_id::included, operation::read, 1, {'9', static_cast<char>(EIO)}}},
       {"satzpro: 4 errors in T.DOC (3 in the error log T.FHL)"}},
      // The log's line numbers wrap after 999999: lines 2 and 1000002 show
      // the same number and are two problems.
      {"the same problem a million lines apart",
       "x\r\n..SI=A\r\n" + repeated("x\r\n", 999999) + "..SI=A\r\n",
       {},
       {},
       {"satzpro: 2 errors in T.DOC" + see}},
      {"no problem", "x\r\n", {}, {}, {}},
      {"a fatal end says why instead",
       document("..AK=2\r\n"),
       {},
       {{file_id::document, operation::open, 3, {'9', static_cast<char>(ENOENT)}}},
       {"satzpro: T.DOC: cannot open at the start of copy 2: No such file or directory"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.doc, c.options, c.failures).diagnostics, c.want);
  }
}

TEST(Diagnostics, LaterCopiesRepeatNothing) {
  const run_result r = run(document("..AK=3\r\n"), with_diagnostics());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.diagnostics, entries(1));
}

TEST(Diagnostics, Entry004HasNoLineAndPrecedesTheFatalLine) {
  // Open 3 is the start of copy 2.
  const run_result r =
      run(document("..AK=2\r\n"), with_diagnostics(),
          {{file_id::document, operation::open, 3, {'9', static_cast<char>(ENOENT)}}});
  EXPECT_EQ(r.code, 1);
  lines want = entries(1);
  want.push_back("T.DOC: error 004: Dateifehler  Dateiname 1");
  want.push_back("satzpro: T.DOC: cannot open at the start of copy 2: No such file or directory");
  EXPECT_EQ(r.diagnostics, want);
}

TEST(Diagnostics, ReadFailureOfTheIncludedFileWithABlankLine) {
  const run_result r =
      run("..ED=I.DOC\r\nx\r\n", with_diagnostics(),
          {{file_id::included, operation::read, 1, {'9', static_cast<char>(EIO)}}});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.diagnostics, lines{"I.DOC:1: error 003: unzulässiger Dateiname 2"});
}

// --strict: 2 after an orderly run whose log received entries (in any
// copy), the codes of every other end as without it.
TEST(Strict, ExitStatusByHowTheRunEnded) {
  struct strict_case {
    const char* what;
    std::string doc;  // empty: no document
    bool strict;
    int code;
  };
  const std::vector<strict_case> cases = {
      {"entries", "..FTZ=0\r\nx\r\n", true, 2},
      {"entries without --strict", "..FTZ=0\r\nx\r\n", false, 0},
      {"no entries", "x\r\n", true, 0},
      {"missing document", "", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake_platform sys;
    sys.set_command_line("T.DOC T.LST T.FHL");
    if (!c.doc.empty()) sys.add_file("T.DOC", c.doc);
    run_options o;
    o.strict = c.strict;
    EXPECT_EQ(run::run_program(sys, o), c.code);
  }
  // A fatal end after entries stays 1; a cancelled dialog stays 0.
  run_options strict;
  strict.strict = true;
  EXPECT_EQ(
      run(document("..AK=2\r\n"), strict, {{file_id::document, operation::open, 3, {'3', '5'}}})
          .code,
      1);
  fake_platform sys;
  sys.set_command_line("T");
  sys.push_keys({27});
  EXPECT_EQ(run::run_program(sys, strict), 0);
}

}  // namespace
}  // namespace satzpro
