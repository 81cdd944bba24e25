#include "run/input_guard.h"

#include <string>

#include "run/fatal_lines.h"
#include "run/file_names.h"
#include "run/files.h"
#include "run/run_frame.h"

namespace satzpro::run {

using platform::file_id;

namespace {

// The causes these ends give, on the screen and on standard error.
std::string second_reading(const std::string& document) {
  return document + ": not a regular file; \"..AK=\" needs a second reading";
}

}  // namespace

void end_without_second_reading(program_state& s) {
  const file_name& name = s.run.document_name;
  s.run.screen_column = 1;
  ++s.run.screen_line;
  display_message(s, "satzpro: " + second_reading(std::string(name.view().substr(
                                       0, static_cast<std::size_t>(name_length(name))))));
  ++s.run.screen_line;
  s.run.return_code = 1;
  note_fatal_end(s, second_reading(system_name(s, file_id::document)));
  show_closing(s);
}

}  // namespace satzpro::run
