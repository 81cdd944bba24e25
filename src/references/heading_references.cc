// "&IN"d and "&IT"d in running heads: the number or title of the current
// heading of level d, written in place into the printed row.
#include "references/references.h"

namespace satzpro::references {

namespace {

// Looks from level d down to level 0 for the nearest entry that is not blank: with d = 2 and level
// 2 blank, level 1 is taken. d must be 0 to 9; nullptr means that all these levels are blank.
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
  // Rows count from 1: with last_body_line 60, row 61 uses footer_lines[0].
  const line& def =
      header_row ? s.commands.header_lines[static_cast<std::size_t>(row - 1)]
                 : s.commands.footer_lines[static_cast<std::size_t>(row - p.last_body_line - 1)];
  const heading_record& h = s.headings;
  const int width = p.width_in_use;
  bool numbers_blank = true;
  for (const auto& n : h.level_numbers)
    if (!n.blank()) {
      numbers_blank = false;
      break;
    }
  int c = 1;
  while (c <= width - 3) {
    if (def.at(c) != '&') {
      ++c;
      continue;
    }
    const int start = c;
    ++c;
    // c stays on the character that did not match, so in "&&IT1" the second ampersand still begins
    // a code.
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
      // With no level number set, a header takes level 0 even when blank, which blanks out the
      // code; a footer gets nullptr and keeps it.
      const text_field<35>* e =
          header_row && numbers_blank ? &h.level_numbers[0] : choose_entry(h.level_numbers, d);
      if (e) value = e->data();
    } else {
      value_width = 65;
      const text_field<65>* e =
          header_row && numbers_blank ? &h.level_titles[0] : choose_entry(h.level_titles, d);
      if (e) value = e->data();
    }
    if (value == nullptr) continue;  // nothing replaced; c stays on the digit
    int pcol = start, j = 1, k = 1;
    while (pcol <= width && j <= value_width) {
      // The code's own four positions are overwritten regardless; beyond them the value runs only
      // over blanks of the definition. "&IN2", three blanks and "P" leave room for seven
      // characters.
      if (def.at(pcol) != ' ' && k > 4) break;
      target.at(pcol) = value[j - 1];
      ++pcol;
      ++j;
      ++k;
    }
    c = pcol;
  }
}

}  // namespace satzpro::references
