// The page image and its output: emitting the pending line, printing the
// page with its header and footer fields, page breaks, empty lines and
// empty pages.
#include <cstring>

#include "bytes/byte_copy.h"
#include "codes/codes.h"
#include "output/list_writer.h"
#include "page/emit_justified.h"
#include "page/justify.h"
#include "page/page.h"

namespace satzpro::page {

namespace {

void clear_body_row(page_record& p, int row) {
  line& r = p.page_image[static_cast<std::size_t>(row - 1)];
  blank_fixed_in_place<line_width>(r.data());
  if (p.border_in_use != ' ') {
    r.at(1) = p.border_in_use;
    r.at(p.width_in_use) = p.border_in_use;
  }
}

// After a line went into the page image: the next body row (the page printed
// when it is full) and an empty pending line.
void next_body_row(program_state& s) {
  page_record& p = s.page;
  p.page_just_filled = false;
  ++p.page_line;
  if (p.page_line > p.last_body_line) {
    print_page(s);
    p.page_just_filled = true;
  }
  p.current_column = p.text_left;
  blank_fixed_in_place<line_width>(p.pending_line.data());
}

}  // namespace

void emit_pending_line(program_state& s) {
  page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  const int row = p.page_line;
  if (right >= left && row >= 1 && row <= 160) {
    copy_bytes(p.page_image[static_cast<std::size_t>(row - 1)].data() + (left - 1),
               p.pending_line.data() + (left - 1), static_cast<std::size_t>(right - left + 1));
  }
  next_body_row(s);
}

void emit_justified_line(program_state& s) {
  page_record& p = s.page;
  const int row = p.page_line;
  if (row >= 1 && row <= 160 &&
      justify_into_row(s, p.page_image[static_cast<std::size_t>(row - 1)].data())) {
    next_body_row(s);
    return;
  }
  justify_line(s);
  emit_pending_line(s);
}

void start_numbering(page_record& p) {
  p.numbering_started = true;
  p.page_number = 0;
}

void print_page(program_state& s) {
  page_record& p = s.page;
  if (!p.numbering_started) {
    start_numbering(p);
    // Before the first text line: an empty body only starts the numbering;
    // a body holding lines is printed as page 1.
    if (p.page_line <= p.first_body_line) return;
  }
  ++p.page_number;
  if (s.input.end_of_document == document_end::reached)
    p.next_page_number = 0;
  else
    ++p.next_page_number;
  const int first = p.first_body_line, last = p.last_body_line, rows = p.lines_per_page;
  for (int n = 1; n <= rows; ++n) {
    p.page_line = n;
    if (n < first || n > last) codes::fill_running_head_row(s, n, n < first);
    output::write_list_line(s, n);
    if (n >= first && n <= last) clear_body_row(p, n);
  }
  if (s.outline.wanted) {
    s.outline.copy(s.run.pass_number);
    s.outline.pages.push_back({s.run.pass_number, p.page_number, s.outline.kind});
  }
  p.page_line = first;
  p.page_just_filled = false;
}

void new_page(program_state& s, requested_by who) {
  page_record& p = s.page;
  if (!p.pending_line.blank()) emit_pending_line(s);
  if (p.page_just_filled) return;
  if (s.run.text_mode == text_mode::verbatim) {
    print_page(s);
    return;
  }
  // A heading on an empty body of a numbered page needs no new page.
  if (who == requested_by::heading && p.page_line == p.first_body_line && p.numbering_started)
    return;
  print_page(s);
}

void blank_lines(program_state& s, requested_by who) {
  page_record& p = s.page;
  if (!p.pending_line.blank()) emit_pending_line(s);
  const int n = s.commands.param_col6;
  for (int i = 0; i < n; ++i) {
    // An empty line of "..EZ=" in filled text is never placed on the first
    // body row.
    if (who == requested_by::command && s.run.text_mode == text_mode::filled &&
        p.page_line == p.first_body_line)
      continue;
    p.pending_line.clear();
    emit_pending_line(s);
  }
}

void blank_pages(program_state& s) {
  const int n = s.commands.param_col6;
  for (int i = 0; i < n; ++i) print_page(s);
}

}  // namespace satzpro::page
