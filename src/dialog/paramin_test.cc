// The file-name dialog with a scripted keyboard and the recorded screen:
// the names it returns, the lines it writes and where the cursor stands.
#include "dialog/paramin.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "platform/system_names.h"

namespace satzpro::dialog {
namespace {

// Keys in a short notation: characters stand for themselves, "\r" is
// Enter, "\x1b" Escape, and <NAME> an extended key (0 and its scan code).
std::vector<int> keys_of(const std::string& script) {
  // The table is built once, on the first call. L and R are the keys the editor acts on; the
  // IgnoredKeys row sends every other name listed here and expects the typed word to come through
  // unchanged.
  static const std::map<std::string, int> scan = {
      {"L", 75},   {"R", 77},    {"Up", 72},   {"Down", 80},  {"F1", 59},   {"F10", 68},
      {"SF1", 84}, {"SF10", 93}, {"F11", 133}, {"SF12", 136}, {"Home", 71}, {"End", 79},
      {"Ins", 82}, {"Del", 83},  {"PgUp", 73}, {"CtlAt", 3},  {"AltX", 45}, {"Unnamed", 255}};
  std::vector<int> out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    // A "<" is read as the start of a key name, so a script cannot type that character itself.
    if (script[i] == '<') {
      std::size_t end = script.find('>', i);
      out.push_back(0);
      // at() throws on a name the table lacks, so a misspelled key stops the test and no wrong key
      // is sent.
      out.push_back(scan.at(script.substr(i + 1, end - i - 1)));
      // Leaves i on the ">", which the loop's own ++i then passes: in "<L>ST" i goes from 0 to 2
      // and the next turn reads "S" at 3.
      i = end;
    } else {
      // Going through unsigned char keeps codes above 127 positive: "\x84" becomes key 132, where
      // a signed char would give a negative number.
      out.push_back(static_cast<unsigned char>(script[i]));
    }
  }
  return out;
}

// Joins `times` copies of `text`; zero copies give an empty string. Seventy "<R>" make more steps
// to the right than the 65-character field has positions, which shows where the cursor stops.
std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Built from a count because a literal of NUL characters would end at the first one. It differs
// from an empty name, whose field is filled with blanks.
const std::string cancelled(65, '\0');
// Fills a name field to its last position, so one more typed character has no place in it.
const std::string a65(65, 'A');

struct dialog_case {
  const char* name;
  std::string command_line;
  // Keys in the notation of keys_of. An empty script also proves that nothing was asked: a prompt
  // would find the keyboard input ended and the dialog would return 1.
  std::string keys;
  std::string document;  // `cancelled` for 65 zero bytes
  // When the document is `cancelled`, an empty name here means that the list and error-log names
  // are not compared.
  std::string list;
  std::string error_log;
  // 1 stands for keyboard input that ended at a prompt. Escape cancels the dialog too but returns
  // 0, so the zero bytes in the document name are what tells it from a finished dialog.
  int result = 0;
  // A prompt answered with Enter or left with Escape uses two lines, its own and the typing line:
  // two prompts lead from 5 to 9, three to 11. Input that ends while typing leaves the line on the
  // typing line, so a first prompt gives 6. An invalid document name adds three lines once,
  // however often it is repeated: prompt 5, message 7, prompt 8, typing 9, end 10.
  int end_line = 5;                        // screen line returned (start line 5)
  std::map<int, std::string> rows = {};    // every other row must stay blank
  // Where the typing stood when the input ended: "TEST" leaves column 5, two steps left from there
  // column 3, and a full field column 66, just behind its last character.
  int cursor_line = 0, cursor_column = 0;  // 0: not checked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// dialog_case. A failing row is then reported by its name.
void PrintTo(const dialog_case& c, std::ostream* os) {
  *os << c.name;
}

const std::string doc_prompt = "Document file-name [.DOC]:";
// Compared with the screen row character by character, so the spelling "Dokument" counts, although
// the prompt above has "Document".
const std::string invalid = "Dokument file-name invalid; please re-enter";

// Many rows turn on the field's 65 characters. An extension takes four, so 61 typed characters
// still get ".DOC", while 62 would need 66 and stay without one. Derived names are cut to make
// room instead: the same 62 characters give a list name of the first 61 and ".LST". An extension
// given by the user is replaced in its first four characters only, which turns "A.TEXT" into
// "A.LSTT".
std::vector<dialog_case> cases() {
  return {
      // Names from the command line.
      {"OneWordStillPrompts",
       "TEST",
       "\r\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       9,
       {{5, "List file-name [TEST.LST]:"}, {7, "Error file-name [TEST.FHL]:"}}},
      {"SemicolonTakesDefaults", "TEST;", "", "TEST.DOC", "TEST.LST", "TEST.FHL"},
      {"EmptyWordAfterCommaKeepsDefault", "TEST,,PROT", "", "TEST.DOC", "TEST.LST", "PROT.FHL"},
      {"ThreeWords", "A B C", "", "A.DOC", "B.LST", "C.FHL"},
      {"CommasAndBlanks", "  A, B,C  ", "", "A.DOC", "B.LST", "C.FHL"},
      // A blank ends "A", so the "," behind it ends an empty second word.
      {"BlankThenCommaIsAnEmptyWord", "A , B", "", "A.DOC", "A.LST", "B.FHL"},
      {"GivenExtensionsStay", "A.TXT B.OUT C.LOG", "", "A.TXT", "B.OUT", "C.LOG"},
      {"GivenExtensionStaysDefaultsDerived",
       "A.TXT",
       "\r\r",
       "A.TXT",
       "A.LST",
       "A.FHL",
       0,
       9,
       {{5, "List file-name [A.LST]:"}, {7, "Error file-name [A.FHL]:"}}},
      {"DirectoryInName", "C:\\TEXTE\\BRIEF;", "", "C:\\TEXTE\\BRIEF.DOC", "C:\\TEXTE\\BRIEF.LST",
       "C:\\TEXTE\\BRIEF.FHL"},
      {"DotInDirectoryIsNotAnExtension", "C:\\A.B\\BRIEF;", "", "C:\\A.B\\BRIEF.DOC",
       "C:\\A.B\\BRIEF.LST", "C:\\A.B\\BRIEF.FHL"},
      {"RelativePosixPath", "./docs/report;", "", "./docs/report.DOC", "./docs/report.LST",
       "./docs/report.FHL"},
      {"ParentDirectoryWithDot", "../v1.2/notes.txt;", "", "../v1.2/notes.txt", "../v1.2/notes.LST",
       "../v1.2/notes.FHL"},
      {"LongExtensionKeepsSurplus", "A.TEXT;", "", "A.TEXT", "A.LSTT", "A.FHLT"},
      // The display writes "]:" right behind the four extension characters.
      {"LongExtensionShownCut",
       "A.TEXT",
       "\r\r",
       "A.TEXT",
       "A.LSTT",
       "A.FHLT",
       0,
       9,
       {{5, "List file-name [A.LST]:"}, {7, "Error file-name [A.FHL]:"}}},
      {"LoneSemicolon", ";", "", ".DOC", ".LST", ".FHL"},
      {"BlankBeforeSemicolonAsksForListOnly",
       "TEST ;",
       "\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       7,
       {{5, "List file-name [TEST.LST]:"}}},
      {"TypedListNameThenSemicolonOnCommandLine",
       "TEST ;",
       "OUT\r",
       "TEST.DOC",
       "OUT.LST",
       "TEST.FHL",
       0,
       7,
       {{5, "List file-name [TEST.LST]:"}, {6, "OUT"}}},
      {"LongWordWithoutRoomGetsNoExtension", std::string(70, 'B') + ";", "", std::string(65, 'B'),
       std::string(61, 'B') + ".LST", std::string(61, 'B') + ".FHL"},
      {"DotAfterPosition61", std::string(63, 'B') + ".X;", "", std::string(63, 'B') + ".X",
       std::string(61, 'B') + ".LST", std::string(61, 'B') + ".FHL"},
      // Names typed at the prompts.
      {"TypedDocumentAndDefaults",
       "",
       "TEST\r\r\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       11,
       {{5, doc_prompt},
        {6, "TEST"},
        {7, "List file-name [TEST.LST]:"},
        {9, "Error file-name [TEST.FHL]:"}}},
      {"TypedNamesForAllThree",
       "",
       "A\rOUT\rLOG.TXT\r",
       "A.DOC",
       "OUT.LST",
       "LOG.TXT",
       0,
       11,
       {{5, doc_prompt},
        {6, "A"},
        {7, "List file-name [A.LST]:"},
        {8, "OUT"},
        {9, "Error file-name [A.FHL]:"},
        {10, "LOG.TXT"}}},
      {"TypedSemicolonTakesDefaults",
       "",
       "TEST;\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       7,
       {{5, doc_prompt}, {6, "TEST;"}}},
      {"TypedTwoWordsUsesFirst",
       "",
       "A B\r\r\r",
       "A.DOC",
       "A.LST",
       "A.FHL",
       0,
       11,
       {{5, doc_prompt},
        {6, "A B"},
        {7, "List file-name [A.LST]:"},
        {9, "Error file-name [A.FHL]:"}}},
      {"TypedCommaEndsWordOnly",
       "",
       "A,B\r\r\r",
       "A.DOC",
       "A.LST",
       "A.FHL",
       0,
       11,
       {{5, doc_prompt},
        {6, "A,B"},
        {7, "List file-name [A.LST]:"},
        {9, "Error file-name [A.FHL]:"}}},
      {"BlanksAtDocumentPromptReenter",
       "",
       "   \rTEST\r\r\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       14,
       {{5, doc_prompt},
        {7, invalid},
        {8, doc_prompt},
        {9, "TEST"},
        {10, "List file-name [TEST.LST]:"},
        {12, "Error file-name [TEST.FHL]:"}}},
      {"SemicolonAtDocumentPromptReenter",
       "",
       ";\rX;\r",
       "X.DOC",
       "X.LST",
       "X.FHL",
       0,
       10,
       {{5, doc_prompt}, {6, ";"}, {7, invalid}, {8, doc_prompt}, {9, "X;"}}},
      {"RepeatedFailuresReuseThreeLines",
       "",
       "\r;;;\rT;\r",
       "T.DOC",
       "T.LST",
       "T.FHL",
       0,
       10,
       {{5, doc_prompt}, {7, invalid}, {8, doc_prompt}, {9, "T;;"}}},
      {"SemicolonFirstAtListPromptFinishes",
       "TEST",
       ";X\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       7,
       {{5, "List file-name [TEST.LST]:"}, {6, ";X"}}},
      // Not ";" first: the word step gives an empty name, completed to ".LST",
      // and its ";" finishes the dialog.
      {"BlankThenSemicolonAtListPrompt",
       "TEST",
       " ;\r",
       "TEST.DOC",
       ".LST",
       "TEST.FHL",
       0,
       7,
       {{5, "List file-name [TEST.LST]:"}, {6, " ;"}}},
      {"TypedListWordEndingInSemicolonFinishes",
       "TEST",
       "OUT;\r",
       "TEST.DOC",
       "OUT.LST",
       "TEST.FHL",
       0,
       7,
       {{5, "List file-name [TEST.LST]:"}, {6, "OUT;"}}},
      {"Typed65CharactersCutTo64",
       "",
       a65 + "\r\r\r",
       std::string(64, 'A'),
       std::string(61, 'A') + ".LST",
       std::string(61, 'A') + ".FHL",
       0,
       11,
       {{5, doc_prompt},
        {6, a65},
        {7, "List file-name [" + std::string(61, 'A') + ".L"},
        {8, "T"},
        {9, "Error file-name [" + std::string(61, 'A') + "."},
        {10, "HL"}}},
      {"Typed61CharactersStillGetExtension",
       "",
       std::string(61, 'A') + "\r;\r",
       std::string(61, 'A') + ".DOC",
       std::string(61, 'A') + ".LST",
       std::string(61, 'A') + ".FHL",
       0,
       9,
       {{5, doc_prompt},
        {6, std::string(61, 'A')},
        {7, "List file-name [" + std::string(61, 'A') + ".L"},
        {8, ";"}}},
      {"Typed62CharactersHaveNoRoom",
       "",
       std::string(62, 'A') + "\r;\r",
       std::string(62, 'A'),
       std::string(61, 'A') + ".LST",
       std::string(61, 'A') + ".FHL",
       0,
       9,
       {{5, doc_prompt},
        {6, std::string(62, 'A')},
        {7, "List file-name [" + std::string(61, 'A') + ".L"},
        {8, ";"}}},
      // The editor.
      {"LeftOverwrites",
       "",
       "TEXX<L><L>ST;\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       7,
       {{5, doc_prompt}, {6, "TEST;"}}},
      {"LeftStopsAtFirstPosition",
       "",
       "AB<L><L><L>C<R>;\r",
       "CB.DOC",
       "CB.LST",
       "CB.FHL",
       0,
       7,
       {{5, doc_prompt}, {6, "CB;"}}},
      {"RightMovesOverBlanks",
       "",
       "A<R><R>B\r;\r",
       "A.DOC",
       "A.LST",
       "A.FHL",
       0,
       9,
       {{5, doc_prompt}, {6, "A  B"}, {7, "List file-name [A.LST]:"}, {8, ";"}}},
      {"IgnoredKeys",
       "",
       "<F1>T<Home><Up>E<Down><F10><SF1><SF10>S<F11><SF12><End><Ins><Del><PgUp>"
       "<CtlAt><AltX><Unnamed>\t\b\x01T;\r",
       "TEST.DOC",
       "TEST.LST",
       "TEST.FHL",
       0,
       7,
       {{5, doc_prompt}, {6, "TEST;"}}},
      {"CharactersAbove127AreStored",
       "",
       "\x84\x94;\r",
       "\x84\x94.DOC",
       "\x84\x94.LST",
       "\x84\x94.FHL",
       0,
       7,
       {{5, doc_prompt}, {6, "\x84\x94;"}}},
      // A name standing only at position 64 is beyond the word step.
      {"RightStopsAtColumn65",
       "",
       repeat("<R>", 70) + "X\rT;\r",
       "T.DOC",
       "T.LST",
       "T.FHL",
       0,
       10,
       {{5, doc_prompt},
        {6, std::string(64, ' ') + "X"},
        {7, invalid},
        {8, doc_prompt},
        {9, "T;"}}},
      // Cancel.
      {"EscapeAtDocumentPrompt",
       "",
       "AB\x1b",
       cancelled,
       "",
       "",
       0,
       7,
       {{5, doc_prompt}, {6, "AB"}}},
      {"EscapeAtListPrompt",
       "T.DOC",
       "\x1b",
       cancelled,
       "T.LST",
       "T.FHL",
       0,
       7,
       {{5, "List file-name [T.LST]:"}}},
      {"EscapeAtErrorPromptCancelsAll",
       "TEST",
       "OUT\r\x1b",
       cancelled,
       "OUT.LST",
       "TEST.FHL",
       0,
       9,
       {{5, "List file-name [TEST.LST]:"}, {6, "OUT"}, {7, "Error file-name [TEST.FHL]:"}}},
      // The keyboard input ends while a name is typed: cancel with 1, the
      // cursor stays where the typing stood.
      {"InputEndsAtDocumentPrompt", "", "", cancelled, "", "", 1, 6, {{5, doc_prompt}}, 6, 1},
      {"InputEndsWhileTyping",
       "",
       "TEST",
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}, {6, "TEST"}},
       6,
       5},
      {"CursorStaysOnCharacterShownByLeft",
       "",
       "TEST<L><L>",
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}, {6, "TEST"}},
       6,
       3},
      {"CursorAtColumn1AfterLeftAtStart",
       "",
       "A<L><L>",
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}, {6, "A"}},
       6,
       1},
      {"CursorBehindFullField",
       "",
       a65 + "BC",
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}, {6, a65}},
       6,
       66},
      {"CursorAfterRightsStopsAt65",
       "",
       repeat("<R>", 70),
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}},
       6,
       65},
      {"CursorOnNextLineAfterReenter",
       "",
       " \r",
       cancelled,
       "",
       "",
       1,
       9,
       {{5, doc_prompt}, {7, invalid}, {8, doc_prompt}},
       9,
       1},
      {"InputEndsAtErrorPrompt",
       "TEST",
       "\r",
       cancelled,
       "TEST.LST",
       "TEST.FHL",
       1,
       8,
       {{5, "List file-name [TEST.LST]:"}, {7, "Error file-name [TEST.FHL]:"}},
       8,
       1},
      {"InputEndsInsideExtendedKey",
       "",
       "A\x00",
       cancelled,
       "",
       "",
       1,
       6,
       {{5, doc_prompt}, {6, "A"}}},
  };
}

