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

namespace {

// The header and footer blocks: each of their lines moves its block from
// one state to the next; out of order it is refused with error 001.
struct block_step {
  std::string_view prefix;
  definition_state command_pass::*state;
  definition_state from, to;
};

using enum definition_state;

constexpr block_step block_steps[] = {
    {"..FFA", &command_pass::footer_definition_state, not_begun, open},
    {"..FFE", &command_pass::footer_definition_state, open, closed},
    {"..FKA", &command_pass::header_definition_state, not_begun, open},
    {"..FKE", &command_pass::header_definition_state, open, closed},
};

// A setting takes v when v is valid.
bool take(counter<3>& setting, int v, bool valid) {
  if (valid) setting = v;
  return valid;
}

// The layout settings: what each does with the number v from column 7,
// false when it is refused (error 002).
struct setting_form {
  std::string_view prefix;
  bool (*apply)(program_state& s, int v);
};

constexpr setting_form setting_forms[] = {
    {"..FTS=",
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.page_width, v, v >= 1 && v <= 255 && v > l.right_margin);
     }},
    {"..FTZ=",
     [](program_state& s, int v) { return take(s.page.current.body_rows, v, v >= 1 && v <= 160); }},
    {"..FLR=",
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.left_margin, v, v >= 1 && v <= 255 && v < l.right_margin && v < l.page_width);
     }},
    {"..FRR=",
     [](program_state& s, int v) {
       layout_settings& l = s.page.current;
       return take(l.right_margin, v, v >= 1 && v <= 255 && v > l.left_margin);
     }},
    // The frame character of column 7; a blank is refused.
    {"..FRZ=",
     [](program_state& s, int) {
       const char c = s.input.line_buffer.at(7);
       if (c != ' ') s.page.current.border_char = c;
       return c != ' ';
     }},
};

}  // namespace

void execute_layout(program_state& s) {
  if (!in_format_phase(s)) return;
  const line& l = s.input.line_buffer;
  for (const block_step& b : block_steps) {
    if (!starts_with(l, b.prefix)) continue;
    definition_state& state = s.commands.*b.state;
    if (state == b.from)
      state = b.to;
    else
      reject(s, error_number::command_order);
    return;
  }
  for (const setting_form& f : setting_forms) {
    if (!starts_with(l, f.prefix)) continue;
    if (!f.apply(s, s.commands.param_col7)) reject(s, error_number::command_parameter);
    return;
  }
  // Any other "..F" line is dropped without a message.
}

}  // namespace satzpro::commands
