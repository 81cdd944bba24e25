// Page geometry, frame and running-head rows at the end of the format
// phase; the text columns for the current mode.
#include "codes/codes.h"
#include "page/page.h"

namespace satzpro::page {

// Rows are counted from 1 while page_image is indexed from 0, hence the n - 1 below. The border
// and width are copied out of the settings because clear_body_row later redraws the frame from
// these copies.
void set_up_page(program_state& s) {
  page_record& p = s.page;
  layout_settings& set = p.current;
  p.border_in_use = set.border_char;
  p.width_in_use = set.page_width;
  const int header = set.header_line_count, footer = set.footer_line_count;
  int body = set.body_rows;
  // The page image has 160 rows: a longer page gets a shorter body.
  if (header + body + footer > 160) body = 160 - header - footer;
  // With 6 header, 150 body and 8 footer rows the sum is 164, so the body shrinks to 146: body
  // rows 7 to 152, 160 rows in the page.
  p.first_body_line = header + 1;
  p.last_body_line = header + body;
  p.lines_per_page = header + body + footer;
  // This frames the body for the first page; afterwards print_page has clear_body_row renew each
  // body row once it is written.
  if (p.border_in_use != ' ') {
    for (int n = p.first_body_line; n <= p.last_body_line; ++n) {
      line& r = p.page_image[static_cast<std::size_t>(n - 1)];
      r.at(1) = p.border_in_use;
      r.at(p.width_in_use) = p.border_in_use;
    }
  }
  for (int i = 0; i < header; ++i)
    p.page_image[static_cast<std::size_t>(i)] =
        s.commands.header_lines[static_cast<std::size_t>(i)];
  // last_body_line counts from 1, so used as an index from 0 it already names the row after the
  // body.
  for (int i = 0; i < footer; ++i)
    p.page_image[static_cast<std::size_t>(p.last_body_line + i)] =
        s.commands.footer_lines[static_cast<std::size_t>(i)];
  codes::find_running_head_fields(s);
  p.page_line = p.first_body_line;
}

void select_margins(program_state& s) {
  page_record& p = s.page;
  layout_settings& set = p.current;
  if (s.run.text_mode == text_mode::verbatim) {
    set.verbatim_right_plain = set.page_width;
    set.verbatim_right_framed = static_cast<int>(set.page_width) - 1;
  } else {
    // A left_margin of 1 or a right_margin of 999 leaves the fill columns as they stand; another
    // value replaces both the plain and the framed one.
    if (set.left_margin != 1) {
      set.fill_left_plain = set.left_margin;
      set.fill_left_framed = set.left_margin;
    }
    if (set.right_margin != 999) {
      set.fill_right_plain = set.right_margin;
      set.fill_right_framed = set.right_margin;
    }
  }
  const bool framed = set.border_char != ' ';
  if (s.run.text_mode == text_mode::verbatim) {
    p.text_left = framed ? set.verbatim_left_framed : set.verbatim_left_plain;
    p.text_right = framed ? set.verbatim_right_framed : set.verbatim_right_plain;
  } else {
    p.text_left = framed ? set.fill_left_framed : set.fill_left_plain;
    p.text_right = framed ? set.fill_right_framed : set.fill_right_plain;
  }
  // Filling restarts at the new left column, so the two must change together.
  p.current_column = p.text_left;
  p.index_page_column = static_cast<int>(p.text_left) + 41;
}

}  // namespace satzpro::page
