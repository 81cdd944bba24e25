// A table made at its first use: until then it reads as fresh elements and
// a renewal leaves it unmade; once made, a renewal makes every element fresh
// again.
#include "state/lazy_table.h"

#include <gtest/gtest.h>

#include <string>

#include "state/line.h"

namespace satzpro {
namespace {

TEST(LazyTable, IsMadeAtTheFirstUseAndRenewedInPlace) {
  lazy_table<text_field<40>, 4> table;
  const auto& view = table;
  EXPECT_EQ(std::string(view[3].view()), std::string(40, ' '));
  table.renew();
  EXPECT_FALSE(table.made());

  table[2].assign("Satz");
  ASSERT_TRUE(table.made());
  EXPECT_EQ(std::string(view[2].view()).substr(0, 5), "Satz ");
  EXPECT_EQ(std::string(view[3].view()), std::string(40, ' '));
  table.renew();
  EXPECT_TRUE(table.made());
  EXPECT_EQ(std::string(view[2].view()), std::string(40, ' '));
}

// Each element is made once, when the table first reaches it or one after
// it: an element reached again keeps what was written into it, and after a
// renewal an element that held text is fresh again when a later one is
// reached first.
TEST(LazyTable, MakesEachElementOnceWhenItIsFirstReached) {
  lazy_table<text_field<40>, 4> table;
  const auto& view = table;
  table[0].assign("Satz");
  table[2].assign("Absatz");
  EXPECT_EQ(std::string(view[0].view()).substr(0, 5), "Satz ");
  EXPECT_EQ(std::string(view[1].view()), std::string(40, ' '));
  table.renew();
  table[3].assign("Zeile");
  EXPECT_EQ(std::string(view[0].view()), std::string(40, ' '));
  EXPECT_EQ(std::string(view[2].view()), std::string(40, ' '));
  EXPECT_EQ(std::string(view[3].view()).substr(0, 6), "Zeile ");
}

}  // namespace
}  // namespace satzpro