// Each row becomes a test of its own, so a failing row does not keep the others from running.
class DialogTable : public ::testing::TestWithParam<dialog_case> {};

// Runs a row the way a program start does: the command line is split into arguments,
// read_command_names turns these into the three places, and PARAMIN fills the names, prompting for
// the open ones. No mode is passed, so the dialog asks and no typed name is refused.
TEST_P(DialogTable, NamesScreenAndCursor) {
  const dialog_case& c = GetParam();
  platform::fake_platform sys;
  // Has to come before sys.arguments() is read below, since that is where the names are taken
  // from.
  sys.set_command_line(c.command_line);
  std::vector<int> keys = keys_of(c.keys);
  // A NUL in the notation ends the script inside an extended key.
  if (!c.keys.empty() && c.keys.back() == '\0') keys.push_back(0);
  sys.push_keys(keys);
  file_name document, list, error_log;
  int line = 5, column = 1;
  int result =
      PARAMIN(sys, read_command_names(sys.arguments()), document, list, error_log, line, column);
  EXPECT_EQ(result, c.result);
  // Compares the whole field, padding included: "A.DOC" must be followed by 60 blanks. The
  // expected name may have at most 65 characters, as the subtraction is unsigned and would wrap
  // round. `cancelled` has exactly 65 and gets no padding.
  EXPECT_EQ(std::string(document.view()), c.document + std::string(65 - c.document.size(), ' '));
  // A dialog cancelled at the document prompt returns before the list and error-log names are
  // derived, so those rows leave them empty and skip this check. Cancelled later, the names keep
  // what they had: Escape at the error prompt after "OUT" still leaves "OUT.LST" and "TEST.FHL",
  // because cancelling overwrites the document name alone.
  if (c.document != cancelled || !c.list.empty()) {
    EXPECT_EQ(name_of(list), c.list);
    EXPECT_EQ(name_of(error_log), c.error_log);
  }
  EXPECT_EQ(line, c.end_line);
  // Goes over the whole screen, not just the rows listed, so text written on a wrong line or left
  // over from an earlier prompt fails the test.
  for (int row = 1; row <= platform::screen_lines; ++row) {
    auto it = c.rows.find(row);
    EXPECT_EQ(sys.screen().trimmed_row(row), it == c.rows.end() ? "" : it->second) << "row " << row;
  }
  if (c.cursor_line != 0) {
    EXPECT_EQ(sys.screen().cursor_line(), c.cursor_line);
    EXPECT_EQ(sys.screen().cursor_column(), c.cursor_column);
  }
}

