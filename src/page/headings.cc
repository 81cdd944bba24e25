// Numbered headings: the number from the level counters, the heading line,
// the current number and title of each level, the contents entry.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "page/page.h"

namespace satzpro::page {

namespace {

// The heading for the outline: the row it goes on, from the number to the
// last character of its title (from title_column on) that is printed (the
// row is printed up to the right edge of the text).
void note_heading(program_state& s, int level, int title_column) {
  const page_record& p = s.page;
  const heading_record& h = s.headings;
  const line& l = s.input.line_buffer;
  std::string number = outline_record::trimmed(h.heading_number.data(), 35);
  std::string title = outline_record::trimmed(l.data() + 4, 65);
  const int right = std::min(static_cast<int>(p.text_right), p.current_column - 1);
  const int title_end = title_column + static_cast<int>(title.size()) - 1;
  const int number_end = p.text_left + static_cast<int>(number.size()) - 1;
  const int last = std::min(title.empty() || title_column > right ? number_end : title_end, right);
  const int margin = s.input.binding_margin;
  s.outline.copy(s.run.pass_number)
      .headings.push_back(
          {level,
           std::move(number),
           std::move(title),
           {s.outline.next_page(), p.page_line, margin + p.text_left, margin + last}});
}

}  // namespace

void start_heading(program_state& s) {
  page_record& p = s.page;
  heading_record& h = s.headings;
  const line& l = s.input.line_buffer;
  if (!p.pending_line.blank()) emit_pending_line(s);
  const int k = l.at(4) - '0' + 1;  // 1..10
  ++h.heading_counters[static_cast<std::size_t>(k - 1)];
  for (int i = k; i < 10; ++i) h.heading_counters[static_cast<std::size_t>(i)] = 0;

  h.heading_number.clear();
  p.current_column = p.text_left;
  int q = 1;
  auto append = [&](char ch) {
    // The number is cut at 35 characters, on the pending line alike.
    if (q > 35) return;
    h.heading_number.at(q++) = ch;
    if (p.current_column <= line_width) p.pending_line.at(p.current_column) = ch;
    ++p.current_column;
  };
  int r = 1;
  for (int v = 1;; ++v) {
    char edit[3];
    edit_zero_suppressed(edit, 3, h.heading_counters[static_cast<std::size_t>(v - 1)]);
    for (char ch : edit)
      if (ch != ' ') append(ch);
    r = v;
    if (v + 1 > 10 || h.heading_counters[static_cast<std::size_t>(v)] == 0) break;
    append('.');
  }
  if (q > h.number_width) h.number_width = q;

  // Current number and title of level r; deeper levels are blanked.
  h.level_numbers[static_cast<std::size_t>(r - 1)] = h.heading_number;
  h.level_titles[static_cast<std::size_t>(r - 1)].assign(std::string_view(l.data() + 4, 65));
  for (int i = r; i < 10; ++i) {
    h.level_numbers[static_cast<std::size_t>(i)].clear();
    h.level_titles[static_cast<std::size_t>(i)].clear();
  }
  if (h.contents_count < 250) {
    contents_entry& e = h.contents[static_cast<std::size_t>(h.contents_count)];
    e.number = h.heading_number;
    e.text.assign(std::string_view(l.data() + 4, 65));
    edit_zero_suppressed(e.page.data(), 6, p.next_page_number);
  }

  p.current_column += 3;
  // The text from column 5 on, as far as the printed width reaches.
  const int n = std::min(p.width_in_use - p.current_column + 1, line_width - 4);
  if (n > 0) {
    std::memcpy(p.pending_line.data() + (p.current_column - 1), l.data() + 4,
                static_cast<std::size_t>(n));
    p.current_column += n;
  }
  if (s.outline.wanted) note_heading(s, k, p.current_column - std::max(n, 0));
  emit_pending_line(s);
  if (h.contents_count < 250) ++h.contents_count;
}

}  // namespace satzpro::page
