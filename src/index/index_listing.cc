// The keyword index at the end of a pass: the exchange sort with the first
// letter folded, then one or more lines per entry with its page numbers.
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "index/index.h"
#include "page/page.h"

namespace satzpro::index {

namespace {

void fold_first_letter(char* key) {
  if (key[0] >= 'A' && key[0] <= 'Z') key[0] = static_cast<char>(key[0] + 32);
}

// The first eight columns of a keyword with its first letter folded, as a
// number that orders as the bytes do.
std::uint64_t sort_prefix(const text_field<40>& keyword) {
  unsigned char key[8];
  std::memcpy(key, keyword.data(), 8);
  fold_first_letter(reinterpret_cast<char*>(key));
  std::uint64_t v = 0;
  for (const unsigned char b : key) v = (v << 8) | b;
  return v;
}

// Whether keyword b sorts before keyword a: the forty columns compared as
// bytes with the first letter of each folded.
bool sorts_before(const text_field<40>& b, const text_field<40>& a) {
  char left[40], right[40];
  std::memcpy(left, a.data(), 40);
  std::memcpy(right, b.data(), 40);
  fold_first_letter(left);
  fold_first_letter(right);
  return std::memcmp(right, left, 40) < 0;
}

}  // namespace

// The exchange sort: every later entry that sorts before entry i changes
// places with it. The first eight columns of each entry, kept beside the
// table as numbers, decide most comparisons; only equal ones compare all
// forty columns.
void sort_index(program_state& s) {
  index_record& x = s.index;
  auto& table = x.keyword_index.entries;
  auto& pages = x.keyword_index.pages;
  const int used = x.index_used;
  std::array<std::uint64_t, 350> prefix;
  for (int i = 0; i < used; ++i)
    prefix[static_cast<std::size_t>(i)] = sort_prefix(table[static_cast<std::size_t>(i)].keyword);
  for (int i = 0; i + 1 < used; ++i) {
    const auto si = static_cast<std::size_t>(i);
    for (int j = i + 1; j < used; ++j) {
      const auto sj = static_cast<std::size_t>(j);
      if (prefix[sj] > prefix[si]) continue;
      if (prefix[sj] == prefix[si] && !sorts_before(table[sj].keyword, table[si].keyword)) continue;
      table[350] = table[si];
      table[si] = table[sj];
      table[sj] = table[350];
      pages[350] = pages[si];
      pages[si] = pages[sj];
      pages[sj] = pages[350];
      std::swap(prefix[si], prefix[sj]);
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
  const index_entry& e = s.index.keyword_index.entries[static_cast<std::size_t>(entry - 1)];
  const index_pages& pages = s.index.keyword_index.pages[static_cast<std::size_t>(entry - 1)];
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
  for (int slot = 0; slot < e.ref_count; ++slot) {
    const std::array<char, 4> ref = page_reference(pages, slot);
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

std::array<char, 4> page_reference(const index_pages& pages, int slot) {
  std::array<char, 4> ref;
  edit_zero_suppressed(ref.data(), 4, pages[static_cast<std::size_t>(slot)]);
  return ref;
}

}  // namespace satzpro::index
