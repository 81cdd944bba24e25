// The command forms in the order the reading loop tests them.
#include <cstring>

#include "commands/commands.h"

namespace satzpro::commands {

namespace {

constexpr command_form early_plain[] = {
    {"..*", execute_comment},
    {"..ED=", execute_include},
    {"..RRA=", execute_justification},
};

constexpr command_form early_numbered[] = {
    {"..SI=", execute_heading_page_level}, {"..AK=", execute_copies},
    {"..BR=", execute_binding_margin},     {"..F", execute_layout},
    {"..IVA=", execute_contents},          {"..SWA=", execute_index},
    {"..SWB=", execute_keyword_marker},
};

// "..I" would also match "..IVA=", so the early_numbered table has to be searched before this one.
constexpr command_form late[] = {
    {"..ES=", execute_blank_pages},    {"..EZ=", execute_empty_lines},
    {"..I", execute_heading},          {"..NS", execute_new_page},
    {"..NZ", execute_new_line},        {"..RZ=", execute_remaining_rows},
    {"..SWE=", execute_keyword_entry}, {"..TA", execute_filled_text},
    {"..TW", execute_verbatim_text},
};

template <std::size_t N>
executor find(const command_form (&table)[N], const line& l) {
  // Every form begins with "..": its third character tells most of them
  // apart before the whole prefix is compared.
  for (const command_form& f : table)
    if (l.at(3) == f.prefix[2] && std::memcmp(l.data(), f.prefix.data(), f.prefix.size()) == 0)
      return f.execute;
  return nullptr;
}

}  // namespace

executor find_early_plain(const line& l) {
  return find(early_plain, l);
}
executor find_early_numbered(const line& l) {
  return find(early_numbered, l);
}
executor find_late(const line& l) {
  return find(late, l);
}

void execute_comment(program_state&) {}

static bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads up to three leading digits and ignores whatever follows: "1234" gives 123, "12A" gives 12,
// "1 2" gives 1. No digit in `column` gives 0, the same as a written zero, so callers that need a
// number refuse 0.
static int number_at(const line& l, int column) {
  const char a = l.at(column), b = l.at(column + 1), c = l.at(column + 2);
  if (is_digit(a) && is_digit(b) && is_digit(c))
    return (a - '0') * 100 + (b - '0') * 10 + (c - '0');
  if (is_digit(a) && is_digit(b)) return (a - '0') * 10 + (b - '0');
  if (is_digit(a)) return a - '0';
  return 0;
}

// Both columns are read for every line because prefixes differ in length: "..BR=12" has its number
// at column 6, "..FTZ=60" at column 7. The other field then holds a by-product, here 2 for
// "..BR=12" and 0 for "..FTZ=60", so each executor must use the one matching its own prefix.
void parse_command_numbers(program_state& s) {
  s.commands.param_col6 = number_at(s.input.line_buffer, 6);
  s.commands.param_col7 = number_at(s.input.line_buffer, 7);
}

}  // namespace satzpro::commands
