// The page-number fields and heading references of the running heads,
// found once by the page set-up of a pass and written on every printed page
// from what was found. A page printed in a pass that set up no page, and a
// set-up whose rows hold more codes than the table takes, leave the rows to
// the scans of every page (page_fields.cc, heading_references.cc).
#include <cstdint>
#include <cstring>

#include "codes/codes.h"
#include "codes/running_head_codes.h"

namespace satzpro::codes {

namespace {

constexpr int rows_per_kind = running_head_fields::row_count / 2;

// Enters the codes of definition row `def` as row `slot` from entry `used`
// on; false when they do not all fit.
bool find_row(running_head_fields& f, int& used, int slot, const line& def, int width) {
  running_head_row& r = f.rows[static_cast<std::size_t>(slot)];
  r = {};
  r.first = static_cast<std::uint8_t>(used);
  bool fits = true;
  auto enter = [&](int column, int columns, char kind, int level) {
    if (used == running_head_fields::field_count) {
      fits = false;
      return false;
    }
    f.fields[static_cast<std::size_t>(used++)] = {static_cast<std::uint8_t>(column),
                                                  static_cast<std::uint8_t>(columns), kind,
                                                  static_cast<std::uint8_t>(level)};
    return true;
  };
  scan_page_fields(def, width, [&](int column, char which) {
    if (enter(column, 3, which, 0)) ++r.page_fields;
  });
  scan_heading_references(def, width, [&](int start, int n, char kind, int d) {
    if (enter(start, n, kind, d)) ++r.heading_fields;
  });
  return fits;
}

}  // namespace

void find_running_head_fields(program_state& s) {
  page_record& p = s.page;
  running_head_fields& f = p.head_fields;
  f.pass_found = 0;
  const int header = p.first_body_line - 1, footer = p.lines_per_page - p.last_body_line;
  if (header > rows_per_kind || footer > rows_per_kind) return;
  const int width = p.width_in_use;
  int used = 0;
  for (int i = 0; i < header; ++i)
    if (!find_row(f, used, i, s.commands.header_lines[static_cast<std::size_t>(i)], width)) return;
  for (int i = 0; i < footer; ++i)
    if (!find_row(f, used, rows_per_kind + i, s.commands.footer_lines[static_cast<std::size_t>(i)],
                  width))
      return;
  f.pass_found = s.run.pass_number;
}

void fill_running_head_row(program_state& s, int row, bool header_row) {
  page_record& p = s.page;
  const running_head_fields& f = p.head_fields;
  if (f.pass_found != s.run.pass_number) {
    if (header_row)
      fill_header_fields(s, row);
    else
      fill_footer_fields(s, row);
    resolve_heading_references(s, row, header_row);
    return;
  }
  const int slot = header_row ? row - 1 : rows_per_kind + row - p.last_body_line - 1;
  const running_head_row& r = f.rows[static_cast<std::size_t>(slot)];
  if (r.page_fields == 0 && r.heading_fields == 0) return;
  line& target = p.page_image[static_cast<std::size_t>(row - 1)];
  if (target.blank()) return;
  const running_head_field* field = f.fields.data() + r.first;
  for (int i = 0; i < r.page_fields; ++i, ++field)
    edit_blank_zero(target.data() + (field->column - 1), 3, page_field_value(p, field->kind));
  // A page number of 0 shows as blanks and may leave the row blank.
  if (r.heading_fields == 0 || (r.page_fields > 0 && target.blank())) return;
  const heading_record& h = s.headings;
  const bool first_level = header_row && all_level_numbers_blank(h);
  for (int i = 0; i < r.heading_fields; ++i, ++field) {
    const char* value = heading_reference_value(h, field->kind, field->level, first_level);
    if (value != nullptr) std::memcpy(target.data() + (field->column - 1), value, field->columns);
  }
}

}  // namespace satzpro::codes
