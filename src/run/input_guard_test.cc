// The .DOC test of the input guard: the last four positions of an output's
// name, the full stop included, in any case.
#include "run/input_guard.h"

#include <gtest/gtest.h>

namespace satzpro::run {
namespace {

TEST(EndsInDoc, TheLastFourPositionsAreDotDocInAnyCase) {
  const struct {
    const char* name;
    bool doc;
  } cases[] = {
      {".DOC", true},    {"A.DOC", true},  {"a.doc", true}, {"b.Doc", true},
      {"DOC", false},    {".DO", false},   {"ADOC", false}, {"X.ADOC", false},
      {"A.DOCX", false}, {"A.LST", false}, {"", false},
  };
  for (const auto& c : cases) {
    file_name name;  // on the stack: a read before it is a fault under ASan
    name.assign(c.name);
    EXPECT_EQ(ends_in_doc(name), c.doc) << '"' << c.name << '"';
  }
}

}  // namespace
}  // namespace satzpro::run
