// The list file: page rows through the list buffer to the file layer.
#pragma once

#include "state/program_state.h"

namespace satzpro::output {

// Writes page_image row `row` (1..160) with the binding margin, a form feed
// before row 1 and CR LF after it.
void write_list_line(program_state& s, int row);
void open_list_file(program_state& s);
// Writes out the buffered rows; a failure shows the list file's screen.
void flush_list(program_state& s);
void close_list_file(program_state& s);

}  // namespace satzpro::output
