// Reading the document and the included file into lines.
#pragma once

#include <functional>

#include "state/program_state.h"

namespace satzpro::run {

// Next document line into line_buffer, or the end of the document noted in
// end_of_document.
void read_document_line(program_state& s);
// Next line of the included file (opened on first use); at its end the
// file is closed and input_source goes back to the document. A failure logs
// 003 and sets input.abandon_line.
void read_included_line(program_state& s);
// Reads the open document from its start to its end, cut into lines as
// read_document_line cuts them, and calls `found` with the name of every
// include command among them, in order. A read failure is a document
// failure. The line fields of the reader are left as they were.
void read_included_names(program_state& s, const std::function<void(const file_name&)>& found);

// The scans read_included_names passes plain lines with: the fastest this
// machine runs (32-byte pieces with AVX2), or the 16-byte pieces every
// machine with SSE2 runs. Both find the same lines; the tests try each.
enum class read_ahead_scans { fastest, narrow };
void choose_read_ahead_scans(read_ahead_scans scans);

// The line position of the tab stop after position `line_index`: the
// columns 9, 17, ..., 249; from column 249 on the position is returned as
// it is (the tab is ignored).
int next_tab_index(int line_index);

}  // namespace satzpro::run
