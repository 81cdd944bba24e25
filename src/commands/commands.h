// Command recognition and execution. Each executor works on line_buffer and
// the parameters, validates, and either takes effect or logs 001/002 and
// changes nothing else.
#pragma once

#include <string_view>

#include "state/program_state.h"
#include "state/texts.h"

namespace satzpro::commands {

// Reads param_col6 and param_col7 from columns 6 and 7 of line_buffer.
void parse_command_numbers(program_state& s);

using executor = void (*)(program_state&);

struct command_form {
  std::string_view prefix;  // the recognised leading columns
  executor execute;
};

// Step tables of the reading loop, in recognition order.
// Taken before the parameters are read: comment, include, justification.
executor find_early_plain(const line& l);
// Taken after the parameters are read: "..SI=", format commands.
executor find_early_numbered(const line& l);
// Text-phase commands.
executor find_late(const line& l);

// Executors (also called directly by tests).
void execute_comment(program_state& s);
void execute_include(program_state& s);
void execute_justification(program_state& s);
void execute_heading_page_level(program_state& s);
void execute_copies(program_state& s);
void execute_binding_margin(program_state& s);
void execute_layout(program_state& s);  // every "..F" line
void execute_contents(program_state& s);
void execute_index(program_state& s);
void execute_keyword_marker(program_state& s);
void execute_blank_pages(program_state& s);
void execute_empty_lines(program_state& s);
void execute_heading(program_state& s);
void execute_new_page(program_state& s);
void execute_new_line(program_state& s);
void execute_remaining_rows(program_state& s);
void execute_keyword_entry(program_state& s);
void execute_filled_text(program_state& s);
void execute_verbatim_text(program_state& s);

// Whether the current line of `in` is an include command that names a file
// (columns 6-255 not all blank); `name` then gets columns 6-70, each with
// the bytes the document gave it when it was read as UTF-8. A document line
// for which this holds makes the reading loop open that file.
bool names_included_file(const input_record& in, file_name& name);

// Logs error command_order or command_parameter.
void reject(program_state& s, error_number n);

}  // namespace satzpro::commands
