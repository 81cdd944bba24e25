// What keeps the inputs of a run whole, on the test platform: a document
// that is not a regular file is read once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using platform::file_id;
using platform::operation;

std::string padded(std::string text) {
  text.resize(79, ' ');
  return text;
}

// A pipe or a device gives its bytes once: the existence test's open is the
// one the pass reads, and a second copy cannot be made.
TEST(StreamDocument, IsOpenedOnce) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_stream("T.DOC", "..FTZ=1\r\n..TW\r\n..ED=T.LST\r\nx\r\n");
  EXPECT_EQ(run::run_program(sys), 0);
  EXPECT_EQ(sys.calls(file_id::document, operation::open), 1);
  EXPECT_EQ(sys.calls(file_id::document, operation::close), 1);
  EXPECT_EQ(sys.file("T.LST"), "\fx" + std::string(73, ' ') + "\r\n");
  // The include of the open list file fails at its open, as any include
  // open can: error 003.
  const std::string& log = sys.file("T.FHL");
  ASSERT_EQ(log.size(), 8u * 74);
  std::string entry = "      1       3" + std::string(9, ' ') + "..ED=T.LST" + std::string(6, ' ') +
                      "unzul\x84ssiger Dateiname 2";
  entry.resize(72, ' ');
  EXPECT_EQ(log.substr(7 * 74 + 1, 72), entry);
  EXPECT_TRUE(sys.diagnostics().empty());
}

TEST(StreamDocument, AskingForASecondCopyEndsAfterTheFirst) {
  fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_stream("T.DOC", "..AK=2\r\n..FTZ=1\r\n..TW\r\nx\r\n");
  EXPECT_EQ(run::run_program(sys), 1);
  EXPECT_EQ(sys.calls(file_id::document, operation::open), 1);
  EXPECT_EQ(sys.file("T.LST"), "\fx" + std::string(73, ' ') + "\r\n");
  EXPECT_FALSE(sys.has_file("T.FHL"));
  const std::string line = "satzpro: T.DOC: not a regular file; \"..AK=\" needs a second reading";
  const auto& t = sys.transcript();
  const auto at = std::find(t.begin(), t.end(), padded(line));
  ASSERT_NE(at, t.end());
  EXPECT_EQ(std::vector<std::string>(at + 1, t.end()),
            (std::vector<std::string>{padded(""), padded("SATZPRO - Programmende"), " "}));
  EXPECT_EQ(sys.diagnostics(), std::vector<std::string>{line});
}

}  // namespace
}  // namespace satzpro
