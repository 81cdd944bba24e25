// The command line of satzpro-pdf and the default name of its PDF.
#include "pdf/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace satzpro::pdf {
namespace {

// argv takes writable char pointers, so the strings are owned here and by the parameter, and both
// outlive the call. The closing null is part of the array but not of the count, as in main.
pdf_command parse(std::vector<std::string> args) {
  std::vector<char*> argv;
  std::string program = "satzpro-pdf";
  argv.push_back(program.data());
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return parse_command_line(static_cast<int>(argv.size()) - 1, argv.data());
}

// The directory dot in "docs.d/REPORT" and the leading dot in "dir/.LST" must not be taken for
// extensions, and "X.pdf" must come back unchanged rather than with a second ".pdf".
TEST(DefaultOutput, ExtensionOfTheLastComponentReplaced) {
  const std::pair<const char*, const char*> cases[] = {
      {"MANUAL.LST", "MANUAL.pdf"}, {"a.b.LST", "a.b.pdf"}, {"docs.d/REPORT", "docs.d/REPORT.pdf"},
      {"dir/.LST", "dir/.LST.pdf"}, {"NOEXT", "NOEXT.pdf"}, {"-", "-"},
      {"X.pdf", "X.pdf"},
  };
  for (const auto& [list, pdf] : cases) EXPECT_EQ(default_output(list), pdf) << list;
}

TEST(ParseCommandLine, OptionsBeforeAndAfterTheList) {
  pdf_command c = parse({"MANUAL.LST", "-o", "out.pdf", "--paper=letter", "-L", "-e", "utf-8"});
  ASSERT_EQ(c.action, command_action::run);
  EXPECT_EQ(c.request.list, "MANUAL.LST");
  EXPECT_EQ(c.request.output, "out.pdf");
  EXPECT_EQ(c.request.paper, paper_size::letter);
  EXPECT_TRUE(c.request.landscape);
  EXPECT_EQ(c.request.encoding, list_encoding::utf8);

  // After "--" the word "-L" is an operand: it becomes the list name and landscape stays false.
  // "A4" also shows that the paper name is matched in capitals.
  c = parse({"--encoding=cp437", "--paper=A4", "--", "-L"});
  ASSERT_EQ(c.action, command_action::run);
  EXPECT_EQ(c.request.list, "-L");
  EXPECT_EQ(c.request.output, "-L.pdf");
  EXPECT_EQ(c.request.paper, paper_size::a4);
  EXPECT_FALSE(c.request.landscape);
  EXPECT_EQ(c.request.encoding, list_encoding::cp437);

  // The optionals must stay empty, since that is how the request says that paper and encoding were
  // not chosen.
  c = parse({"-"});
  ASSERT_EQ(c.action, command_action::run);
  EXPECT_EQ(c.request.output, "-");
  EXPECT_FALSE(c.request.paper.has_value());
  EXPECT_FALSE(c.request.encoding.has_value());
}

TEST(ParseCommandLine, HelpVersionAndUsageErrors) {
  EXPECT_EQ(parse({"X.LST", "--help"}).action, command_action::help);
  EXPECT_EQ(parse({"-V"}).action, command_action::version);
  // In order: no list, a second list, two unknown argument values, an empty output name, an
  // unknown option, and -o without its argument.
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"A.LST", "B.LST"},
      {"--paper=a5", "A.LST"},
      {"--encoding=latin1", "A.LST"},
      {"-o", "", "A.LST"},
      {"-x", "A.LST"},
      {"A.LST", "-o"},
  };
  for (const auto& args : wrong)
    EXPECT_EQ(parse(args).action, command_action::usage_error) << testing::PrintToString(args);
}

}  // namespace
}  // namespace satzpro::pdf
