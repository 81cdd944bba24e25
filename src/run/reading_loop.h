#pragma once

#include "state/program_state.h"

namespace satzpro::run {

// One pass over the document; returns after its end was read and the last
// pending line was emitted and its page printed.
void main_reading_loop(program_state& s);

}  // namespace satzpro::run
