// Date fields of header and footer definitions (filled when a line is
// stored) and page-number fields (filled on every printed page).
#include <cstring>

#include "codes/codes.h"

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
  const int width = p.width_in_use;
  int c = 1;
  while (width - c >= 3) {
    // Straight to the next ampersand of the columns still to scan.
    const void* amp =
        std::memchr(definition.data() + (c - 1), '&', static_cast<std::size_t>(width - 3 - c + 1));
    if (amp == nullptr) break;
    c = static_cast<int>(static_cast<const char*>(amp) - definition.data()) + 1;
    if (definition.at(c + 1) != 'S') {
      c += 1;
      continue;
    }
    const char which = definition.at(c + 2);
    if (which != '1' && which != '2') {
      c += 2;
      continue;
    }
    const int value = which == '1' ? p.page_number : p.next_page_number;
    edit_blank_zero(target.data() + (c - 1), 3, value);
    c += 3;
  }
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
