// The names of the run's files as the system sees them, for messages on
// standard error.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satzpro::output {

// The name of `file` as the system gets it: for the document, the list
// file and the error log the bytes each position of the name came from
// (the characters the dialog wrote, such as an extension, in UTF-8), or
// "<stdin>", "<stdout>", "<stderr>" for a standard stream; for the
// included file, the name of the last "..ED=" up to its first blank: the
// bytes of a UTF-8 document, or the UTF-8 form of code-page text.
std::string system_name(const program_state& s, platform::file_id file);

// Where the document, the list file or the error log is.
file_place place_of(const program_state& s, platform::file_id file);

// Opens the document, the list file or the error log where it is: its name
// or its standard stream.
platform::file_status open_file(program_state& s, platform::file_id file, platform::direction dir);

// The system's name of `file` for a line on standard error (control bytes
// shown as "?").
std::string message_name(const program_state& s, platform::file_id file);

// The system's name of the file the current line came from: the document,
// or the included file (also for the last line of one that has ended).
std::string line_source_name(const program_state& s);

// A system's name for standard error: every byte below 0x20 and 0x7F
// shown as "?".
std::string shown_name(std::string name);

// The system's bytes of a name field given on the command line or typed.
std::string system_name(const file_name& name);

}  // namespace satzpro::output
