// The command forms in the order the reading loop tests them.
#include <array>
#include <cstdint>
#include <string_view>

#include "bytes/byte_scan.h"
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

// A form as a word of eight bytes: the prefix's bytes in their places (the
// first column in the lowest byte, as load8 reads a line) and a mask of
// them, so that a form is told apart by one masked compare of the line's
// first eight columns, without a call.
struct form_word {
  std::uint64_t bytes = 0;
  std::uint64_t mask = 0;
  executor execute = nullptr;
};

template <std::size_t N>
constexpr std::array<form_word, N> form_words(const command_form (&table)[N]) {
  std::array<form_word, N> words{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view p = table[i].prefix;
    for (std::size_t k = 0; k < p.size(); ++k) {
      words[i].bytes |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
      words[i].mask |= std::uint64_t{0xFF} << (8 * k);
    }
    words[i].execute = table[i].execute;
  }
  return words;
}

// Every prefix fits in one word.
template <std::size_t N>
constexpr bool fit_in_a_word(const command_form (&table)[N]) {
  for (const command_form& f : table)
    if (f.prefix.size() > 8) return false;
  return true;
}
static_assert(fit_in_a_word(early_plain) && fit_in_a_word(early_numbered) && fit_in_a_word(late));

constexpr auto early_plain_words = form_words(early_plain);
constexpr auto early_numbered_words = form_words(early_numbered);
constexpr auto late_words = form_words(late);

template <std::size_t N>
executor find(const std::array<form_word, N>& table, const line& l) {
  const std::uint64_t head = scan::load8(l.data());
  for (const form_word& f : table)
    if ((head & f.mask) == f.bytes) return f.execute;
  return nullptr;
}

}  // namespace

executor find_early_plain(const line& l) {
  return find(early_plain_words, l);
}
executor find_early_numbered(const line& l) {
  return find(early_numbered_words, l);
}
executor find_late(const line& l) {
  return find(late_words, l);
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
