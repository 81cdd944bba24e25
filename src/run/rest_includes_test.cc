#include "run/rest_includes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/read_ahead_names.h"

namespace satzpro::run {
namespace {

// The pieces of a line after its first 255 columns, as the read-ahead hands
// them on, and the names found in them.
std::vector<std::string> names_in(const std::vector<std::string>& pieces) {
  rest_includes rest;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    rest.add(pieces[i].data(), static_cast<int>(pieces[i].size()), nullptr, i + 1 < pieces.size(),
             [&](const file_name& name) { names.push_back(name_of(name)); });
  return names;
}

TEST(RestIncludes, FindsEveryIncludeInTheRestOfALine) {
  const std::string x65(65, 'n');
  struct row {
    std::vector<std::string> pieces;
    std::vector<std::string> names;
  };
  const std::vector<row> rows = {
      {{"abc..ED=T.LST rest"}, {"T.LST"}},
      {{"..ED=A ..ED=B"}, {"A", "B"}},
      // Across the cut between two pieces: the command, then its name.
      {{std::string(252, 'y') + "..E", "D=T.LST"}, {"T.LST"}},
      {{std::string(250, 'y') + "..ED=T.", "LST x"}, {"T.LST"}},
      // The name is 65 columns at most; the 66th begins no name of its own.
      {{"..ED=" + x65 + "Z"}, {x65}},
      {{"..ED=" + x65.substr(0, 60), x65.substr(0, 5) + "Z"}, {x65}},
      {{std::string(187, 'y') + "..ED=" + x65.substr(0, 63), "nnZ"}, {x65}},
      // A command without a name, and one at the very end of the line.
      {{"..ED= T.LST"}, {}},
      {{"..ED="}, {}},
      {{"x..ED=E"}, {"E"}},
      {{"..ED", "=Q", ""}, {"Q"}},
  };
  for (const row& r : rows) EXPECT_EQ(names_in(r.pieces), r.names) << r.pieces[0];
}

// Documents whose long line the reading loop cuts elsewhere than the
// read-ahead does: "..TW" read in fill mode is cut after its last blank
// (column 240), its rest goes on as verbatim text for 255 columns, so the
// loop's next line begins in column 496 of the physical line, and the
// read-ahead, which cuts after every 255 columns, has it in column 241 of
// its second piece. Each include there is found as the loop would open it.
TEST(RestIncludes, TheReadAheadTakesEachNameAsTheReadingOpensIt) {
  const std::string cut_at_240 = "..TW" + std::string(236, ' ') + std::string(255, 'x');
  struct row {
    const char* what;
    std::string document;
    bool utf8;
    std::vector<std::string> names;
  };
  const std::vector<row> rows = {
      // The tab falls in column 252 of the read-ahead's piece, where a tab
      // takes no column; on the loop's line it is in column 12.
      {"tab after column 248 of the piece", cut_at_240 + "..ED=AB.LST\tX\r\n", false, {"AB.LST"}},
      {"CR inside the name", cut_at_240 + "..ED=D\r.LST\r\n", false, {"D.LST"}},
      {"name at the end of the file", cut_at_240 + "..ED=END.LST", false, {"END.LST"}},
      // UTF-8: the name keeps its characters' bytes, also those the code
      // page shows as "?" (a euro sign, a byte that begins no character)
      // or by a stand-in (an en dash); a soft hyphen takes no column.
      {"euro sign", cut_at_240 + "..ED=A\xE2\x82\xAC.LST\r\n", true, {"A\xE2\x82\xAC.LST"}},
      {"byte of no character", cut_at_240 + "..ED=B\xFF.LST\r\n", true, {"B\xFF.LST"}},
      {"soft hyphen", cut_at_240 + "..ED=C\xC2\xAD.LST\r\n", true, {"C.LST"}},
      // A section sign is 0x15 in the code page, which stands for no
      // UTF-8 character: read once before, it is known as a pair of bytes.
      {"section sign",
       "\xC2\xA7\r\n" + cut_at_240 +
           "..ED=\xC2\xA7"
           "A.LST\r\n",
       true,
       {"\xC2\xA7"
        "A.LST"}},
      // The euro sign in column 255 of the piece, ".TXT" in the next one;
      // read as UTF-8 for the byte order mark.
      {"across the cut after a byte order mark",
       "\xEF\xBB\xBF" + cut_at_240 + "..ED=EINS\xE2\x80\x93ZWEI\xE2\x82\xAC.TXT\r\n",
       false,
       {"EINS\xE2\x80\x93ZWEI\xE2\x82\xAC.TXT"}},
      // A rest that begins with the command is one name, not two.
      {"rest beginning with the command",
       "..TW\r\n" + std::string(255, 'z') + "..ED=K.INC\r\n",
       false,
       {"K.INC"}},
  };
  for (const row& r : rows) {
    run_options options;
    if (r.utf8) {
      options.document_encoding = text_encoding::utf8;
      options.encoding_given = true;
    }
    for (const std::size_t chunk : {std::size_t{65536}, std::size_t{7}})
      EXPECT_EQ(names_read_ahead(r.document, chunk, read_ahead_scans::fastest, options), r.names)
          << r.what << ", reads of " << chunk;
  }
}

}  // namespace
}  // namespace satzpro::run
