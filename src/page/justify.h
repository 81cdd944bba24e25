// Justification of a full pending line: in place, or straight into its
// page-image row.
#pragma once

#include "state/program_state.h"

namespace satzpro::page {

// Widens the gaps of the pending line so that its last character lands in
// text_right (justification on, a gap between text_left and the last
// character); otherwise leaves it as it is.
void justify_line(program_state& s);

// Writes the pending line, justified, into columns text_left..text_right of
// `row` (a page-image row), exactly as justify_line followed by the copy of
// those columns would leave them; the pending line itself is not changed.
// Takes the usual case only: justification on, text_right <= 223, a
// character in column text_left and at least one gap. Returns false, having
// changed nothing, for any other line.
bool justify_into_row(program_state& s, char* row);

}  // namespace satzpro::page
