// What every output of the run goes through once it is open and before a
// byte of it changes: the open file itself is compared with the files the
// run reads, so that a name changed between a check and the open cannot
// make the run cut an input.
#pragma once

#include <string>

#include "output/failure_screens.h"
#include "state/program_state.h"

namespace satzpro::output {

// Notes the file `id`, or the file `name` leads to, as an input of the run
// (s.io.inputs) that refusals call `name`, unless it is noted already or
// has no identity to compare (it does not exist, or it is a terminal or
// /dev/null).
void note_input(program_state& s, const platform::file_identity& id, const std::string& name);
void note_input(program_state& s, const std::string& name);

// When the open output `which` is one of the run's inputs, the run ends
// with its open failure screen (status 9 083) and "NAME: is the same file
// as INPUT" on standard error, nothing of it changed; returns otherwise.
void check_output(program_state& s, output_file which);

// The open output, checked, begins: a regular file is cut to nothing. A
// refusal of the platform (the output is the document, the included file
// being read, or for the error log the list file) or a failure ends the
// run with the output's open failure screen.
void begin_output(program_state& s, output_file which);

}  // namespace satzpro::output
