// Text lines into output lines: words packed and justified in fill mode,
// lines copied unchanged in verbatim mode.
#include <algorithm>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "index/index.h"
#include "page/emit_justified.h"
#include "page/page.h"

namespace satzpro::page {

namespace {

// Copies n characters (n >= 0) of the line buffer from `from` into the
// pending line from column `column` on: the usual short copy without a
// branch on its length, so that words and runs of every length cost alike.
inline void copy_onto_pending(program_state& s, int column, const char* from, int n) {
  char* to = s.page.pending_line.data() + (column - 1);
  const char* end_of_line = s.input.line_buffer.data() + line_width;
  if (n <= 64 && column - 1 + 64 <= line_width && end_of_line - from >= 64)
    blend_up_to_64(to, from, static_cast<std::size_t>(n));
  else
    copy_bytes(to, from, static_cast<std::size_t>(n));
}

// Copies n characters of the word (in the line buffer) into the pending
// line from current_column, never beyond column 255.
void put_characters(program_state& s, const char* word, int n) {
  page_record& p = s.page;
  const int room = line_width - p.current_column + 1;
  const int k = std::max(0, std::min(n, room));
  if (k > 0) copy_onto_pending(s, p.current_column, word, k);
  p.current_column += n;
}

// Puts a word of `length` characters onto the pending line, emitting the
// line first (justified) when the word does not fit.
void place_text(program_state& s, const char* word, int length) {
  page_record& p = s.page;
  const int text_left = p.text_left, text_right = p.text_right;
  const int width = std::max(1, text_right - text_left);
  if (length > width) {
    // A word that fits on no line: end a non-blank line, then break the word
    // into pieces of the text width.
    if (!p.pending_line.blank()) {
      emit_justified_line(s);
    }
    while (length > width) {
      p.current_column = text_left;
      put_characters(s, word, width);
      emit_pending_line(s);
      word += width;
      length -= width;
    }
    put_characters(s, word, length);
    p.current_column += 1;
    return;
  }
  const int room = p.current_column >= text_right ? 0 : text_right - p.current_column;
  if (length > room) {
    emit_justified_line(s);
  }
  put_characters(s, word, length);
  p.current_column += 1;
}

// The runs of words of one line onto pending lines, with the line's blank
// mask (a short_mask or a blank_mask; the queries answer alike). Where a
// word does not fit, the pending line is ended at once and the word starts
// the next one together with the words after it: from text_left the run
// reaches exactly as far as it would after that word placed alone, so the
// rest of the line is one copy more instead of a word and then a copy.
template <class mask>
void place_runs(program_state& s, const char* buf, int limit, const mask& blanks) {
  page_record& p = s.page;
  const mask doubles = scan::double_blanks(blanks);
  int i = scan::next_clear(blanks, 0);
  int run_end = scan::next_set(doubles, i);  // the run of single-blank words ends here
  while (i < limit) {
    if (i > run_end) run_end = scan::next_set(doubles, i);
    const int column = p.current_column;
    int end = -1;  // the blank after the last word of the run that fits
    if (column >= p.text_left) {
      // A word ending (exclusive) at position b lands its last character in
      // column column + b - 1 - i; it fits when that is before text_right.
      const int reach = p.text_right - column + i;
      end = scan::last_set(blanks, std::min(reach, run_end));
    }
    if (end > i) {
      copy_onto_pending(s, column, buf + i, end - i);
      p.current_column = column + (end - i) + 1;
    } else {
      end = scan::next_set(blanks, i);
      if (column >= p.text_left && end - i <= p.text_right - p.text_left) {
        // The word does not fit but fits on a line of its own: it starts
        // the next pending line, with the words after it.
        emit_justified_line(s);
        continue;
      }
      // A column left of the margin or a word wider than the text: one word
      // the long way.
      place_text(s, buf + i, end - i);
    }
    // Inside the run the next word follows its single blank; from `limit`
    // on every column is blank.
    if (end >= limit) break;
    i = end < run_end ? end + 1 : scan::next_clear(blanks, end);
  }
}

}  // namespace

// Packs the words of line_buffer positions 1..254 onto pending lines. The
// word boundaries come from one mask of the blank columns, built only up to
// line_length (the columns after it are blank); a line of up to 128 columns
// keeps its mask in two registers. Words separated by single blanks keep
// their spacing on the pending line, so a run of them that fits is copied in
// one piece.
void fill_text_line(program_state& s) {
  index::collect_marked_keywords(s);
  const char* buf = s.input.line_buffer.data();
  const int limit = std::min(254, s.input.line_length);
  if (limit <= 128) {
    place_runs(s, buf, limit, scan::mask_short_line(buf, limit));
  } else {
    scan::blank_mask blanks;
    scan::mask_line_blanks(buf, limit, blanks);
    place_runs(s, buf, limit, blanks);
  }
}

void copy_verbatim_line(program_state& s) {
  page_record& p = s.page;
  const int left = p.text_left, right = p.text_right;
  if (right >= left)
    std::memcpy(p.pending_line.data() + (left - 1), s.input.line_buffer.data(),
                static_cast<std::size_t>(right - left + 1));
  p.current_column = right + 1;
  emit_pending_line(s);
}

}  // namespace satzpro::page
