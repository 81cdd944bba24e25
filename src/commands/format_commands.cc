// Format-phase commands: accepted only before the first text line or text
// command of a pass; afterwards error 001.
#include "commands/commands.h"

namespace satzpro::commands {

namespace {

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

namespace {

// One step of a header or footer block: the block moves from `from` to `to`.
bool move_block(definition_state& state, definition_state from, definition_state to) {
  if (state != from) return false;
  state = to;
  return true;
}

// A setting takes v when v is valid.
bool take(counter<3>& setting, int v, bool valid) {
  if (valid) setting = v;
  return valid;
}

// A "..F" form: what it does with the number v from column 7, false when it
// is refused with `refusal`.
struct layout_form {
  std::string_view prefix;
  error_number refusal;
  bool (*apply)(program_state& s, int v);
};

using enum definition_state;
using enum error_number;

constexpr layout_form layout_forms[] = {
    {"..FFA", command_order,
     [](program_state& s, int) {
       return move_block(s.commands.footer_definition_state, not_begun, open);
     }},
    {"..FFE", command_order,
     [](program_state& s, int) {
       return move_block(s.commands.footer_definition_state, open, closed);
     }},
    {"..FKA", command_order,
     [](program_state& s, int) {
       return move_block(s.commands.header_definition_state, not_begun, open);
     }},
    {"..FKE", command_order,
     [](program_state& s, int) {
       return move_block(s.commands.header_definition_state, open, closed);
     }},
    {"..FTS=", command_parameter,
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.page_width, v, v >= 1 && v <= 255 && v > l.right_margin);
     }},
    {"..FTZ=", command_parameter,
     [](program_state& s, int v) { return take(s.page.current.body_rows, v, v >= 1 && v <= 160); }},
    {"..FLR=", command_parameter,
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.left_margin, v, v >= 1 && v <= 255 && v < l.right_margin && v < l.page_width);
     }},
    {"..FRR=", command_parameter,
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.right_margin, v, v >= 1 && v <= 255 && v > l.left_margin);
     }},
    // The frame character of column 7; a blank is refused.
    {"..FRZ=", command_parameter,
     [](program_state& s, int) {
       const char c = s.input.line_buffer.at(7);
       if (c != ' ') s.page.current.border_char = c;
       return c != ' ';
     }},
};

}  // namespace

void execute_layout(program_state& s) {
  if (!in_format_phase(s)) return;
  for (const layout_form& f : layout_forms) {
    if (!starts_with(s.input.line_buffer, f.prefix)) continue;
    if (!f.apply(s, s.commands.param_col7)) reject(s, f.refusal);
    return;
  }
  // Any other "..F" line is dropped without a message.
}

}  // namespace satzpro::commands
