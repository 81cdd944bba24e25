// The outline file (--outline): a JSON description of what the run printed
// where, for satzpro-pdf's bookmarks, page labels and links. It is opened
// just before the list file, under the same checks (and refused as the same
// file as the list file or the error log), and written when the list file
// is complete.
#pragma once

#include <string>

#include "state/program_state.h"

namespace satzpro::output {

// Opens the outline file when one was asked for; a failure shows its I/O
// failure screen.
void open_outline_file(program_state& s);

// Writes the description of the whole run and closes the file.
void write_outline_file(program_state& s);

// The description as the file holds it.
std::string outline_json(const outline_record& outline, bool utf8_list);

}  // namespace satzpro::output
