// The keyword index: keywords collected during a pass, listed at its end.
#pragma once

#include "state/program_state.h"

namespace satzpro::index {

void register_keyword(program_state& s);         // keyword_entry
void collect_marked_keywords(program_state& s);  // line_buffer
void sort_index(program_state& s);
void list_index(program_state& s);
void print_index_entry(program_state& s, int entry);  // entry 1..index_used

}  // namespace satzpro::index
