// Date fields of header and footer definitions (filled when a line is
// stored) and page-number fields (filled on every printed page).
#include <cstring>

#include "codes/codes.h"
#include "codes/running_head_codes.h"

namespace satzpro::codes {

void replace_date_fields(program_state& s) {
  line& l = s.input.line_buffer;
  if (l.blank()) return;
  static constexpr char word[] = "DATUM-";
  int c = 1;
  while (c <= 247) {
    if (l.at(c) != '&') {
      ++c;
      continue;
    }
    int k = 0;
    while (k < 6 && l.at(c + 1 + k) == word[k]) ++k;
    if (k < 6) {
      c = c + 1 + k;  // the column that did not match is examined again
      continue;
    }
    const char kind = l.at(c + 7);
    if (kind == 'D' || kind == 'E') {
      const auto& date = kind == 'D' ? s.run.date_day_first : s.run.date_month_first;
      std::memcpy(l.data() + (c - 1), date.data(), 8);
      c += 8;
    } else {
      c += 7;
    }
  }
}

namespace {

void fill_page_fields(program_state& s, const line& definition, int row) {
  page_record& p = s.page;
  line& target = p.page_image[static_cast<std::size_t>(row - 1)];
  if (target.blank()) return;
  scan_page_fields(definition, p.width_in_use, [&](int column, char which) {
    edit_blank_zero(target.data() + (column - 1), 3, page_field_value(p, which));
  });
}

}  // namespace

void fill_header_fields(program_state& s, int row) {
  fill_page_fields(s, s.commands.header_lines[static_cast<std::size_t>(row - 1)], row);
}

void fill_footer_fields(program_state& s, int row) {
  fill_page_fields(
      s, s.commands.footer_lines[static_cast<std::size_t>(row - s.page.last_body_line - 1)], row);
}

}  // namespace satzpro::codes
