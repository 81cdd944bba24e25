// "&IN"d and "&IT"d in running heads: the number or title of the current
// heading of level d, written in place into the printed row.
#include <algorithm>
#include <cstring>

#include "codes/codes.h"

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

void resolve_heading_references(program_state& s, int row, bool header_row) {
  page_record& p = s.page;
  line& target = p.page_image[static_cast<std::size_t>(row - 1)];
  if (target.blank()) return;
  const line& def =
      header_row ? s.commands.header_lines[static_cast<std::size_t>(row - 1)]
                 : s.commands.footer_lines[static_cast<std::size_t>(row - p.last_body_line - 1)];
  const heading_record& h = s.headings;
  const int width = p.width_in_use;
  // Whether every level number is blank: looked at once, on the first code
  // of a header row.
  int numbers_blank = -1;
  auto all_numbers_blank = [&] {
    if (numbers_blank < 0) {
      numbers_blank = 1;
      for (const auto& n : h.level_numbers)
        if (!n.blank()) {
          numbers_blank = 0;
          break;
        }
    }
    return numbers_blank == 1;
  };
  int c = 1;
  while (c <= width - 3) {
    // Straight to the next ampersand of the columns still to scan.
    const void* amp =
        std::memchr(def.data() + (c - 1), '&', static_cast<std::size_t>(width - 3 - c + 1));
    if (amp == nullptr) break;
    c = static_cast<int>(static_cast<const char*>(amp) - def.data()) + 1;
    const int start = c;
    ++c;
    if (def.at(c) != 'I') continue;
    ++c;
    const char kind = def.at(c);
    if (kind != 'N' && kind != 'T') continue;
    ++c;
    const char digit = def.at(c);
    if (digit < '0' || digit > '9') continue;
    const int d = digit - '0';
    const char* value = nullptr;
    int value_width = 0;
    if (kind == 'N') {
      value_width = 35;
      const text_field<35>* e = header_row && all_numbers_blank()
                                    ? &h.level_numbers[0]
                                    : choose_entry(h.level_numbers, d);
      if (e) value = e->data();
    } else {
      value_width = 65;
      const text_field<65>* e =
          header_row && all_numbers_blank() ? &h.level_titles[0] : choose_entry(h.level_titles, d);
      if (e) value = e->data();
    }
    if (value == nullptr) continue;  // nothing replaced; c stays on the digit
    // The four columns of the code, then on as long as the definition is
    // blank there, within the printed width and the value's width.
    const int room = std::min(width - start + 1, value_width);
    int n = std::min(4, room);
    while (n < room && def.at(start + n) == ' ') ++n;
    std::memcpy(target.data() + (start - 1), value, static_cast<std::size_t>(n));
    c = start + n;
  }
}

}  // namespace satzpro::codes