// The row's name becomes part of the test's name. GoogleTest wants these names unique and made of
// letters, digits and underscores, which is why the rows are named without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Dialog, DialogTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The default field is 65 characters from column 17 (list) or 18 (error
// log): its last character goes to column 1 of the typing line, and the
// blank written in column 80 overwrites the field character there.
TEST(DialogScreen, LongDefaultFieldWrapsOntoTypingLine) {
  platform::fake_platform sys;
  // With its extension the name has 64 characters, so the shown default with "]" behind it fills
  // all 65 positions of the field.
  sys.set_command_line(std::string(60, 'D') + ".DOC");
  file_name document, list, error_log;
  int line = 5, column = 1;
  // The one Enter answers the list prompt with a blank field, which keeps the default. The error
  // prompt then finds no more input, hence the return code 1.
  sys.push_text("\r");
  ASSERT_EQ(
      PARAMIN(sys, read_command_names(sys.arguments()), document, list, error_log, line, column),
      1);
  // The name is complete although the screen shows it cut and split: the display works on a copy,
  // and what stands on the typing line is not read back as input.
  EXPECT_EQ(name_of(list), std::string(60, 'D') + ".LST");
  // Uses row() because the blank in column 80 is part of the check. The prompt takes 16 columns,
  // the D's end in column 76 and ".LS" in 79; the "T" of column 80 is overwritten.
  EXPECT_EQ(sys.screen().row(5), "List file-name [" + std::string(60, 'D') + ".LS ");
  // The 65th character of the field, which started in column 17, falls on column 1 of the next
  // line.
  EXPECT_EQ(sys.screen().trimmed_row(6), "]");
  // This field starts one column further right, so the "H" is the character lost in column 80.
  EXPECT_EQ(sys.screen().row(7).substr(0, 80), "Error file-name [" + std::string(60, 'D') + ".F ");
  // For the same reason two characters wrap here, the 64th and 65th of the field.
  EXPECT_EQ(sys.screen().trimmed_row(8), "L]");
  EXPECT_EQ(sys.screen().cursor_line(), 8);
  EXPECT_EQ(sys.screen().cursor_column(), 1);
}

