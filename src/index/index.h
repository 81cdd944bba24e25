// The keyword index: keywords collected during a pass, listed at its end.
#pragma once

#include <array>

#include "state/program_state.h"

namespace satzpro::index {

void register_keyword(program_state& s);         // keyword_entry
void collect_marked_keywords(program_state& s);  // line_buffer
void sort_index(program_state& s);
void list_index(program_state& s);
void print_index_entry(program_state& s, int entry);  // entry 1..index_used
// The reference to page `slot` (0..ref_count - 1) of an entry as it is
// listed: the page number in four columns, zero-suppressed.
std::array<char, 4> page_reference(const index_pages& pages, int slot);

}  // namespace satzpro::index
