// The page-number fields and heading references of a header or footer
// definition row: the scans that find where each stands and how many
// columns it takes, and the values written there. The scans look at the
// definition only, never at the values, so they may run on every printed
// page or once per page set-up.
#pragma once

#include <algorithm>
#include "codes/next_ampersand.h"
#include "state/program_state.h"

namespace satzpro::codes {

// Calls field(column, which) for every "&S1" / "&S2" (which = '1' or '2')
// whose three columns lie in front of the last printed column.
template <class Field>
void scan_page_fields(const line& def, int width, Field&& field) {
  int c = 1;
  while (width - c >= 3) {
    // Straight to the next ampersand of the columns still to scan.
    c = next_ampersand(def, c, width - 3);
    if (c == 0) break;
    if (def.at(c + 1) != 'S') {
      c += 1;
      continue;
    }
    const char which = def.at(c + 2);
    if (which != '1' && which != '2') {
      c += 2;
      continue;
    }
    field(c, which);
    c += 3;
  }
}

// The widths of the values a heading reference writes.
constexpr int heading_number_width = 35;
constexpr int heading_title_width = 65;

// Calls reference(column, columns, kind, level) for every "&INd" / "&ITd"
// (kind = 'N' or 'T', level = d) within the printed width. `columns` is how
// many columns its value fills: the four of the code, then on as long as the
// definition is blank there, within the printed width and the value's width.
template <class Reference>
void scan_heading_references(const line& def, int width, Reference&& reference) {
  int c = 1;
  while (c <= width - 3) {
    // Straight to the next ampersand of the columns still to scan.
    c = next_ampersand(def, c, width - 3);
    if (c == 0) break;
    const int start = c;
    ++c;
    if (def.at(c) != 'I') continue;
    ++c;
    const char kind = def.at(c);
    if (kind != 'N' && kind != 'T') continue;
    ++c;
    const char digit = def.at(c);
    if (digit < '0' || digit > '9') continue;
    const int room =
        std::min(width - start + 1, kind == 'N' ? heading_number_width : heading_title_width);
    int n = std::min(4, room);
    while (n < room && def.at(start + n) == ' ') ++n;
    reference(start, n, kind, digit - '0');
    // The columns after the digit up to start + n are blanks: the next
    // ampersand lies beyond them.
    c = start + n;
  }
}

// The page number a "&S1" / "&S2" field shows.
inline int page_field_value(const page_record& p, char which) {
  return which == '1' ? p.page_number : p.next_page_number;
}

// Whether every level number is blank; a header row then takes the entries
// of level 1 for all its heading references.
bool all_level_numbers_blank(const heading_record& h);

// The value of a heading reference of kind 'N' or 'T' and level d: the
// entry of level d + 1, or of the nearest level above it that is not blank,
// or the entry of level 1 when `first_level` is set; nullptr when no entry
// is found (the row keeps what it holds there).
const char* heading_reference_value(const heading_record& h, char kind, int d, bool first_level);

}  // namespace satzpro::codes
