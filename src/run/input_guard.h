// What keeps the inputs of a run whole: a document that can be read only
// once is not asked for a second copy.
#pragma once

#include "state/program_state.h"

namespace satzpro::run {

// The end of a run whose document is not a regular file and that asks for
// another copy: a fatal line on the screen and on standard error, the
// closing line, exit 1. The pages of the first copy stay in the list file.
[[noreturn]] void end_without_second_reading(program_state& s);

}  // namespace satzpro::run
