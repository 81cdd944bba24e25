// The lines on standard error: the filling of a text, the program's name
// before a named line, and the option arguments out of their choices.
#include "face/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "face/command_face.h"

namespace satzpro::face {
namespace {

// Covers both forms through line, which returns the string, so nothing needs capturing. The bare
// rows show that the program argument leaves no trace in the result unless it is also passed as a
// filling.
TEST(messages, a_named_line_begins_with_the_program_and_a_bare_line_stands_as_it_is) {
  EXPECT_EQ(line(satzpro, message::quiet_needs_document), "satzpro: --quiet needs a document name");
  EXPECT_EQ(line(satzpro_pdf, message::missing_list), "satzpro-pdf: missing list file");
  EXPECT_EQ(line(satzpro, message::replaced_character, {"A.DOC", "7"}),
            "A.DOC:7: warning: character not in code page 437 replaced by '?'");
  EXPECT_EQ(line(satzpro_pdf, message::try_help, {satzpro_pdf}),
            "Try 'satzpro-pdf --help' for more information.");
}

TEST(messages, the_arguments_fill_the_places_in_order_and_are_not_read_again) {
  // Were filled text scanned again, the "{}" in the first argument would swallow the second one.
  EXPECT_EQ(text(message::is_the_same_file, {"{}", "B{}"}), "{}: is the same file as B{}");
  EXPECT_EQ(text(message::file_status, {"9"}), "file status 9 ");  // a missing one is empty
  EXPECT_EQ(text(message::the_error_log, {"x"}), "error log");     // one too many is left out
}

// Runs encoding_argument over accepted and refused spellings and compares the whole error output.
// "utf" is too short and "utf-8x" too long for a match, and "auto" is refused and unlisted where
// automatic is false.
TEST(messages, an_argument_out_of_its_choices_lists_the_valid_ones) {
  const struct {
    bool automatic;
    const char* text;
    bool valid;
    encoding_choice value;
    std::string error;
  } cases[] = {
      {false, "UTF8", true, encoding_choice::utf8, ""},
      {false, "Cp437", true, encoding_choice::cp437, ""},
      {true, "auto", true, encoding_choice::automatic, ""},
      {false, "auto", false, encoding_choice::cp437,
       "satzpro: invalid argument 'auto' for '--encoding'\nValid arguments are:\n"
       "  - 'cp437'\n  - 'utf-8', 'utf8'\n"},
      {true, "utf", false, encoding_choice::cp437,
       "satzpro: invalid argument 'utf' for '--encoding'\nValid arguments are:\n"
       "  - 'auto'\n  - 'cp437'\n  - 'utf-8', 'utf8'\n"},
      {false, "utf-8x", false, encoding_choice::cp437,
       "satzpro: invalid argument 'utf-8x' for '--encoding'\nValid arguments are:\n"
       "  - 'cp437'\n  - 'utf-8', 'utf8'\n"},
  };
  for (const auto& c : cases) {
    // The refused cases expect this same cp437 back, which shows that a failure leaves the output
    // argument alone.
    encoding_choice value = encoding_choice::cp437;
    // Capturing starts before the call and ends when the text is fetched, once in each round, so
    // no case sees another's lines.
    testing::internal::CaptureStderr();
    const bool valid = encoding_argument(satzpro, c.text, "encoding", c.automatic, value);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error) << c.text;
    EXPECT_EQ(valid, c.valid) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace satzpro::face
