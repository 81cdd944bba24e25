// "&IN"d and "&IT"d in running heads: the number or title of the current
// heading of level d, written in place into the printed row.
#include <cstring>

#include "codes/codes.h"
#include "codes/running_head_codes.h"

namespace satzpro::codes {

namespace {

template <int Width>
const text_field<Width>* choose_entry(const std::array<text_field<Width>, 10>& table, int d) {
  for (int k = d + 1; k >= 1; --k)
    if (!table[static_cast<std::size_t>(k - 1)].blank())
      return &table[static_cast<std::size_t>(k - 1)];
  return nullptr;
}

}  // namespace

bool all_level_numbers_blank(const heading_record& h) {
  for (const auto& n : h.level_numbers)
    if (!n.blank()) return false;
  return true;
}

const char* heading_reference_value(const heading_record& h, char kind, int d, bool first_level) {
  if (kind == 'N') {
    const text_field<heading_number_width>* e =
        first_level ? &h.level_numbers[0] : choose_entry(h.level_numbers, d);
    return e ? e->data() : nullptr;
  }
  const text_field<heading_title_width>* e =
      first_level ? &h.level_titles[0] : choose_entry(h.level_titles, d);
  return e ? e->data() : nullptr;
}

void resolve_heading_references(program_state& s, int row, bool header_row) {
  page_record& p = s.page;
  line& target = p.page_image[static_cast<std::size_t>(row - 1)];
  if (target.blank()) return;
  const line& def =
      header_row ? s.commands.header_lines[static_cast<std::size_t>(row - 1)]
                 : s.commands.footer_lines[static_cast<std::size_t>(row - p.last_body_line - 1)];
  const heading_record& h = s.headings;
  // Whether every level number is blank: looked at once, on the first code
  // of a header row.
  int numbers_blank = -1;
  scan_heading_references(def, p.width_in_use, [&](int start, int n, char kind, int d) {
    if (header_row && numbers_blank < 0) numbers_blank = all_level_numbers_blank(h) ? 1 : 0;
    const char* value = heading_reference_value(h, kind, d, header_row && numbers_blank == 1);
    if (value != nullptr)
      std::memcpy(target.data() + (start - 1), value, static_cast<std::size_t>(n));
  });
}

}  // namespace satzpro::codes