// A typed list or error-log name that the caller refuses: the message two
// lines below the first prompt, the prompt again below it, its typing line
// wiped; a second refusal uses the same three lines.
TEST(DialogScreen, RefusedNameIsAskedForAgain) {
  platform::fake_platform sys;
  sys.set_command_line("T");
  // Three answers for the list name, of which two are refused, then two for the error log, of
  // which one is refused. "LONGER.DOC" is longer than the "L" typed over it, so the typing line
  // shows whether it was wiped.
  sys.push_text("B.DOC\rLONGER.DOC\rL\rE.DOC\rE\r");
  dialog_mode mode;
  std::vector<std::string> asked;
  // Records each call, so that the order and number of questions can be checked as well as the
  // outcome. The dialog calls this for typed list and error-log names only; a document name, a
  // blank answer or a leading ";" does not get here.
  mode.refused = [&](asked_name which, const file_name& name, const file_name& document) {
    asked.push_back((which == asked_name::list ? "list " : "log ") + name_of(name) + " for " +
                    name_of(document));
    // The name arrives completed: a typed "L" is already "L.LST" here and passes, while "B.DOC"
    // keeps its extension and is refused.
    return name_of(name).ends_with(".DOC");
  };
  file_name document, list, error_log;
  int line = 5, column = 1;
  // The mode goes in by address with `ask` left at true, so both open names are prompted for. The
  // rest of the test makes sense only for a finished dialog, hence the assertion.
  ASSERT_EQ(PARAMIN(sys, read_command_names(sys.arguments()), document, list, error_log, line,
                    column, &mode),
            0);
  EXPECT_EQ(name_of(list), "L.LST");
  EXPECT_EQ(name_of(error_log), "E.FHL");
  // Both refused list names are followed by another question, and every call sees the document
  // name as it stands after completion, "T.DOC".
  EXPECT_EQ(asked, (std::vector<std::string>{"list B.DOC for T.DOC", "list LONGER.DOC for T.DOC",
                                             "list L.LST for T.DOC", "log E.DOC for T.DOC",
                                             "log E.FHL for T.DOC"}));
  // The list prompt starts at 5, so its message goes to 7, the repeated prompt to 8 and the typing
  // to 9, for the second refusal as for the first. Row 9 must hold a bare "L": without the wipe
  // the rest of "LONGER.DOC" would still follow it. The error prompt starts at 10 and repeats the
  // pattern with its message on 12.
  const std::map<int, std::string> rows = {
      {5, "List file-name [T.LST]:"},
      {6, "B.DOC"},
      {7, "List file-name would replace a document (.DOC); please re-enter"},
      {8, "List file-name [T.LST]:"},
      {9, "L"},
      {10, "Error file-name [T.FHL]:"},
      {11, "E.DOC"},
      {12, "Error file-name would replace a document (.DOC); please re-enter"},
      {13, "Error file-name [T.FHL]:"},
      {14, "E"}};
  for (int row = 1; row <= platform::screen_lines; ++row) {
    auto it = rows.find(row);
    EXPECT_EQ(sys.screen().trimmed_row(row), it == rows.end() ? "" : it->second) << "row " << row;
  }
  // One below the last typing line, 14.
  EXPECT_EQ(line, 15);
}

}  // namespace
}  // namespace satzpro::dialog

