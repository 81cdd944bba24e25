// Keyword index, justification, date and page-number fields.
#pragma once

#include "state/program_state.h"

namespace satzpro::index {

void justify_line(program_state& s);

void replace_date_fields(program_state& s);          // on line_buffer
void fill_header_fields(program_state& s, int row);  // page_image row
void fill_footer_fields(program_state& s, int row);

void register_keyword(program_state& s);         // keyword_entry
void collect_marked_keywords(program_state& s);  // line_buffer
void sort_index(program_state& s);
void list_index(program_state& s);
void print_index_entry(program_state& s, int entry);  // 1-based

}  // namespace satzpro::index
