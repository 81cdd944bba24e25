#include "output/error_log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "face/messages.h"
#include "output/failure_screens.h"
#include "output/file_names.h"
#include "output/output_check.h"
#include "output/standard_error.h"
#include "platform/cp437.h"
#include "state/texts.h"

namespace satzpro::output {

using platform::file_id;

namespace {

constexpr int record_width = 72;

void write_record(program_state& s, const std::string& record, char before) {
  std::string bytes;
  bytes.reserve(record_width + 2);
  bytes.push_back(before);
  bytes.append(record, 0, record_width);
  bytes.resize(1 + record_width, ' ');
  bytes.push_back('\r');
  if (s.options.list_encoding == text_encoding::utf8) bytes = platform::cp437::utf8_of_text(bytes);
  if (s.io.failed(s.io.sys->write(file_id::error_log, bytes.data(), bytes.size())))
    show_io_failure(s, output_file::error_log, file_operation::write);
}

std::string rule(char left, char junction, char right) {
  std::string r(1, left);
  r.append(9, '\xCD');
  r.push_back(junction);
  r.append(42, '\xCD');
  r.push_back(junction);
  r.append(17, '\xCD');
  r.push_back(right);
  return r;
}

// "DD.MM.YY" or "HH.MM.SS" from six digits, the first digit blanked when 0.
std::string dotted(const std::string& digits) {
  std::string out = digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4, 2);
  if (out[0] == '0') out[0] = ' ';
  return out;
}

void open_error_log(program_state& s) {
  // An existing log was opened before the list file and checked then.
  if (!s.references.error_log_held &&
      s.io.failed(open_file(s, file_id::error_log, platform::direction::output)))
    show_io_failure(s, output_file::error_log, file_operation::open);
  s.references.error_log_held = false;
  begin_output(s, output_file::error_log);
  s.references.error_log_open = true;  // open now: closed on every end
  s.references.log_entries = 0;
  std::string date = s.io.sys->read_date();
  std::string time = s.io.sys->read_time();
  date.resize(6, '0');
  time.resize(8, '0');
  std::string yymmdd = date;
  std::string ddmmyy = yymmdd.substr(4, 2) + yymmdd.substr(2, 2) + yymmdd.substr(0, 2);

  write_record(s, rule('\xC9', '\xD1', '\xBB'), '\f');
  write_record(s,
               std::string("\xBA") + std::string(texts::log_program) + "\xB3" +
                   std::string(texts::log_title) + "\xB3" + std::string(texts::log_date) +
                   dotted(ddmmyy) + " \xBA",
               '\n');
  write_record(s,
               std::string("\xBA") + std::string(texts::log_version) + "\xB3" +
                   std::string(42, ' ') + "\xB3" + std::string(texts::log_time) +
                   dotted(time.substr(0, 6)) + " \xBA",
               '\n');
  write_record(s, rule('\xC8', '\xCF', '\xBC'), '\n');
  write_record(s, std::string(texts::log_columns_1), '\n');
  write_record(s, std::string(texts::log_columns_2), '\n');
  write_record(s, std::string(record_width, '\xC4'), '\n');
}

// UTF-8 of CP437 bytes with the glyphs of document text; the control bytes
// that keep no glyph are shown as "?", so none reaches a terminal.
void append_visible(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    const char32_t glyph = platform::cp437::text_glyph(static_cast<unsigned char>(ch));
    if (glyph < 0x20)
      out.push_back('?');
    else
      platform::cp437::append_utf8(out, glyph);
  }
}

// The entry for standard error, in the form editors read: "FILE:LINE:
// error NNN: text [columns]", where FILE is the file the current line came
// from, LINE the line of that file (as an editor counts them: by line
// feeds) the current line began on and the columns those the log shows,
// trailing blanks removed. Entry 004 is about the document as a whole: no
// line, no columns.
std::string diagnostic_line(const program_state& s, error_number n) {
  using face::message;
  const input_record& in = s.input;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(n));
  std::string text;
  append_visible(text, texts::error_text(n));
  if (n == error_number::document_file)
    return face::text(message::log_entry_document,
                      {message_name(s, file_id::document), digits, text});
  std::string_view columns(in.line_buffer.data(), 15);
  const std::size_t used = columns.find_last_not_of(' ');
  std::string shown_columns;
  if (used != std::string_view::npos) {
    std::string visible;
    append_visible(visible, columns.substr(0, used + 1));
    shown_columns = face::text(message::log_entry_columns, {visible});
  }
  return face::text(message::log_entry,
                    {shown_name(line_source_name(s)), std::to_string(in.physical_line), digits,
                     text, shown_columns});
}

