// The index title block and the table of contents at the end of a pass.
#include "index/index.h"
#include "page/page.h"

namespace satzpro::page {

namespace {

// A blank title writes no row at all and leaves text_mode as it was. Otherwise the title is cut at
// text_right and one empty row follows it.
void title_block(program_state& s, const title_text& title) {
  if (title.blank()) return;
  page_record& p = s.page;
  s.run.text_mode = text_mode::filled;
  p.current_column = p.text_left;
  for (int i = 1; i <= 65 && p.current_column <= p.text_right; ++i) {
    if (p.current_column >= 1 && p.current_column <= line_width)
      p.pending_line.at(p.current_column) = title.at(i);
    ++p.current_column;
  }
  emit_pending_line(s);
  p.pending_line.clear();
  emit_pending_line(s);
}

// The list page and row where a listing begins, and its pages' kind.
void note_listing(program_state& s, outline_kind kind, outline_place outline_copy::*start,
                  std::string outline_copy::*title_field, const title_text& title) {
  if (!s.outline.wanted) return;
  outline_copy& copy = s.outline.copy(s.run.pass_number);
  s.outline.kind = kind;
  // Taken before title_block emits anything, so the place is the row of the title, or of the first
  // row after it when the title is blank.
  copy.*start = {s.outline.next_page(), s.page.page_line, 0, 0};
  copy.*title_field = outline_record::trimmed(title.data(), 65);
}

}  // namespace

void list_index_title(program_state& s) {
  note_listing(s, outline_kind::index, &outline_copy::index_start, &outline_copy::index_title,
               s.commands.index_title);
  title_block(s, s.commands.index_title);
  index::list_index(s);
}

void list_contents(program_state& s) {
  page_record& p = s.page;
  heading_record& h = s.headings;
  for (auto& n : h.level_numbers) n.clear();
  for (auto& t : h.level_titles) t.clear();
  s.input.end_of_document = document_end::not_reached;
  start_numbering(p);
  p.next_page_number = 1;
  note_listing(s, outline_kind::contents, &outline_copy::contents_start,
               &outline_copy::contents_title, s.commands.contents_title);
  title_block(s, s.commands.contents_title);
  p.current_column = p.text_left;
  const int left = p.text_left, right = p.text_right;
  for (int i = 0; i < h.contents_count; ++i) {
    const contents_entry& e = h.contents[static_cast<std::size_t>(i)];
    // Only the first character counts: a blank row separates 1.9 from 2, but not 10.2 from 11.
    if (e.number.at(1) != h.previous_group_char) {
      p.pending_line.clear();
      emit_pending_line(s);
    }
    line& pl = p.pending_line;
    auto put = [&](char ch) {
      if (p.current_column >= 1 && p.current_column <= line_width) pl.at(p.current_column) = ch;
      ++p.current_column;
    };
    // start_heading leaves number_width one past the longest number, so the texts line up after a
    // blank: with 1.2 as the longest it is 4, and texts start at text_left + 4.
    for (int c = 1; c <= 35 && c <= h.number_width && p.current_column <= right; ++c)
      put(e.number.at(c));
    for (int c = 1; c <= 65 && p.current_column <= right; ++c) put(e.text.at(c));
    // Dots run leftwards from text_right in every second column and stop at the text, keeping a
    // blank after it: with right 60 and text ending in column 41, the last dot is in column 44.
    for (int col = right;
         col > left && col <= line_width && pl.at(col) == ' ' && pl.at(col - 1) == ' '; col -= 2)
      pl.at(col) = '.';
    // The six page characters go in from the right, their leading blanks replacing dots already
    // set.
    for (int k = 5, col = right; k >= 0; --k, --col) {
      if (col <= left) break;
      if (col <= line_width) pl.at(col) = e.page[static_cast<std::size_t>(k)];
    }
    h.previous_group_char = e.number.at(1);
    // Set before the last entry is emitted, so that emit_pending_line already sees the end; the
    // assignment after the loop covers an empty contents list.
    if (i + 1 == h.contents_count) s.input.end_of_document = document_end::reached;
    // The row is noted before emit_pending_line, while page_line still stands for this entry; i
    // leads back to its heading in h.contents.
    if (s.outline.wanted) {
      const int margin = s.input.binding_margin;
      s.outline.copy(s.run.pass_number)
          .contents.push_back(
              {{s.outline.next_page(), p.page_line, margin + left, margin + right}, i});
    }
    emit_pending_line(s);
  }
  s.input.end_of_document = document_end::reached;
  if (!p.page_just_filled) print_page(s);
}

}  // namespace satzpro::page
