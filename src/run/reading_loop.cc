// The main reading loop: one line at a time from the document or the
// included file, classified in a fixed order and handed on.
#include "run/reading_loop.h"

#include "codes/codes.h"
#include "commands/commands.h"
#include "page/page.h"
#include "run/document_reader.h"

namespace satzpro::run {

namespace {

// Stores line_buffer into a header or footer table unless it is full.
void capture(program_state& s, std::array<line, 16>& table, int& offset, int limit,
             counter<3>& count) {
  if (offset > limit) return;  // dropped without a message
  codes::replace_date_fields(s);
  table[static_cast<std::size_t>(offset / 255)] = s.input.line_buffer;
  offset += 255;
  ++count;
}

}  // namespace

void main_reading_loop(program_state& s) {
  input_record& in = s.input;
  command_record& cmd = s.commands;
  for (;;) {
    if (in.input_source == input_source::document) {
      read_document_line(s);
    } else {
      read_included_line(s);
      if (in.abandon_line) continue;
    }
    if (in.end_of_document == document_end::reached) {
      if (!s.page.pending_line.blank()) {
        page::emit_pending_line(s);
        if (!s.page.page_just_filled) page::print_page(s);
      }
      return;
    }
    const line& l = in.line_buffer;
    // The rest of a physical line cut in fill mode is text, whatever it
    // begins with.
    const bool command = l.at(1) == '.' && l.at(2) == '.' && !in.continuation;
    if (command) {
      if (commands::executor e = commands::find_early_plain(l)) {
        e(s);
        continue;
      }
      commands::parse_command_numbers(s);
      if (commands::executor e = commands::find_early_numbered(l)) {
        e(s);
        continue;
      }
    }
    if (cmd.header_definition_state == definition_state::open) {
      capture(s, cmd.header_lines, cmd.header_fill_offset, cmd.header_offset_limit,
              s.page.current.header_line_count);
      continue;
    }
    if (cmd.footer_definition_state == definition_state::open) {
      capture(s, cmd.footer_lines, cmd.footer_fill_offset, cmd.footer_offset_limit,
              s.page.current.footer_line_count);
      continue;
    }
    if (s.run.phase == phase_kind::format) {
      page::set_up_page(s);
      page::select_margins(s);
      s.run.phase = phase_kind::text;
    }
    if (command) {
      if (commands::executor e = commands::find_late(l)) {
        e(s);
        continue;
      }
    }
    // Only a line that the reader saw an ampersand on can hold a counter code.
    if ((in.line_notes & 1U) != 0) codes::resolve_counter_codes(s);
    if (!s.page.numbering_started) page::start_numbering(s.page);
    if (s.run.text_mode == text_mode::filled)
      page::fill_text_line(s);
    else
      page::copy_verbatim_line(s);
  }
}

}  // namespace satzpro::run