namespace satzpro::dialog {
namespace {

// The system's bytes of a name field, as the files are opened.
std::string bytes_of(const file_name& name) {
  // Takes the positions up to the name's length, without the padding, and turns them back into
  // bytes. Comparing bytes matters because a position shown as "?" can stand for different
  // characters, which the screen text alone could not tell apart.
  return platform::encode_name(name.positions(name_length(name)));
}

// Like dialog_case, but with the arguments kept apart, so that a blank inside one of them can
// belong to a name. The expected names are bytes, not screen characters.
struct argument_case {
  const char* name;
  std::vector<std::string> arguments;
  // Plain bytes without the <NAME> notation; a character may take more than one of them.
  std::string keys;  // as the terminal sends them
  std::string document, list, error_log;
  // Unlike in dialog_case, rows not listed here are not checked. An empty text demands a blank
  // row: {7, ""} shows that no error prompt followed the list prompt.
  std::map<int, std::string> rows = {};  // rows checked (start line 5)
};

// Each argument is one name, blanks and all, unless it holds "," or ";":
// then it is read word by word as the dialog reads its command line. Every
// name keeps the bytes it was given in.
TEST(DialogArguments, OneArgumentOneName) {
  // Rows with empty keys must get by without a prompt, since one would end the input and return 1.
  // In "my report;" the blank ends the first word, so "report" becomes the list name and the ";"
  // leaves the error log to its default. The letter written "\x64" has to stay an escape: as a
  // plain "d" it would be read as one more hex digit of the escape before it.
  const argument_case cases[] = {
      {"BlankInsideAName",
       {"report v2.DOC", "OUT.LST", "ERR.FHL"},
       "",
       "report v2.DOC",
       "OUT.LST",
       "ERR.FHL"},
      {"BlankNameGetsExtensionsAtItsEnd",
       {"report v2"},
       "\r\r",
       "report v2.DOC",
       "report v2.LST",
       "report v2.FHL",
       {{5, "List file-name [report v2.LST]:"}, {7, "Error file-name [report v2.FHL]:"}}},
      {"OuterBlanksDropped",
       {"  my report  ", ",,"},
       "",
       "my report.DOC",
       "my report.LST",
       "my report.FHL"},
      {"BlanksInDirectories",
       {"my dir/v1.2 a/b c", "x y/"},
       "\r",
       "my dir/v1.2 a/b c.DOC",
       "x y/.LST",
       "my dir/v1.2 a/b c.FHL"},
      // Within an argument with ";" a blank ends a word.
      {"SemicolonArgumentReadWordByWord", {"my report;"}, "", "my.DOC", "report.LST", "my.FHL"},
      // "," after a name separates it from the next word, as a blank does;
      // it keeps a default only when no word stands before the next one.
      {"CommaEndsTheArgumentsWord",
       {"A,", "C"},
       "\r",
       "A.DOC",
       "C.LST",
       "A.FHL",
       {{5, "Error file-name [A.FHL]:"}}},
      {"CommaBeforeTheNextArgumentKeepsTheDefault", {"A", ",C"}, "", "A.DOC", "A.LST", "C.FHL"},
      {"SemicolonAloneAsksForTheListOnly",
       {"A", ";"},
       "\r",
       "A.DOC",
       "A.LST",
       "A.FHL",
       {{5, "List file-name [A.LST]:"}, {7, ""}}},
      {"NothingReadBehindSemicolon", {"A;", "B", "C"}, "", "A.DOC", "A.LST", "A.FHL"},
      {"BlankArgumentAsksForItsName",
       {"A", " ", "C"},
       "\r",
       "A.DOC",
       "A.LST",
       "C.FHL",
       {{5, "List file-name [A.LST]:"}, {7, ""}}},
      {"BlankArgumentFirstAsksForTheDocument",
       {"", "B"},
       "T\r\r",
       "T.DOC",
       "B.LST",
       "T.FHL",
       {{5, doc_prompt}, {6, "T"}, {7, "Error file-name [T.FHL]:"}}},
      // A character the code page lacks is one position "?", with its bytes.
      {"Utf8NamesKeepTheirBytes",
       {"\xc5\x82\xc3\xb3\x64\xc5\xba"},
       "\r\r",
       "\xc5\x82\xc3\xb3\x64\xc5\xba.DOC",
       "\xc5\x82\xc3\xb3\x64\xc5\xba.LST",
       "\xc5\x82\xc3\xb3\x64\xc5\xba.FHL",
       {{5, "List file-name [?\xa2\x64?.LST]:"}}},
      {"BytesThatAreNoUtf8Stay",
       {"A", "o\xe9", "\xff\xfe.LOG"},
       "",
       "A.DOC",
       "o\xe9.LST",
       "\xff\xfe.LOG"},
      {"TypedUtf8KeepsItsBytes",
       {},
       "\xc5\x82\xc3\xb3\x64\xc5\xba\r\xe2\x82\xac\r\r",
       "\xc5\x82\xc3\xb3\x64\xc5\xba.DOC",
       "\xe2\x82\xac.LST",
       "\xc5\x82\xc3\xb3\x64\xc5\xba.FHL",
       {{6, "?\xa2\x64?"}, {7, "List file-name [?\xa2\x64?.LST]:"}, {8, "?"}}},
  };
  for (const argument_case& c : cases) {
    // Adds the row's name to a failure message, as all rows share one test here.
    SCOPED_TRACE(c.name);
    // A new platform for each row, so that no keys or screen text carry over from the row before.
    platform::fake_platform sys;
    sys.set_arguments(c.arguments);
    // Takes the script as terminal bytes, so a character of several bytes fills one position: the
    // seven bytes typed for the document in TypedUtf8KeepsItsBytes show as four characters.
    sys.push_typed(c.keys);
    file_name document, list, error_log;
    int line = 5, column = 1;
    // A wrong return code ends the whole test, so the rows behind it are not run; the checks below
    // let the loop go on.
    ASSERT_EQ(
        PARAMIN(sys, read_command_names(sys.arguments()), document, list, error_log, line, column),
        0);
    EXPECT_EQ(bytes_of(document), c.document);
    EXPECT_EQ(bytes_of(list), c.list);
    EXPECT_EQ(bytes_of(error_log), c.error_log);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(sys.screen().trimmed_row(row), text);
  }
}

}  // namespace
}  // namespace satzpro::dialog
