// The error log writer on the test platform: header fields from the clock,
// record framing, serial numbers that wrap, the text of an unknown number.
#include "output/error_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace satzpro {
namespace {

// The state reaches the fake platform through a raw pointer, so sys is declared before s and
// outlives it.
struct log_fixture {
  platform::fake_platform sys;
  std::unique_ptr<program_state> s = std::make_unique<program_state>();
  log_fixture() {
    s->io.sys = &sys;
    s->run.error_log_name.assign("E.FHL");
  }
  // Record n of the log without its framing bytes.
  std::string record(int n) const {
    const std::string& f = sys.file("E.FHL");
    // Each record takes 74 bytes: a framing byte, 72 columns and CR. Record 2 thus starts at (2 -
    // 1) * 74 + 1 = 75.
    return f.substr(static_cast<std::size_t>((n - 1) * 74 + 1), 72);
  }
};

TEST(ErrorLog, HeaderDateAndTimeBlankOnlyTheirFirstDigit) {
  struct row {
    const char* date;
    const char* time;
    const char* date_text;
    const char* time_text;
  };
  const row rows[] = {
      {"920305", "09053300", " 5.03.92", " 9.05.33"},
      {"071231", "23595999", "31.12.07", "23.59.59"},
      {"000101", "00000000", " 1.01.00", " 0.00.00"},
  };
  for (const row& r : rows) {
    // The header is written once, ahead of the first entry, so each row needs a new fixture with
    // its clock set before log_error.
    log_fixture f;
    f.sys.set_clock(r.date, r.time);
    output::log_error(*f.s, error_number::command_order);
    // The frame, program name and title take 54 columns and " Datum: " takes 8, so the date starts
    // at 62.
    EXPECT_EQ(f.record(2).substr(62, 8), r.date_text);
    EXPECT_EQ(f.record(3).substr(62, 8), r.time_text);
  }
}

TEST(ErrorLog, FramingAndUnknownNumber) {
  log_fixture f;
  f.s->input.document_line_number = 12;
  f.s->input.included_line_number = 3;
  f.s->input.line_buffer.assign("..XYZ=0123456789abcdef");
  // 5 lies past the last enumerator, so the entry gets the text of error_other.
  output::log_error(*f.s, static_cast<error_number>(5));
  const std::string& file = f.sys.file("E.FHL");
  ASSERT_EQ(file.size(), 8u * 74);  // FF + 72 + CR, then LF + 72 + CR each
  EXPECT_EQ(file[0], '\f');
  EXPECT_EQ(file.back(), '\r');
  // Widths 7 + 8 + 8 + 1 + 15 + 1 + 23 + 9 make 72; the command is cut after 15 columns.
  EXPECT_EQ(f.record(8), "      1      12       3 ..XYZ=012345678 undefinierter Fehlertyp" +
                             std::string(9, ' '));
}

TEST(ErrorLog, TheThousandthEntryIsNumberedZero) {
  log_fixture f;
  for (int i = 0; i < 1001; ++i) output::log_error(*f.s, error_number::command_parameter);
  // Seven header records precede entry 1. The serial is a counter<3>, so 999 is followed by 0,
  // then 1.
  EXPECT_EQ(f.record(7 + 999).substr(0, 7), "    999");
  EXPECT_EQ(f.record(7 + 1000).substr(0, 7), "      0");
  EXPECT_EQ(f.record(7 + 1001).substr(0, 7), "      1");
}

// Each problem is kept once however many copies report it: copy 2 repeats
// copy 1's two and adds one, and line 7 reports its problem twice. What
// is kept grows by the new problems only, and the summary counts them.
TEST(ErrorLog, ProblemsOfEveryCopyAreKeptAndCountedOnce) {
  log_fixture f;
  f.s->run.document_name.assign("T.DOC");
  auto report = [&](int pass, int line, error_number n) {
    f.s->run.pass_number = pass;
    f.s->input.document_line_number = line;
    f.s->input.document_lines = static_cast<std::uint64_t>(line);
    output::log_error(*f.s, n);
  };
  for (int pass = 1; pass <= 2; ++pass) {
    report(pass, 9, error_number::command_parameter);
    report(pass, 7, error_number::command_order);
    report(pass, 7, error_number::command_order);
  }
  report(2, 8, error_number::command_parameter);
  EXPECT_LE(f.s->references.problems.size(), 4u);
  output::write_log_summary(*f.s);
  EXPECT_EQ(f.sys.diagnostics(),
            std::vector<std::string>{"satzpro: 3 errors in T.DOC; see the error log E.FHL"});
}

TEST(ErrorLog, NoProblemNoFileAndCloseOnlyWhenOpen) {
  log_fixture f;
  output::close_error_log(*f.s);
  EXPECT_FALSE(f.sys.has_file("E.FHL"));
  // error_log_open is still false here, so close_error_log must not reach the platform.
  EXPECT_EQ(f.sys.calls(platform::file_id::error_log, platform::operation::close), 0);
}

}  // namespace
}  // namespace satzpro
