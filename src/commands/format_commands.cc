// Format-phase commands: accepted only before the first text line or text
// command of a pass; afterwards error 001.
#include "commands/commands.h"

namespace satzpro::commands {

namespace {

// Logs the order error itself, so a caller that gets false only has to return; a second reject
// would log the line twice.
bool in_format_phase(program_state& s) {
  if (s.run.phase == phase_kind::format) return true;
  reject(s, error_number::command_order);
  return false;
}

bool starts_with(const line& l, std::string_view prefix) {
  return std::string_view(l.data(), prefix.size()) == prefix;
}

}  // namespace

void execute_copies(program_state& s) {
  if (!in_format_phase(s)) return;
  const int v = s.commands.param_col6;
  // The parser delivers 0 to 999, so both bounds matter: "..AK=" arrives as 0 and "..AK=100" as
  // 100, and both are refused with the old count kept.
  if (v >= 1 && v <= 99)
    s.run.copies = v;
  else
    reject(s, error_number::command_parameter);
}

void execute_binding_margin(program_state& s) {
  if (!in_format_phase(s)) return;
  const int v = s.commands.param_col6;
  if (v >= 1 && v <= 99)
    s.input.binding_margin = v;
  else
    reject(s, error_number::command_parameter);
}

void execute_contents(program_state& s) {
  if (!in_format_phase(s)) return;
  s.commands.contents_wanted = wanted::yes;
  // The title is columns 7 to 71, behind the six columns of "..IVA=". It is not checked, so a
  // blank title is accepted and still switches the contents on.
  s.commands.contents_title.assign(std::string_view(s.input.line_buffer.data() + 6, 65));
}

void execute_index(program_state& s) {
  if (!in_format_phase(s)) return;
  s.commands.index_wanted = wanted::yes;
  s.commands.index_title.assign(std::string_view(s.input.line_buffer.data() + 6, 65));
}

void execute_keyword_marker(program_state& s) {
  if (!in_format_phase(s)) return;
  const char c = s.input.line_buffer.at(7);
  if (c == ' ')
    reject(s, error_number::command_parameter);
  else
    s.commands.keyword_marker = c;
}

void execute_layout(program_state& s) {
  if (!in_format_phase(s)) return;
  const line& l = s.input.line_buffer;
  command_record& c = s.commands;
  layout_settings& set = s.page.current;
  const int v = c.param_col7;
  // Each block moves only from not_begun to open to closed. A second begin, or an end without a
  // begin, is an order error and leaves the state alone; header and footer have separate states
  // and do not affect each other.
  auto block = [&](definition_state& state, definition_state from, definition_state to) {
    if (state == from)
      state = to;
    else
      reject(s, error_number::command_order);
  };
  if (starts_with(l, "..FFA")) {
    block(c.footer_definition_state, definition_state::not_begun, definition_state::open);
  } else if (starts_with(l, "..FFE")) {
    block(c.footer_definition_state, definition_state::open, definition_state::closed);
  } else if (starts_with(l, "..FKA")) {
    block(c.header_definition_state, definition_state::not_begun, definition_state::open);
  } else if (starts_with(l, "..FKE")) {
    block(c.header_definition_state, definition_state::open, definition_state::closed);
  } else if (starts_with(l, "..FTS=")) {
    // Widths and margins are checked against the settings in force at this moment, so the order of
    // the commands counts. With right_margin 70, "..FTS=60" is refused until "..FRR=" has brought
    // the margin below 60.
    if (v >= 1 && v <= 255 && v > set.right_margin)
      set.page_width = v;
    else
      reject(s, error_number::command_parameter);
  } else if (starts_with(l, "..FTZ=")) {
    if (v >= 1 && v <= 160)
      set.body_rows = v;
    else
      reject(s, error_number::command_parameter);
  } else if (starts_with(l, "..FLR=")) {
    // The left margin must stay strictly below both the right margin and the page width. To move
    // it from 10 to 75 while right_margin is 70, the right margin has to be raised first.
    if (v >= 1 && v <= 255 && v < set.right_margin && v < set.page_width)
      set.left_margin = v;
    else
      reject(s, error_number::command_parameter);
  } else if (starts_with(l, "..FRR=")) {
    if (v >= 1 && v <= 255 && v > set.left_margin)
      set.right_margin = v;
    else
      reject(s, error_number::command_parameter);
  } else if (starts_with(l, "..FRZ=")) {
    if (l.at(7) != ' ')
      set.border_char = l.at(7);
    else
      reject(s, error_number::command_parameter);
  }
  // Any other "..F" line is dropped without a message.
}

}  // namespace satzpro::commands
