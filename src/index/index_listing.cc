// The keyword index at the end of a pass: the exchange sort with the first
// letter folded, then one or more lines per entry with its page numbers.
#include <array>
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
  s.run.text_mode = text_mode::filled;
  for (int e = 1; e <= s.index.index_used; ++e) print_index_entry(s, e);
}

namespace {

// The page numbers placed on the pending line: recorded for the outline
// with the list page and row the line is emitted on.
class number_places {
 public:
  explicit number_places(program_state& s) : s_(s) {}
  void placed(int column, int digits, int number) {
    if (count_ < static_cast<int>(places_.size()))
      places_[static_cast<std::size_t>(count_++)] = {column, digits, number};
  }
  // Before the pending line is emitted.
  void emit() {
    outline_copy& copy = s_.outline.copy(s_.run.pass_number);
    const int margin = s_.input.binding_margin;
    for (int i = 0; i < count_; ++i) {
      const place& n = places_[static_cast<std::size_t>(i)];
      copy.index.push_back({{s_.outline.next_page(), s_.page.page_line, margin + n.column,
                             margin + n.column + n.digits - 1},
                            n.number});
    }
    count_ = 0;
  }

 private:
  struct place {
    int column, digits, number;
  };
  program_state& s_;
  std::array<place, 50> places_{};
  int count_ = 0;
};

}  // namespace

void print_index_entry(program_state& s, int entry) {
  page_record& p = s.page;
  const index_entry& e = s.index.keyword_index[static_cast<std::size_t>(entry - 1)];
  const bool outline = s.outline.wanted;
  number_places places(s);
  outline_keyword* keyword = nullptr;
  if (outline) {
    keyword = &s.outline.copy(s.run.pass_number).keywords.emplace_back();
    keyword->text = outline_record::trimmed(e.keyword.data(), 40);
  }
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
  // A number of n digits and its comma fit from `from` up to text_right.
  auto fits = [&](int from, int n) { return n <= text_right - from; };
  int last_digit_column = 0;  // column of the comma after the last number placed
  for (int slot = 0; slot < 50; ++slot) {
    const auto& ref = e.page_refs[static_cast<std::size_t>(slot)];
    if (ref[0] == ' ' && ref[1] == ' ' && ref[2] == ' ' && ref[3] == ' ') break;
    char text[4];
    int n = 0;
    for (char ch : ref)
      if (ch != ' ') text[n++] = ch;
    if (!fits(column, n)) {
      // A new line from the page column, else from text_left; a number
      // that fits on neither is left out and ends no line.
      const int start = fits(page_column, n) ? page_column : fits(text_left, n) ? text_left : 0;
      if (start == 0) continue;
      if (outline) places.emit();
      page::emit_pending_line(s);
      column = start;
    }
    place(text, n);
    if (outline) {
      int number = 0;
      for (int i = 0; i < n; ++i) number = number * 10 + (text[i] - '0');
      places.placed(column, n, number);
      keyword->numbers.push_back(number);
    }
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
  if (outline) places.emit();
  if (!p.pending_line.blank()) page::emit_pending_line(s);
}

}  // namespace satzpro::index
