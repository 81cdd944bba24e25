// Heading references in running heads and counter codes in text lines.
#pragma once

#include "state/program_state.h"

namespace satzpro::references {

// "&IN"d / "&IT"d in page_image row `row`, from its definition row.
void resolve_heading_references(program_state& s, int row, bool header_row);
// "&VAR"d / "&RFV"d in line_buffer.
void resolve_counter_codes(program_state& s);

}  // namespace satzpro::references
