// Text-phase commands. The reading loop has ended the format phase before
// they arrive.
#include "commands/commands.h"
#include "index/index.h"
#include "page/page.h"

namespace satzpro::commands {

void execute_blank_pages(program_state& s) {
  const int v = s.commands.param_col6;
  if (v >= 1 && v <= 99) {
    // The new page comes first, so the blank pages follow the text set so far; a count outside 1
    // to 99 causes neither.
    page::new_page(s, page::requested_by::command);
    page::blank_pages(s);
  } else {
    reject(s, error_number::command_parameter);
  }
}

void execute_empty_lines(program_state& s) {
  if (s.commands.param_col6 >= 1)
    page::blank_lines(s, page::requested_by::command);
  else
    reject(s, error_number::command_parameter);
}

void execute_heading(program_state& s) {
  if (s.run.text_mode != text_mode::filled) {
    reject(s, error_number::command_order);
    return;
  }
  const char d = s.input.line_buffer.at(4);
  if (d < '0' || d > '9') {
    reject(s, error_number::command_parameter);
    return;
  }
  const int level = d - '0';
  const int break_level = s.page.current.page_break_level;
  // With a break level of 1, headings of level 0 and 1 start a new page, while level 2 gets blank
  // lines unless it already stands on the first body line. A break level of 999 sends every level
  // from 0 to 9 into this branch, and then neither a page nor blank lines precede the heading.
  if (level <= break_level) {
    if (break_level != 999) page::new_page(s, page::requested_by::heading);
  } else if (s.page.page_line != s.page.first_body_line) {
    // blank_lines has no count argument, so the count is put where "..EZ=" would leave it. This
    // overwrites the number parsed from the heading line.
    s.commands.param_col6 = 2;
    page::blank_lines(s, page::requested_by::heading);
  }
  page::start_heading(s);
}

void execute_new_page(program_state& s) {
  page::new_page(s, page::requested_by::command);
}

void execute_new_line(program_state& s) {
  if (!s.page.pending_line.blank()) page::emit_pending_line(s);
}

void execute_remaining_rows(program_state& s) {
  const int v = s.commands.param_col6;
  if (v == 0) {
    reject(s, error_number::command_parameter);
    return;
  }
  const counter<3> left = static_cast<int>(s.page.last_body_line) - s.page.page_line;
  // An exact fit stays on the page: with last_body_line 60 and page_line 50, 10 rows are left, so
  // "..RZ=10" does nothing and "..RZ=11" starts a new page.
  if (v > left) page::new_page(s, page::requested_by::command);
}

void execute_keyword_entry(program_state& s) {
  const line& l = s.input.line_buffer;
  bool blank = true;
  for (int c = 7; c <= line_width && blank; ++c) blank = l.at(c) == ' ';
  if (blank) {
    reject(s, error_number::command_parameter);
    return;
  }
  // The entry is columns 7 to 46, although the blank test above runs to the end of the line. It
  // must be stored before register_keyword, which is given only the program state.
  s.index.keyword_entry.assign(std::string_view(l.data() + 6, 40));
  index::register_keyword(s);
}

void execute_filled_text(program_state& s) {
  if (s.run.text_mode != text_mode::verbatim) {
    reject(s, error_number::command_order);
    return;
  }
  s.run.text_mode = text_mode::filled;
  page::select_margins(s);
}

void execute_verbatim_text(program_state& s) {
  if (s.run.text_mode != text_mode::filled) {
    reject(s, error_number::command_order);
    return;
  }
  // The collected line is emitted while the filled mode and its margins still apply; only then
  // does the mode change, and select_margins runs last so that it finds the new mode.
  if (!s.page.pending_line.blank()) page::emit_pending_line(s);
  s.run.text_mode = text_mode::verbatim;
  page::select_margins(s);
}

}  // namespace satzpro::commands
