// The command line of the program: GNU-style options, recognised anywhere
// among the arguments until "--", and the file names between them.
#pragma once

#include <string>
#include <vector>

#include "dialog/command_names.h"
#include "face/command_face.h"
#include "state/run_options.h"

namespace satzpro::cli {

using face::command_action;

struct command_line {
  command_action action = command_action::run;
  run_options options;
  // The arguments that are not options, in order, byte for byte.
  std::vector<std::string> operands;
  // Their reading as the names of the run's files.
  dialog::command_names names;
};

// Reads the arguments left to right; the first "-h"/"--help" or
// "-V"/"--version" ends the reading at once. Then the names: more than
// three, or one longer than the 65 positions of a name field, are a usage
// error. A usage error has already been reported on standard error (the
// message, for a wrong option or too many names followed by the hint to
// "--help") when the action says so.
command_line parse_command_line(int argc, char** argv);

// The text of "--help".
extern const char* const help_text;

}  // namespace satzpro::cli
