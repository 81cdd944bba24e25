// Page composition: the page image and its output, page set-up and margins,
// text filling, numbered headings, the table of contents.
#pragma once

#include "state/program_state.h"

namespace satzpro::page {

// Page output.
void emit_pending_line(program_state& s);  // pending line -> page image
void print_page(program_state& s);         // page image -> list file
// The numbering of the pages begins: no page printed yet (page_number 0).
// The first text line, the first print and the contents each begin it.
void start_numbering(page_record& p);
// Who asks for a page break or empty lines: a command of the document, or
// a heading (whose page break and spacing follow their own rules).
enum class requested_by { command, heading };
void new_page(program_state& s, requested_by who);     // emit, then print
void blank_lines(program_state& s, requested_by who);  // param_col6 empty lines
void blank_pages(program_state& s);                    // param_col6 page prints

// Set-up.
void set_up_page(program_state& s);
void select_margins(program_state& s);

// Filling.
void fill_text_line(program_state& s);
void copy_verbatim_line(program_state& s);

// Headings and contents.
void start_heading(program_state& s);
void list_index_title(program_state& s);
void list_contents(program_state& s);

}  // namespace satzpro::page