// The new problems behind the sorted part join it, each once.
void merge_problems(reference_record& r) {
  auto& all = r.problems;
  const auto merged = all.begin() + static_cast<std::ptrdiff_t>(r.problems_merged);
  std::sort(merged, all.end());
  std::inplace_merge(all.begin(), merged, all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  r.problems_merged = all.size();
}

// Notes a problem of the current pass unless an earlier pass reported it:
// a run whose copies repeat their problems keeps one element per problem,
// in a vector that grows in steps (no allocation per entry).
void note_problem(program_state& s, error_number n) {
  reference_record& r = s.references;
  if (r.problems_pass != s.run.pass_number) {
    merge_problems(r);
    r.problems_pass = s.run.pass_number;
  }
  const std::array<std::uint64_t, 2> problem = {
      s.input.document_lines, s.input.included_lines << 16 | static_cast<std::uint64_t>(n)};
  const auto merged = r.problems.begin() + static_cast<std::ptrdiff_t>(r.problems_merged);
  if (!std::binary_search(r.problems.begin(), merged, problem)) r.problems.push_back(problem);
}

// With --diagnostics or -q, or where there is no error log, entries go to
// standard error; not where the log itself is standard error, whose records
// a line between them would break.
bool diagnostics_wanted(const program_state& s) {
  return (s.options.diagnostics || s.options.quiet ||
          s.run.error_log_place == file_place::nowhere) &&
         !s.run.error_log_on_standard_error;
}

}  // namespace

bool summary_wanted(const program_state& s) {
  return !s.options.quiet && !s.options.diagnostics && s.run.error_log_place == file_place::named &&
         !s.run.error_log_on_standard_error;
}

bool entries_on_standard_error(const program_state& s) {
  return diagnostics_wanted(s) && s.run.pass_number == 1;
}

void log_error(program_state& s, error_number n) {
  reference_record& r = s.references;
  const std::string_view text = texts::error_text(n);
  // On standard error too when asked for: the entries of the first pass
  // (later copies repeat them) and 004, which ends the run. Written before
  // the log is touched, so that a log that cannot be written hides none;
  // where there is no log, they are its entries.
  if (diagnostics_wanted(s) && (s.run.pass_number == 1 || n == error_number::document_file))
    s.io.sys->diagnostic(diagnostic_line(s, n));
  r.entries_logged = true;
  if (summary_wanted(s)) note_problem(s, n);
  if (s.run.error_log_place == file_place::nowhere) return;
  if (!r.error_log_open) open_error_log(s);
  ++r.error_serial;
  ++r.log_entries;

  char record[78];
  std::memset(record, ' ', sizeof record);
  edit_zero_suppressed(record, 7, r.error_serial);
  edit_zero_suppressed(record + 8, 7, s.input.document_line_number);
  if (s.input.included_line_number != 0)
    edit_zero_suppressed(record + 16, 7, s.input.included_line_number);
  std::memcpy(record + 24, s.input.line_buffer.data(), 15);
  std::memcpy(record + 40, text.data(), text.size() < 38 ? text.size() : 38);
  write_record(s, std::string(record, record_width), '\n');
}

void close_error_log(program_state& s) {
  if (!s.references.error_log_open) return;
  s.references.error_log_open = false;
  if (s.io.failed(s.io.sys->close(file_id::error_log)))
    show_io_failure(s, output_file::error_log, file_operation::close);
}

void write_log_summary(program_state& s) {
  using face::message;
  merge_problems(s.references);
  const std::size_t found = s.references.problems.size();
  if (found == 0) return;
  const auto held = static_cast<std::size_t>(s.references.log_entries);
  const std::string count = found == 1 ? face::text(message::one_error)
                                       : face::text(message::some_errors, {std::to_string(found)});
  const std::string document = message_name(s, file_id::document);
  const std::string log = message_name(s, file_id::error_log);
  if (held < found)
    write_message(s, message::errors_logged_fewer, {count, document, std::to_string(held), log});
  else
    write_message(s, message::errors_logged, {count, document, log});
}

}  // namespace satzpro::output
