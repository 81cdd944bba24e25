#include "dialog/command_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace satzpro::dialog {
namespace {

using place = command_names::place;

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

// The completed names keep the bytes they were given in.
TEST(CommandNames, CompletedNamesKeepTheirBytes) {
  const command_names names = read_command_names({"\xc5\x82\xc3\xb3\x64\xc5\xba", "o\xe9"});
  EXPECT_EQ(bytes_of(names[place::document].name), "\xc5\x82\xc3\xb3\x64\xc5\xba.DOC");
  EXPECT_EQ(bytes_of(names[place::list].name), "o\xe9.LST");
}

}  // namespace
}  // namespace satzpro::dialog
