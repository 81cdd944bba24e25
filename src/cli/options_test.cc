/*
 * Checks the command line in two ways: on the parsed result alone, and by what a run with that
 * result does. parse() builds an argv, captures standard error and returns both; run_command()
 * goes on to run the program on a fake platform and condenses everything into an outcome. A table
 * of command lines is compared with outcomes that opened() and refused() put together. The
 * captured stream and the environment variable belong to the whole process, so parse() sets them
 * up and takes them down around the one call.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "face/command_face.h"
#include "face/messages.h"
#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro::cli {
namespace {

struct parsed {
  command_line command;
  std::string error;  // what was written to standard error
};

// The arguments are taken by value because argv needs writable strings that live through the call.
// The pointers hold just until this function returns.
parsed parse(std::vector<std::string> args, bool posixly_correct = false) {
  // The program name goes in before the pointers are taken, since the insertion moves the strings.
  // Messages are still expected to begin with plain "satzpro:", because the parser uses its own
  // constant and not argv[0].
  args.insert(args.begin(), "/usr/bin/satzpro");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // argv ends with a null pointer, as main receives it; args.size() does not count it.
  argv.push_back(nullptr);
  if (posixly_correct) setenv("POSIXLY_CORRECT", "1", 1);
  // The capture has to begin before the parser runs, as usage errors are written during the call
  // and are not part of its result.
  testing::internal::CaptureStderr();
  parsed p{parse_command_line(static_cast<int>(args.size()), argv.data()), {}};
  p.error = testing::internal::GetCapturedStderr();
  // Removed again so that the next command line is read without it.
  if (posixly_correct) unsetenv("POSIXLY_CORRECT");
  return p;
}

using names = std::vector<std::string>;

// The count constructor of std::string repeats a single char; this repeats a text, such as a
// letter that takes two bytes in UTF-8.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
// Follows wrong options, too many names and forbidden combinations. A name that is too long or a
// refused .DOC file comes without it.
constexpr const char* try_help = "Try 'satzpro --help' for more information.\n";

// What a command line comes to: the names the files were opened under
// (bytes; "" for a file not opened), the options set, standard error, the
// exit status and whether the screen showed anything. The run is on the test platform, which holds
// the given files, each a small document whose run writes one error-log entry.
struct outcome {
  std::string document, list, error_log;
  std::string flags;
  std::string error;
  int status = 0;
  bool shown = false;
};

const std::string fixture = "..FTZ=2\r\n..TA\r\nx\r\n";

// The order is fixed here and not taken from the command line, so expected texts must follow it.
// An encoding shows up only when it is utf-8: "-e cp437" leaves no trace, as in the case with
// options between the names.
std::string flags_of(const run_options& o) {
  std::string out;
  auto add = [&out](bool set, const char* flag) {
    if (!set) return;
    if (!out.empty()) out += ' ';
    out += flag;
  };
  add(o.quiet, "-q");
  add(o.diagnostics, "--diagnostics");
  add(o.strict, "--strict");
  add(o.force, "--force");
  add(o.document_encoding == text_encoding::utf8, "-e utf-8");
  add(o.list_encoding == text_encoding::utf8, "--list-encoding=utf-8");
  return out;
}

// The defaults make short rows possible. A row with just a title and arguments expects an empty
// outcome: no file opened, nothing on standard error, status 0 and no screen, which is what the
// three plain help and version rows rely on.
struct command_case {
  const char* what;
  std::vector<std::string> args;
  bool posixly_correct = false;
  names files = {"T.DOC"};
  std::string keys = "";  // as a terminal sends them
  outcome expected = {};
};

// Takes a case as far as the parsed action leads. Help, version and usage errors stop before a
// platform exists, so their outcome keeps empty names and shown stays false.
outcome run_command(const command_case& c) {
  parsed p = parse(c.args, c.posixly_correct);
  outcome o;
  // Filled in before the action is looked at, so a refused command line still tells its options:
  // "-q" without a name expects "-q" here.
  o.flags = flags_of(p.command.options);
  o.error = p.error;
  switch (p.command.action) {
    case command_action::help:
    case command_action::version:
      return o;
    case command_action::usage_error:
      // No program has run at this point, so the status the help text gives for a usage error is
      // entered by hand.
      o.status = 1;
      return o;
    case command_action::run:
      break;
  }
  platform::fake_platform sys;
  sys.set_arguments(p.command.operands);
  // The files must be there before the run. They count for the refusals too: B.DOC as the list
  // file is refused when it exists and written when it does not.
  for (const std::string& f : c.files) sys.add_file(f, fixture);
  sys.push_typed(c.keys);
  o.status = run::run_program(sys, p.command.options, p.command.names);
  o.document = sys.opened_name(platform::file_id::document);
  o.list = sys.opened_name(platform::file_id::list);
  o.error_log = sys.opened_name(platform::file_id::error_log);
  o.shown = !sys.transcript().empty();
  // The run's own messages are added behind what the parser wrote, with a line end for each, so
  // one expected text covers both sources.
  for (const std::string& line : sys.diagnostics()) o.error += line + "\n";
  // No file but the outputs it opened was written.
  for (const std::string& f : c.files)
    if (f != o.list && f != o.error_log) {
      // Files the run opened as list or error log are left out, since a case with --force may
      // write over B.DOC. The others must still hold the fixture byte for byte.
      EXPECT_EQ(sys.file(f), fixture) << f;
    }
  return o;
}

// A run of the fixture, whose line 2 is a problem: without -q and
// --diagnostics the run's last line says so.
outcome opened(std::string document, std::string list, std::string error_log,
               std::string flags = "", int status = 0) {
  // With either flag standard error carries the entries themselves instead of the closing line.
  // The quiet cases with an opened file therefore write out their outcome in full.
  const bool summary =
      flags.find("-q") == std::string::npos && flags.find("--diagnostics") == std::string::npos;
  // Built before the return, which moves document and error_log away; afterwards their contents
  // could no longer be relied on.
  std::string error =
      summary ? "satzpro: 1 error in " + document + "; see the error log " + error_log + "\n" : "";
  return {std::move(document),
          std::move(list),
          std::move(error_log),
          std::move(flags),
          std::move(error),
          status,
          true};
}
// Refused before the title, or (typed names) when the dialog is done.
outcome refused(std::string error, bool shown = false, std::string flags = "") {
  // Status 1 and no file opened. A refusal by the parser and one by the run before its first
  // screen look alike here.
  return {"", "", "", std::move(flags), std::move(error), 1, shown};
}

const std::string too_many =
    std::string("satzpro: too many file names (at most three: DOCUMENT LIST ERRORLOG)\n") +
    try_help;
// The texts can be joined: the case with three documents expects one refusal for the list file and
// one for the error log, in that order.
std::string refusal(const std::string& name, const char* file) {
  return "satzpro: " + name + ": refusing to write the " + file +
         " over a document (.DOC); use --force if you mean it\n";
}

// Each row goes from raw arguments to opened files, so it covers the parser, the reading of names
// and the start of the run together. Expected names include the extensions that were added: "T"
// opens T.DOC, and T.LST and T.FHL derive from it.
TEST(CommandLine, ArgumentsToNamesFlagsMessagesAndStatus) {
  // 61 letters of two bytes each. With ".DOC" that makes 65 positions but 126 bytes, so the case
  // passes only if the limit counts characters and not bytes.
  const std::string a61 = repeat("\xc3\xa4", 61);
  // One more than the 65 positions a name may have.
  const std::string n66(66, 'N');
  // The columns are title, arguments, POSIXLY_CORRECT, files present, typed keys and outcome. A
  // "\r" alone accepts a prompt's default: "-- -x --help" names document and list, so one key is
  // needed and the error log becomes -x.FHL. In "B.DOC\rL\r\r" the first name is refused, L
  // becomes the list and the last "\r" takes T.FHL.
  const command_case cases[] = {
      // Names and options in every position.
      {"names only",
       {"T", "OUT", "ERR"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "ERR.FHL")},
      {"option before",
       {"--force", "T", "OUT", "ERR"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "ERR.FHL", "--force")},
      {"options between",
       {"T", "-e", "cp437", "OUT", "--force", "ERR"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "ERR.FHL", "--force")},
      {"option after",
       {"T", "OUT", "ERR", "--force"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "ERR.FHL", "--force")},
      {"option between under POSIXLY_CORRECT",
       {"T", "--force", "OUT", "ERR"},
       true,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "ERR.FHL", "--force")},
      {"-- ends the options",
       {"--force", "--", "-x", "--help"},
       false,
       {"-x.DOC"},
       "\r",
       opened("-x.DOC", "--help.LST", "-x.FHL", "--force")},
      // After "--" an argument with "," or ";" is one name.
      {"a list reading stops at --",
       {"--", "Bericht, final", "A;B"},
       false,
       {"Bericht, final.DOC"},
       "\r",
       opened("Bericht, final.DOC", "A;B.LST", "Bericht, final.FHL")},
      {"names typed at the prompts",
       {},
       false,
       {"T.DOC"},
       "T\rOUT\rERR\r",
       opened("T.DOC", "OUT.LST", "ERR.FHL")},
      // One argument, one name.
      {"blanks inside an argument",
       {" report v2.DOC ", "OUT", "ERR"},
       false,
       {"report v2.DOC", "v2.DOC"},
       "",
       opened("report v2.DOC", "OUT.LST", "ERR.FHL")},
      {"a name with a blank gets its extensions at its end",
       {"report v2", ",,"},
       false,
       {"report v2.DOC"},
       "",
       opened("report v2.DOC", "report v2.LST", "report v2.FHL")},
      {"commas inside an argument",
       {"T,,PROT"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "T.LST", "PROT.FHL")},
      {"a ; inside an argument", {"T;"}, false, {"T.DOC"}, "", opened("T.DOC", "T.LST", "T.FHL")},
      {"blanks end the names of an argument with ;",
       {"T OUT;"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "OUT.LST", "T.FHL")},
      {"a blank-only argument is an empty word, asked for",
       {"T", " ", "ERR"},
       false,
       {"T.DOC"},
       "\r",
       opened("T.DOC", "T.LST", "ERR.FHL")},
      {"65 positions of two bytes each fit",
       {a61 + ".DOC", ",,"},
       false,
       {a61 + ".DOC"},
       "",
       opened(a61 + ".DOC", a61 + ".LST", a61 + ".FHL")},
      // Names refused before anything is opened.
      {"four names", {"T", "OUT", "ERR", "X"}, false, {"T.DOC"}, "", refused(too_many)},
      {"a fourth place behind commas", {"T,,ERR,X"}, false, {"T.DOC"}, "", refused(too_many)},
      {"names behind a ; count", {"T;", "A", "B", "C"}, false, {"T.DOC"}, "", refused(too_many)},
      {"66 characters",
       {"T", n66},
       false,
       {"T.DOC"},
       "",
       refused("satzpro: " + n66 + ": file name longer than 65 characters\n")},
      {".DOC as the list file",
       {"T", "B.DOC", "ERR"},
       false,
       {"T.DOC", "B.DOC"},
       "",
       refused(refusal("B.DOC", "list file"))},
      {".DOC as the list file with --force",
       {"T", "B.DOC", "ERR", "--force"},
       false,
       {"T.DOC", "B.DOC"},
       "",
       opened("T.DOC", "B.DOC", "ERR.FHL", "--force")},
      {"the bare name .DOC as the list file",
       {"T", ".DOC", "ERR"},
       false,
       {"T.DOC", ".DOC"},
       "",
       refused(refusal(".DOC", "list file"))},
      {"a name ending in ADOC is no .DOC",
       {"T", "X.ADOC", "ERR"},
       false,
       {"T.DOC", "X.ADOC"},
       "",
       opened("T.DOC", "X.ADOC", "ERR.FHL")},
      {".doc in any case as the error log",
       {"T", "OUT", "b.Doc"},
       false,
       {"T.DOC", "b.Doc"},
       "",
       refused(refusal("b.Doc", "error log"))},
      // Typed: asked for again (the screen says why); --force takes it.
      {"a typed .DOC name",
       {"T"},
       false,
       {"T.DOC", "B.DOC"},
       "B.DOC\rL\r\r",
       opened("T.DOC", "L.LST", "T.FHL")},
      {"a typed .DOC name with --force",
       {"--force", "T"},
       false,
       {"T.DOC", "B.DOC"},
       "B.DOC\rC.DOC\r",
       opened("T.DOC", "B.DOC", "C.DOC", "--force")},
      {"a typed .DOC name that does not exist",
       {"T"},
       false,
       {"T.DOC"},
       "B.DOC\r\r",
       opened("T.DOC", "B.DOC", "T.FHL")},
      {"a glob over three documents",
       {"A.DOC", "B.DOC", "C.DOC"},
       false,
       {"A.DOC", "B.DOC", "C.DOC"},
       "",
       refused(refusal("B.DOC", "list file") + refusal("C.DOC", "error log"))},
      {"a new .DOC file is written",
       {"T", "NEW.DOC", "ERR"},
       false,
       {"T.DOC"},
       "",
       opened("T.DOC", "NEW.DOC", "ERR.FHL")},
      // The document itself keeps its failure screen.
      {"the document as its own list file",
       {"T", "T.DOC", "ERR"},
       false,
       {"T.DOC"},
       "",
       {"T.DOC", "T.DOC", "", "", "satzpro: T.DOC: is the same file as T.DOC\n", 1, true}},
      // Help, version and wrong options.
      {"--help anywhere", {"T", "OUT", "--help", "ERR"}},
      {"the first of help and version acts", {"-V", "--help"}},
      {"help before a bad option", {"-h", "--bogus"}},
      {"help before a missing name",
       {"-q", "--help"},
       false,
       {"T.DOC"},
       "",
       {"", "", "", "-q", "", 0, false}},
      {"unknown long option",
       {"--hlep"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: unrecognized option '--hlep'\n") + try_help)},
      {"unknown short option",
       {"T", "-x"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: invalid option -- 'x'\n") + try_help)},
      {"bad option before help",
       {"--bogus", "--help"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: unrecognized option '--bogus'\n") + try_help)},
      {"missing argument, long",
       {"T", "--encoding"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: option '--encoding' requires an argument\n") + try_help)},
      {"missing argument, short",
       {"-e"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: option requires an argument -- 'e'\n") + try_help)},
      {"argument to a flag",
       {"--force=yes"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: option '--force' doesn't allow an argument\n") + try_help)},
      {"quiet without a name",
       {"-q"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: --quiet needs a document name\n") + try_help, false, "-q")},
      {"quiet with blanks only",
       {"--quiet", "  ", ""},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: --quiet needs a document name\n") + try_help, false, "-q")},
      {"quiet with a blank place for the document",
       {"-q", " ", "OUT"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: --quiet needs a document name\n") + try_help, false, "-q")},
      {"quiet with the name after --",
       {"-q", "--", "-x"},
       false,
       {"-x.DOC"},
       "",
       {"-x.DOC", "-x.LST", "-x.FHL", "-q",
        "-x.DOC:2: error 001: unzul\xc3\xa4ssige  Kommandoreihenfolge [..TA]\n", 0, true}},
      {"quiet with the error log behind commas",
       {"-q", "T,,ERR"},
       false,
       {"T.DOC"},
       "",
       {"T.DOC", "T.LST", "ERR.FHL", "-q",
        "T.DOC:2: error 001: unzul\xc3\xa4ssige  Kommandoreihenfolge [..TA]\n", 0, true}},
      {"quiet with a blank place for the list file",
       {"-q", "T", " ", "ERR"},
       false,
       {"T.DOC"},
       "",
       {"T.DOC", "T.LST", "ERR.FHL", "-q",
        "T.DOC:2: error 001: unzul\xc3\xa4ssige  Kommandoreihenfolge [..TA]\n", 0, true}},
      {"invalid encoding",
       {"--encoding=latin1", "T"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: invalid argument 'latin1' for '--encoding'\n"
                           "Valid arguments are:\n  - 'cp437'\n  - 'utf-8', 'utf8'\n") +
               try_help)},
      {"invalid list encoding",
       {"--list-encoding", "ascii"},
       false,
       {"T.DOC"},
       "",
       refused(std::string("satzpro: invalid argument 'ascii' for '--list-encoding'\n"
                           "Valid arguments are:\n  - 'cp437'\n  - 'utf-8', 'utf8'\n") +
               try_help)},
  };
  for (const command_case& c : cases) {
    // Adds the case's title to a failure, since the checks below are the same lines for the whole
    // table.
    SCOPED_TRACE(c.what);
    const outcome o = run_command(c);
    // EXPECT instead of ASSERT lets a failing case show all its differences at once and lets the
    // remaining cases run.
    EXPECT_EQ(o.document, c.expected.document);
    EXPECT_EQ(o.list, c.expected.list);
    EXPECT_EQ(o.error_log, c.expected.error_log);
    EXPECT_EQ(o.flags, c.expected.flags);
    EXPECT_EQ(o.error, c.expected.error);
    EXPECT_EQ(o.status, c.expected.status);
    EXPECT_EQ(o.shown, c.expected.shown);
  }
}

// The arguments that are not options come back as they were given, in
// order, also when --help ends the reading early.
TEST(CommandLine, OperandsAsGiven) {
  // The blanks around "b c" stay, "--" itself is dropped, and "-x" behind it counts as an operand
  // although it looks like an option.
  EXPECT_EQ(parse({"A", "-q", " b c ", "--", "-x"}).command.operands, (names{"A", " b c ", "-x"}));
  // C comes after --help and is not read any more, while A and B are kept even though no run
  // follows.
  EXPECT_EQ(parse({"A", "B", "--help", "C"}).command.operands, (names{"A", "B"}));
}

// Covers the spellings of a value as well: a separate argument after -e, one joined by "=", and
// the name in capitals without its hyphen.
TEST(CommandLine, OptionValues) {
  parsed p = parse(
      {"-q", "--diagnostics", "--strict", "--force", "-e", "UTF8", "--list-encoding=utf-8", "T"});
  ASSERT_EQ(p.command.action, command_action::run);
  // This refers into p, which is assigned anew below. From then on o would show the later command
  // line, so the checks after that go through p.
  const run_options& o = p.command.options;
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.diagnostics);
  EXPECT_TRUE(o.strict);
  EXPECT_TRUE(o.force);
  EXPECT_EQ(o.document_encoding, text_encoding::utf8);
  EXPECT_EQ(o.list_encoding, text_encoding::utf8);

  // Defaults without options, and the last of two encodings wins.
  p = parse({"--encoding=utf-8", "--encoding=CP437", "T"});
  // The first option had set utf-8, so cp437 can come only from the second one and not from the
  // default.
  EXPECT_EQ(p.command.options.document_encoding, text_encoding::cp437);
  p = parse({"T"});
  EXPECT_FALSE(p.command.options.quiet || p.command.options.diagnostics ||
               p.command.options.strict || p.command.options.force);
  EXPECT_EQ(p.command.options.list_encoding, text_encoding::cp437);

  // An unambiguous abbreviation is the option; an ambiguous one is an error.
  p = parse({"--diag", "T"});
  // Other options begin with "--d" too, such as --dos-names, but "--diag" fits one of them alone.
  EXPECT_TRUE(p.command.options.diagnostics);
  p = parse({"--f", "T"});
  EXPECT_EQ(p.command.action, command_action::run);  // only --force starts with f
  p = parse({"--s", "T"});
  EXPECT_EQ(p.command.action, command_action::run);  // only --strict starts with s
}

// The drives of --dos-names: the last mapping of a letter counts, in either
// case; a wrong one, or a mapping without --dos-names, is a usage error.
TEST(CommandLine, DosDrives) {
  // C is mapped twice, the second time in lower case, and both must land in the same place. Z is
  // given as a separate argument, the other form getopt_long accepts.
  parsed p = parse(
      {"--dos-names", "--dos-drive=C=archiv", "--dos-drive=c=alt/c", "--dos-drive", "Z=/", "T"});
  ASSERT_EQ(p.command.action, command_action::run);
  EXPECT_TRUE(p.command.options.dos_names);
  EXPECT_EQ(p.command.options.dos_drives['C' - 'A'], "alt/c");
  EXPECT_EQ(p.command.options.dos_drives['Z' - 'A'], "/");
  // A letter without a mapping stays empty.
  EXPECT_EQ(p.command.options.dos_drives['D' - 'A'], "");
  EXPECT_FALSE(parse({"T"}).command.options.dos_names);

  // A bad mapping gives three lines: the invalid argument, this explanation of the form, and the
  // hint to --help.
  const std::string form =
      "The argument is L=DIR: a drive letter A-Z, \"=\" and a directory.\n" + std::string(try_help);
  // The first four rows fail in dos_drive_argument: a digit for the letter, a letter of two bytes
  // whose second byte stands where "=" should be, an empty directory, and no "=" at all. The last
  // mapping is well formed and fails only at the check for --dos-names after all options were
  // read.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } refused[] = {
      {{"--dos-names", "--dos-drive=1=x", "T"},
       "satzpro: invalid argument '1=x' for '--dos-drive'\n" + form},
      {{"--dos-names", "--dos-drive=\xc3\x84=x", "T"},
       "satzpro: invalid argument '\xc3\x84=x' for '--dos-drive'\n" + form},
      {{"--dos-names", "--dos-drive=C=", "T"},
       "satzpro: invalid argument 'C=' for '--dos-drive'\n" + form},
      {{"--dos-names", "--dos-drive=Carchiv", "T"},
       "satzpro: invalid argument 'Carchiv' for '--dos-drive'\n" + form},
      {{"--dos-drive=C=archiv", "T"},
       "satzpro: --dos-drive needs --dos-names\n" + std::string(try_help)},
  };
  for (const auto& r : refused) {
    // The action and the text are checked together, because a message on standard error would not
    // stop a run if the action still said so.
    p = parse(r.args);
    EXPECT_EQ(p.command.action, command_action::usage_error) << r.args[1];
    EXPECT_EQ(p.error, r.error) << r.args[1];
  }
}

TEST(CommandLine, VersionNamesTheProjectVersion) {
  const std::string v = face::version_text(face::satzpro);
  // Compares the first line alone, up to the line end, so the licence text below it may change
  // freely. SATZPRO_VERSION comes from outside this code as a macro.
  EXPECT_EQ(v.substr(0, v.find('\n')), std::string("satzpro ") + SATZPRO_VERSION);
  EXPECT_NE(v.find("Copyright (C) 2026 the SATZPRO developers\n"), std::string::npos);
  EXPECT_NE(v.find("There is NO WARRANTY"), std::string::npos);
  // rfind with position 0 can match only at the very beginning, so this tests how the help text
  // starts and does not search the rest.
  EXPECT_EQ(std::string(help_text).rfind("Usage: satzpro ", 0), 0u);
}

}  // namespace
}  // namespace satzpro::cli
