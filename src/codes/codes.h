// The codes in running heads and text lines: date fields and page-number
// fields, heading references, counter codes.
#pragma once

#include "state/program_state.h"

namespace satzpro::codes {

// "&DATUM-D" / "&DATUM-E" in line_buffer, a running-head line being stored.
void replace_date_fields(program_state& s);
// "&S1" / "&S2" in page_image row `row`, a header or a footer row, from its
// definition row.
void fill_header_fields(program_state& s, int row);
void fill_footer_fields(program_state& s, int row);
// "&IN"d / "&IT"d in page_image row `row`, from its definition row.
void resolve_heading_references(program_state& s, int row, bool header_row);
// Where the "&S" fields and heading references of the header and footer
// rows stand, for the page width and rows of the set-up just made.
void find_running_head_fields(program_state& s);
// The "&S" fields, then the heading references, of header or footer row
// `row` of the page image: from what the set-up of this pass found, or by
// the two scans above.
void fill_running_head_row(program_state& s, int row, bool header_row);
// "&VAR"d / "&RFV"d in line_buffer.
void resolve_counter_codes(program_state& s);

}  // namespace satzpro::codes
