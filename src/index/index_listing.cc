// The keyword index at the end of a pass: the exchange sort with the first
// letter folded, then one or more lines per entry with its page numbers.
#include <cstring>

#include "index/index.h"
#include "page/page.h"

namespace satzpro::index {

namespace {

void fold_first_letter(char* key) {
  if (key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] + 32);
}

}  // namespace

void sort_index(program_state& s) {
  index_record& x = s.index;
  auto& table = x.keyword_index;
  const int used = x.index_used;
  for (int i = 0; i + 1 < used; ++i) {
    for (int j = i + 1; j < used; ++j) {
      char left[40], right[40];
      std::memcpy(left, table[static_cast<std::size_t>(i)].keyword.data(), 40);
      std::memcpy(right, table[static_cast<std::size_t>(j)].keyword.data(), 40);
      fold_first_letter(left);
      fold_first_letter(right);
      if (std::memcmp(right, left, 40) < 0) {
        table[350] = table[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = table[static_cast<std::size_t>(j)];
        table[static_cast<std::size_t>(j)] = table[350];
      }
    }
  }
}

void list_index(program_state& s) {
  sort_index(s);
  s.run.text_mode = 'A';
  for (int e = 1; e <= s.index.index_used; ++e) print_index_entry(s, e);
}

void print_index_entry(program_state& s, int entry) {
  page_record& p = s.page;
  const index_entry& e = s.index.keyword_index[static_cast<std::size_t>(entry - 1)];
  const int text_left = p.text_left, text_right = p.text_right;
  const int page_column = p.index_page_column;
  for (int i = 0; i < 40 && text_left + i <= line_width; ++i)
    p.pending_line.at(text_left + i) = e.keyword.at(i + 1);
  int column = page_column;
  // The pending line holds a page number only while it still fits.
  auto place = [&](const char* digits, int n) {
    for (int i = 0; i < n; ++i)
      if (column + i <= line_width) p.pending_line.at(column + i) = digits[i];
  };
  int last_digit_column = 0;  // column of the comma candidate
  bool own_line = false;
  for (int slot = 0; slot < 50; ++slot) {
    const auto& ref = e.page_refs[static_cast<std::size_t>(slot)];
    if (ref[0] == ' ' && ref[1] == ' ' && ref[2] == ' ' && ref[3] == ' ') break;
    char text[4];
    int n = 0;
    for (char ch : ref)
      if (ch != ' ') text[n++] = ch;
    int room = column > text_right ? -1 : text_right - column;
    if (own_line) room = -1;  // the number before stood on a line of its own
    own_line = false;
    if (n > room) {
      page::emit_pending_line(s);
      column = page_column;
      room = column > text_right ? -1 : text_right - column;
      if (n > room) {
        // Not even a line of its own from the page column: try text_left.
        column = text_left;
        room = text_right - column;
        if (n > room) {
          column = page_column;
          continue;  // left out
        }
        own_line = true;
      }
    }
    place(text, n);
    column += n;
    last_digit_column = column;
    if (column <= line_width) p.pending_line.at(column) = ',';
    column += 1;
    if (e.ref_count > slot + 1) column += 1;
  }
  // The comma after the last number goes.
  if (last_digit_column != 0 && last_digit_column <= line_width &&
      p.pending_line.at(last_digit_column) == ',')
    p.pending_line.at(last_digit_column) = ' ';
  if (!p.pending_line.blank()) page::emit_pending_line(s);
}

}  // namespace satzpro::index
