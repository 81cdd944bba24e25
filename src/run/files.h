// Reading the document and the included file into lines, writing page rows
// to the list file, and the reactions to file failures.
#pragma once

#include <functional>

#include "state/program_state.h"

namespace satzpro::run {

// Next document line into line_buffer, or end_of_document = '9'.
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

// The line position (0-based) of the tab stop after `line_index`: the
// columns 9, 17, ..., 249; from column 249 on the position is returned as
// it is (the tab is ignored).
int next_tab_index(int line_index);

// Writes page_image row `row` (1..160) with the binding margin, a form feed
// before row 1 and CR LF after it.
void write_list_line(program_state& s, int row);
void open_list_file(program_state& s);
// Writes out the buffered rows; a failure shows the list file's screen.
void flush_list(program_state& s);
void close_list_file(program_state& s);

// Shows `text` padded to 79 characters at column 1 of the screen line.
void display_message(program_state& s, std::string_view text);

enum class output_file { list, error_log };
// The file operation that failed, for the line on standard error.
enum class file_operation { open, read, write, close };
// The I/O failure screen of the file after `op` failed with
// last_file_status; ends the process.
[[noreturn]] void show_io_failure(program_state& s, output_file which, file_operation op);
// Reaction to a failed document operation; ends the process.
[[noreturn]] void report_document_failure(program_state& s, file_operation op);

// "S   ddd" from last_file_status.
std::string format_file_status(platform::file_status status);

}  // namespace satzpro::run
