#include "dialog/command_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace satzpro::dialog {
namespace {

using place = command_names::place;
constexpr std::size_t npos = command_words_npos;

std::string bytes_of(const file_name& name) {
  return platform::encode_name(name.positions(name_length(name)));
}

// One place as a short text: "given NAME", "empty NAME" (the document's
// ".DOC"), "empty", "derived" or "open".
std::string shown(const place_name& p) {
  std::string out = p.reading == name_reading::given     ? "given"
                    : p.reading == name_reading::empty   ? "empty"
                    : p.reading == name_reading::derived ? "derived"
                                                         : "open";
  if (p.named) out += " " + bytes_of(p.name);
  return out;
}

struct reading_case {
  const char* name;
  std::vector<std::string> operands;
  std::string document, list, error_log;
  int semicolon_place = 0;
  std::vector<std::string> after_semicolon = {};
};

TEST(CommandNames, EachPlaceSaysWhatStandsThere) {
  const reading_case cases[] = {
      {"Nothing", {}, "open", "open", "open"},
      {"BlanksOnly", {"  ", ""}, "open", "open", "open"},
      {"ThreeNames", {"A", "B", "C"}, "given A.DOC", "given B.LST", "given C.FHL"},
      {"ExtensionsKept", {"A.TXT", "B.OUT", "C.ERR"}, "given A.TXT", "given B.OUT", "given C.ERR"},
      {"OneArgumentWithBlanks", {" my report "}, "given my report.DOC", "open", "open"},
      {"BlankArgumentFirstIsOpen", {"", "B"}, "open", "given B.LST", "open"},
      // A "," keeps the default of an empty place without asking.
      {"TwoCommas", {"TEST,,PROT"}, "given TEST.DOC", "empty", "given PROT.FHL"},
      // The end of the last argument ends a word as a blank does.
      {"CommasOnly", {",,"}, "empty .DOC", "empty", "open"},
      {"CommaThenNextArgument", {"A,", "C"}, "given A.DOC", "given C.LST", "open"},
      // A ";" ends the reading: the later places are derived.
      {"SemicolonAfterDocument", {"TEST;"}, "given TEST.DOC", "derived", "derived", 1},
      {"SemicolonAlone", {";"}, "empty .DOC", "derived", "derived", 1},
      {"SemicolonInListPlaceAsks", {"A", ";"}, "given A.DOC", "open", "derived", 2},
      {"SemicolonInErrorPlace", {"A,B,;"}, "given A.DOC", "given B.LST", "empty", 3},
      {"BlankEndsAWordInAListArgument",
       {"my report;"},
       "given my.DOC",
       "given report.LST",
       "derived",
       2},
      {"NamesBehindSemicolon",
       {"A;", "B", "C"},
       "given A.DOC",
       "derived",
       "derived",
       1,
       {"B", "C"}},
  };
  for (const reading_case& c : cases) {
    SCOPED_TRACE(c.name);
    const command_names names = read_command_names(c.operands);
    EXPECT_EQ(shown(names[place::document]), c.document);
    EXPECT_EQ(shown(names[place::list]), c.list);
    EXPECT_EQ(shown(names[place::error_log]), c.error_log);
    EXPECT_EQ(names.semicolon_place, c.semicolon_place);
    EXPECT_EQ(names.after_semicolon, c.after_semicolon);
    EXPECT_FALSE(names.too_many);
    EXPECT_TRUE(names.too_long.empty());
    EXPECT_EQ(names.names_document(), c.document != "open");
  }
}

// A name in a fourth place, or one over 65 positions, is found anywhere,
// behind a ";" too; an empty fourth place is no name.
TEST(CommandNames, NamesThatCannotBeTaken) {
  EXPECT_TRUE(read_command_names({"A", "B", "C", "D"}).too_many);
  EXPECT_TRUE(read_command_names({"A;B;C;D"}).too_many);
  EXPECT_TRUE(read_command_names({"A,,B,C"}).too_many);
  EXPECT_FALSE(read_command_names({"A", "B", "C", " "}).too_many);
  EXPECT_FALSE(read_command_names({"A,B,C,"}).too_many);

  const std::string long_name(66, 'x'), fits(65, 'y');
  // One position per UTF-8 character: 65 letters "ä" fit.
  std::string umlauts;
  for (int i = 0; i < 65; ++i) umlauts += "\xc3\xa4";
  const command_names names = read_command_names({fits, "A;" + long_name});
  EXPECT_EQ(names.too_long, std::vector<std::string>{long_name});
  EXPECT_FALSE(names.too_many);
  EXPECT_TRUE(read_command_names({umlauts}).too_long.empty());
  EXPECT_EQ(read_command_names({umlauts + "\xc3\xa4"}).too_long.size(), 1U);
}

// The files a probe finds: the kind of each name on an imagined disk.
file_probe disk(std::map<std::string, file_kind> files) {
  return [files = std::move(files)](const std::string& name) {
    const auto it = files.find(name);
    return it == files.end() ? file_kind::missing : it->second;
  };
}

struct existing_case {
  const char* name;
  std::vector<std::string> operands;
  std::size_t first_whole;
  std::map<std::string, file_kind> files;
  std::string document, list, error_log;
};

// An argument with "," or ";" is one name after "--", or where it names an
// existing file in its place; otherwise it is read as a list.
TEST(CommandNames, ExistingNamesWithCommasAreOneName) {
  const auto regular = file_kind::regular;
  const existing_case cases[] = {
      {"ListReadingWithoutSuchFile",
       {"Bericht, final.DOC"},
       npos,
       {{"Bericht.DOC", regular}},
       "given Bericht.DOC",
       "given final.DOC",
       "open"},
      {"ExactNameExists",
       {"Bericht, final.DOC"},
       npos,
       {{"Bericht.DOC", regular}, {"Bericht, final.DOC", regular}},
       "given Bericht, final.DOC",
       "open",
       "open"},
      {"DocumentWithItsExtensionExists",
       {"Bericht, final"},
       npos,
       {{"Bericht, final.DOC", regular}},
       "given Bericht, final.DOC",
       "open",
       "open"},
      {"WholeNameWinsOverItsFirstWord",
       {"A,B"},
       npos,
       {{"A,B.DOC", regular}, {"A.DOC", regular}},
       "given A,B.DOC",
       "open",
       "open"},
      // The names from index 1 on came after "--".
      {"AfterDashesAlwaysOneName",
       {"T", "L,X", "E;"},
       1,
       {},
       "given T.DOC",
       "given L,X.LST",
       "given E;.FHL"},
      {"AfterDashesTheSemicolonIsAName", {"A;B"}, 0, {}, "given A;B.DOC", "open", "open"},
      // Only the exact name counts for the list file and the error log.
      {"ListPlaceExtensionDoesNotCount",
       {"T", "L,X"},
       npos,
       {{"L,X.LST", regular}},
       "given T.DOC",
       "given L.LST",
       "given X.FHL"},
      {"ListPlaceExactName",
       {"T", "L,X"},
       npos,
       {{"L,X", regular}},
       "given T.DOC",
       "given L,X.LST",
       "open"},
      {"DirectoryIsNoName",
       {"A,B"},
       npos,
       {{"A,B", file_kind::directory}},
       "given A.DOC",
       "given B.LST",
       "open"},
      {"KeepsCommasAndSemicolonsWithoutFiles",
       {"A,,PROT"},
       npos,
       {},
       "given A.DOC",
       "empty",
       "given PROT.FHL"},
      // A device, a FIFO or a descriptor gets no extension.
      {"DevicesAsNamed",
       {"T", "/dev/null", "F"},
       npos,
       {{"/dev/null", file_kind::other}, {"F", file_kind::other}},
       "given T.DOC",
       "given /dev/null",
       "given F"},
      {"DescriptorsAsNamed",
       {"/dev/fd/3", "/dev/stdout", "/proc/self/fd/12"},
       npos,
       {},
       "given /dev/fd/3",
       "given /dev/stdout",
       "given /proc/self/fd/12"},
      {"NotQuiteDescriptors",
       {"/dev/fd/", "/dev/fd/1x", "/dev/stdoutx"},
       npos,
       {},
       "given /dev/fd/.DOC",
       "given /dev/fd/1x.LST",
       "given /dev/stdoutx.FHL"},
      {"RegularFileCompleted",
       {"T", "OUT"},
       npos,
       {{"OUT", regular}},
       "given T.DOC",
       "given OUT.LST",
       "open"},
      {"StandardStreams", {"-", "-", "-"}, npos, {}, "given -", "given -", "given -"},
  };
  for (const existing_case& c : cases) {
    SCOPED_TRACE(c.name);
    const command_names names = read_command_names(c.operands, c.first_whole, disk(c.files));
    EXPECT_EQ(shown(names[place::document]), c.document);
    EXPECT_EQ(shown(names[place::list]), c.list);
    EXPECT_EQ(shown(names[place::error_log]), c.error_log);
  }
  const command_names streams = read_command_names({"-", "x", "-"});
  EXPECT_TRUE(streams[place::document].standard_stream);
  EXPECT_FALSE(streams[place::list].standard_stream);
  EXPECT_TRUE(streams[place::error_log].standard_stream);
}

// The completed names keep the bytes they were given in.
TEST(CommandNames, CompletedNamesKeepTheirBytes) {
  const command_names names = read_command_names({"\xc5\x82\xc3\xb3\x64\xc5\xba", "o\xe9"});
  EXPECT_EQ(bytes_of(names[place::document].name), "\xc5\x82\xc3\xb3\x64\xc5\xba.DOC");
  EXPECT_EQ(bytes_of(names[place::list].name), "o\xe9.LST");
}

}  // namespace
}  // namespace satzpro::dialog
