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
