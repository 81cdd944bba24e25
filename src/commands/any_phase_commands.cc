// Commands accepted in every phase: include, justification, heading page
// level; and the shared rejection.
#include "commands/commands.h"
#include "output/error_log.h"

namespace satzpro::commands {

void reject(program_state& s, error_number n) {
  output::log_error(s, n);
}

static bool columns_blank(const line& l, int from) {
  for (int c = from; c <= line_width; ++c)
    if (l.at(c) != ' ') return false;
  return true;
}

// Returns false for a blank name or any other command and leaves `name` as it was. Otherwise the
// name is columns 6 to 70, right after the five columns of "..ED=".
bool names_included_file(const input_record& in, file_name& name) {
  const line& l = in.line_buffer;
  if (find_early_plain(l) != execute_include || columns_blank(l, 6)) return false;
  name.assign(std::string_view(l.data() + 5, 65));
  // Must follow the assign, which fills the whole name: only positions with kept bytes are then
  // overwritten.
  if (in.name_bytes_kept)
    for (int i = 0; i < file_name::size(); ++i)
      if (in.name_bytes[static_cast<std::size_t>(i)].size > 0)
        name.put(i, in.name_bytes[static_cast<std::size_t>(i)]);
  return true;
}

void execute_include(program_state& s) {
  const line& l = s.input.line_buffer;
  const bool inside_included =
      s.input.input_source == input_source::included || s.input.line_from_included;
  // The test of `inside_included` comes first, so a nested include never overwrites
  // `included_name`.
  if (!inside_included && names_included_file(s.input, s.input.included_name)) {
    s.input.input_source = input_source::included;
  } else if (columns_blank(l, 6)) {
    // A blank name gets this error even inside an included file; a nested include that names a
    // file falls to command_order below.
    reject(s, error_number::command_parameter);
  } else {
    reject(s, error_number::command_order);
  }
}

// Column 7 is the first after "..RRA="; any other letter leaves the switch unchanged.
void execute_justification(program_state& s) {
  const char c = s.input.line_buffer.at(7);
  if (c == 'J' || c == 'N')
    s.commands.justify_switch = c == 'J' ? justification::on : justification::off;
  else
    reject(s, error_number::command_parameter);
}

// One digit directly after "..SI=" counts: "..SI=3" sets level 3, and later columns are not looked
// at.
void execute_heading_page_level(program_state& s) {
  const char c = s.input.line_buffer.at(6);
  if (c >= '0' && c <= '9')
    s.page.current.page_break_level = c - '0';
  else
    reject(s, error_number::command_parameter);
}

}  // namespace satzpro::commands
