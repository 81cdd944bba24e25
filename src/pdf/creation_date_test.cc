// The creation date: SOURCE_DATE_EPOCH first, then the list's time, then now.
#include "pdf/creation_date.h"

#include <gtest/gtest.h>

namespace satzpro::pdf {
namespace {

TEST(CreationTime, SourceDateEpochThenTheListThenNow) {
  std::string error;
  // "0" is a moment like any other and must not be mistaken for an unset variable.
  EXPECT_EQ(creation_time("0", 1000, 2000, error), 0);
  EXPECT_EQ(creation_time("1700000000", 1000, 2000, error), 1700000000);
  EXPECT_EQ(creation_time(nullptr, 1000, 2000, error), 1000);
  EXPECT_EQ(creation_time(nullptr, std::nullopt, 2000, error), 2000);
  // The last second of the year 9999 is still accepted.
  EXPECT_EQ(creation_time("253402300799", std::nullopt, 2000, error), 253402300799);
  EXPECT_TRUE(error.empty());
}

// Signs, blanks, exponents and hexadecimal fail at the digit test, the empty text and the twenty
// digits at the length test. 253402300800 has a permitted length and fails because it is one
// second too late.
TEST(CreationTime, MalformedSourceDateEpochRefused) {
  for (const char* text :
       {"", "-1", "1e9", " 5", "5 ", "0x10", "253402300800", "99999999999999999999"}) {
    std::string error;
    EXPECT_EQ(creation_time(text, 1000, 2000, error), std::nullopt) << text;
    EXPECT_EQ(error, std::string("SOURCE_DATE_EPOCH '") + text +
                         "' is not a count of seconds since 1970-01-01 00:00:00 UTC");
  }
}

// The cases cover the epoch itself, a leap day in a century year, and the upper limit that
// creation_time accepts.
TEST(Iso8601Utc, TheMomentInUtc) {
  EXPECT_EQ(iso8601_utc(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(iso8601_utc(951782400), "2000-02-29T00:00:00Z");
  EXPECT_EQ(iso8601_utc(1700000000), "2023-11-14T22:13:20Z");
  EXPECT_EQ(iso8601_utc(253402300799), "9999-12-31T23:59:59Z");
}

}  // namespace
}  // namespace satzpro::pdf
