// What keeps the inputs of a run whole: the list file and the error log are
// checked against every file the document includes before either is opened,
// and a document that can be read only once is not asked for a second copy.
#pragma once

#include "state/program_state.h"

namespace satzpro::run {

// Reads the document, open for the existence test, for its include commands;
// when the list file or the error log names the same file as one of them,
// the run ends before anything is created, with that output's I/O failure
// screen (status 9 083) and a line on standard error.
void check_outputs_against_includes(program_state& s);

// The end of a run whose document is not a regular file and that asks for
// another copy: a fatal line on the screen and on standard error, the
// closing line, exit 1. The pages of the first copy stay in the list file.
[[noreturn]] void end_without_second_reading(program_state& s);

}  // namespace satzpro::run
