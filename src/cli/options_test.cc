#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace satzpro::cli {
namespace {

struct parsed {
  command_line command;
  std::string error;  // what was written to standard error
};

parsed parse(std::vector<std::string> args, bool posixly_correct = false) {
  args.insert(args.begin(), "/usr/bin/satzpro");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posixly_correct) setenv("POSIXLY_CORRECT", "1", 1);
  testing::internal::CaptureStderr();
  parsed p{parse_command_line(static_cast<int>(args.size()), argv.data()), {}};
  p.error = testing::internal::GetCapturedStderr();
  if (posixly_correct) unsetenv("POSIXLY_CORRECT");
  return p;
}

using names = std::vector<std::string>;

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
constexpr const char* try_help = "Try 'satzpro --help' for more information.\n";

struct option_case {
  const char* what;
  std::vector<std::string> args;
  bool posixly_correct;
  command_action action;
  names operands;
  std::string error;
};

TEST(CommandLine, OptionsAndNamesInEveryPosition) {
  const std::vector<option_case> cases = {
      {"names only", {"A", "B", "C"}, false, command_action::run, {"A", "B", "C"}, ""},
      {"option before", {"-q", "A"}, false, command_action::run, {"A"}, ""},
      {"option between", {"A", "--strict", "B"}, false, command_action::run, {"A", "B"}, ""},
      {"option after", {"A", "B", "--force"}, false, command_action::run, {"A", "B"}, ""},
      {"after POSIXLY_CORRECT too", {"A", "-q", "B"}, true, command_action::run, {"A", "B"}, ""},
      {"-- ends the options",
       {"--", "-x", "--help"},
       false,
       command_action::run,
       {"-x", "--help"},
       ""},
      {"a lone - is a name", {"-"}, false, command_action::run, {"-"}, ""},
      {"blanks stay in an argument",
       {" report v2.DOC "},
       false,
       command_action::run,
       {" report v2.DOC "},
       ""},
      {"--help anywhere", {"A", "B", "--help", "C"}, false, command_action::help, {"A", "B"}, ""},
      {"first of help and version acts", {"-V", "--help"}, false, command_action::version, {}, ""},
      {"help before a bad option", {"-h", "--bogus"}, false, command_action::help, {}, ""},
      {"unknown long option",
       {"--hlep"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: unrecognized option '--hlep'\n") + try_help},
      {"unknown short option",
       {"A", "-x"},
       false,
       command_action::usage_error,
       {"A"},
       std::string("satzpro: invalid option -- 'x'\n") + try_help},
      {"bad option before help",
       {"--bogus", "--help"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: unrecognized option '--bogus'\n") + try_help},
      {"missing argument, long",
       {"A", "--encoding"},
       false,
       command_action::usage_error,
       {"A"},
       std::string("satzpro: option '--encoding' requires an argument\n") + try_help},
      {"missing argument, short",
       {"-e"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: option requires an argument -- 'e'\n") + try_help},
      {"argument to a flag",
       {"--quiet=yes"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: option '--quiet' doesn't allow an argument\n") + try_help},
      {"quiet without a name",
       {"-q"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: --quiet needs a document name\n") + try_help},
      {"quiet with blanks only",
       {"--quiet", "  ", ""},
       false,
       command_action::usage_error,
       {"  ", ""},
       std::string("satzpro: --quiet needs a document name\n") + try_help},
      {"quiet with the name after --", {"-q", "--", "-x"}, false, command_action::run, {"-x"}, ""},
      {"help before the missing name", {"-q", "--help"}, false, command_action::help, {}, ""},
      {"invalid encoding",
       {"--encoding=latin1", "A"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: invalid argument 'latin1' for '--encoding'\n"
                   "Valid arguments are:\n  - 'cp437'\n  - 'utf-8', 'utf8'\n") +
           try_help},
      {"four names",
       {"A", "B", "C", "D"},
       false,
       command_action::usage_error,
       {"A", "B", "C", "D"},
       std::string("satzpro: too many file names (at most three: DOCUMENT LIST ERRORLOG)\n") +
           try_help},
      {"a fourth place behind commas",
       {"A,,C,D"},
       false,
       command_action::usage_error,
       {"A,,C,D"},
       std::string("satzpro: too many file names (at most three: DOCUMENT LIST ERRORLOG)\n") +
           try_help},
      {"three places, the last one empty",
       {"A,B,C,", ""},
       false,
       command_action::run,
       {"A,B,C,", ""},
       ""},
      {"66 characters",
       {"A", std::string(66, 'L')},
       false,
       command_action::usage_error,
       {"A", std::string(66, 'L')},
       "satzpro: " + std::string(66, 'L') + ": file name longer than 65 characters\n"},
      // A position is a character, not a byte.
      {"65 letters of two bytes fit",
       {repeat("\xc3\xa4", 65)},
       false,
       command_action::run,
       {repeat("\xc3\xa4", 65)},
       ""},
      {"66 letters of two bytes",
       {"A B;" + repeat("\xc5\x82", 66)},
       false,
       command_action::usage_error,
       {"A B;" + repeat("\xc5\x82", 66)},
       "satzpro: " + repeat("\xc5\x82", 66) + ": file name longer than 65 characters\n"},
      {"invalid list encoding",
       {"--list-encoding", "ascii"},
       false,
       command_action::usage_error,
       {},
       std::string("satzpro: invalid argument 'ascii' for '--list-encoding'\n"
                   "Valid arguments are:\n  - 'cp437'\n  - 'utf-8', 'utf8'\n") +
           try_help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    parsed p = parse(c.args, c.posixly_correct);
    EXPECT_EQ(p.command.action, c.action);
    EXPECT_EQ(p.command.operands, c.operands);
    EXPECT_EQ(p.error, c.error);
  }
}

TEST(CommandLine, OptionValues) {
  parsed p = parse(
      {"-q", "--diagnostics", "--strict", "--force", "-e", "UTF8", "--list-encoding=utf-8", "T"});
  ASSERT_EQ(p.command.action, command_action::run);
  const run_options& o = p.command.options;
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.diagnostics);
  EXPECT_TRUE(o.strict);
  EXPECT_TRUE(o.force);
  EXPECT_EQ(o.document_encoding, text_encoding::utf8);
  EXPECT_EQ(o.list_encoding, text_encoding::utf8);

  // Defaults without options, and the last of two encodings wins.
  p = parse({"--encoding=utf-8", "--encoding=CP437", "T"});
  EXPECT_EQ(p.command.options.document_encoding, text_encoding::cp437);
  p = parse({"T"});
  EXPECT_FALSE(p.command.options.quiet || p.command.options.diagnostics ||
               p.command.options.strict || p.command.options.force);
  EXPECT_EQ(p.command.options.list_encoding, text_encoding::cp437);

  // An unambiguous abbreviation is the option; an ambiguous one is an error.
  p = parse({"--diag", "T"});
  EXPECT_TRUE(p.command.options.diagnostics);
  p = parse({"--f", "T"});
  EXPECT_EQ(p.command.action, command_action::run);  // only --force starts with f
  p = parse({"--s", "T"});
  EXPECT_EQ(p.command.action, command_action::run);  // only --strict starts with s
}

TEST(CommandLine, VersionNamesTheProjectVersion) {
  const std::string& v = version_text();
  EXPECT_EQ(v.substr(0, v.find('\n')), std::string("satzpro ") + SATZPRO_VERSION);
  EXPECT_NE(v.find("Copyright (C) 2026 the SATZPRO developers\n"), std::string::npos);
  EXPECT_NE(v.find("There is NO WARRANTY"), std::string::npos);
  EXPECT_EQ(std::string(help_text).rfind("Usage: satzpro ", 0), 0u);
}

}  // namespace
}  // namespace satzpro::cli
