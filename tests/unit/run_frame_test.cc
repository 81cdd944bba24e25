// The run frame on the test platform: fatal ends, exit codes, what stays on
// disk.
#include <gtest/gtest.h>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

using platform::fake_platform;

TEST(RunFrame, MissingDocumentIsFatalAndCreatesNothing) {
  fake_platform sys;
  sys.set_command_line("NOPE.DOC X.LST X.FHL");
  EXPECT_EQ(run::run_program(sys), 1);
  EXPECT_FALSE(sys.has_file("X.LST"));
  EXPECT_FALSE(sys.has_file("X.FHL"));
  bool fatal_shown = false;
  for (const auto& t : sys.transcript())
    if (t.rfind("SATZPRO: fatal error(object not found): ", 0) == 0) fatal_shown = true;
  EXPECT_TRUE(fatal_shown);
}

TEST(RunFrame, OrderlyRunExitsZeroWithEntriesInTheLog) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", "..FTZ=2\r\n..TA\r\nx\r\n");
  EXPECT_EQ(run::run_program(sys), 0);
  ASSERT_TRUE(sys.has_file("T.LST"));
  EXPECT_EQ(sys.file("T.LST"), "\f" + std::string("x") + std::string(73, ' ') + "\r\n" +
                                   std::string(74, ' ') + "\r\n");
  ASSERT_TRUE(sys.has_file("T.FHL"));
}

}  // namespace
}  // namespace satzpro

namespace satzpro {
namespace {

// A clock whose date moves on after the first passes have begun.
class turning_clock : public platform::fake_platform {
 public:
  std::string read_date() override { return ++date_calls_ <= 3 ? "920305" : "920306"; }

 private:
  int date_calls_ = 0;
};

TEST(RunFrame, DateTextsFollowTheClockFromPassToPass) {
  // Date reads: one before the title, then one at every pass start.
  turning_clock sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC",
               "..AK=3\r\n..FKA\r\n&DATUM-D\r\n..FKE\r\n..FRR=9\r\n..FTS=10\r\n..FTZ=1\r\nx\r\n");
  ASSERT_EQ(run::run_program(sys), 0);
  const std::string page_on = "\f 5.03.92  \r\nx         \r\n";
  const std::string page_after = "\f 6.03.92  \r\nx         \r\n";
  EXPECT_EQ(sys.file("T.LST"), page_on + page_on + page_after);
}

}  // namespace
}  // namespace satzpro
