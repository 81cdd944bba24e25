#include "run/rest_includes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace satzpro::run {
namespace {

// The pieces of a line after its first 255 columns, as the read-ahead hands
// them on, and the names found in them.
std::vector<std::string> names_in(const std::vector<std::string>& pieces) {
  rest_includes rest;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    rest.add(pieces[i].data(), static_cast<int>(pieces[i].size()), i + 1 < pieces.size(),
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

}  // namespace
}  // namespace satzpro::run
