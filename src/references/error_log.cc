/*
 * Writes the error log in fixed-width records. log_error builds one entry, opens the file with its
 * framed heading if error_log_open is not yet set, and passes the entry to write_record; until
 * then the file stays unopened. close_error_log relies on the same flag. A status above '0' leads
 * to show_io_failure, which does not return, so the code after each check runs only on success.
 */
#include "references/error_log.h"

#include <cstring>
#include <string>

#include "run/files.h"
#include "state/texts.h"

namespace satzpro::references {

using platform::file_id;

namespace {

constexpr int record_width = 72;

// The control character goes first and a CR last, so the line feed after a record comes from the
// next one. A record of 60 characters gets 12 blanks, a longer one than 72 is cut, and 74 bytes go
// out.
void write_record(program_state& s, const std::string& record, char before) {
  std::string bytes;
  bytes.reserve(record_width + 2);
  bytes.push_back(before);
  bytes.append(record, 0, record_width);
  bytes.resize(1 + record_width, ' ');
  bytes.push_back('\r');
  platform::file_status st = s.io.sys->write(file_id::error_log, bytes.data(), bytes.size());
  s.input.last_file_status = st;
  if (st.first > '0')
    run::show_io_failure(s, run::output_file::error_log, run::file_operation::write);
}

// 1 + 9 + 1 + 42 + 1 + 17 + 1 makes 72 characters, with junctions in columns 11 and 54.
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
  platform::file_status st = s.io.sys->open(file_id::error_log, name_of(s.run.error_log_name),
                                            platform::direction::output);
  s.input.last_file_status = st;
  if (st.first > '0')
    run::show_io_failure(s, run::output_file::error_log, run::file_operation::open);
  s.references.error_log_open = true;  // open now: closed on every end
  std::string date = s.io.sys->read_date();
  std::string time = s.io.sys->read_time();
  // Zeros fill a short answer so that the substr calls below stay in range. The date 240309
  // becomes 090324 and prints as " 9.03.24".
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

}  // namespace

void log_error(program_state& s, std::string_view error_number) {
  reference_record& r = s.references;
  // Three characters are copied unchecked, so the caller must pass at least three.
  std::memcpy(r.error_number.data(), error_number.data(), 3);
  if (!r.error_log_open) open_error_log(s);
  ++r.error_serial;

  // The fields start at offsets 0, 8, 16, 24 and 40. Of the 78 characters the first 72 are
  // written, which leaves 32 for the text.
  char record[78];
  std::memset(record, ' ', sizeof record);
  edit_zero_suppressed(record, 7, r.error_serial);
  edit_zero_suppressed(record + 8, 7, s.input.document_line_number);
  if (s.input.included_line_number != 0)
    edit_zero_suppressed(record + 16, 7, s.input.included_line_number);
  std::memcpy(record + 24, s.input.line_buffer.data(), 15);
  std::string_view text = texts::error_other;
  std::string_view n(r.error_number.data(), 3);
  if (n == "001")
    text = texts::error_001;
  else if (n == "002")
    text = texts::error_002;
  else if (n == "003")
    text = texts::error_003;
  else if (n == "004")
    text = texts::error_004;
  std::memcpy(record + 40, text.data(), text.size() < 38 ? text.size() : 38);
  write_record(s, std::string(record, record_width), '\n');
}

void close_error_log(program_state& s) {
  if (!s.references.error_log_open) return;
  // Cleared before the close, so that a further call after a failed close returns at once.
  s.references.error_log_open = false;
  platform::file_status st = s.io.sys->close(file_id::error_log);
  s.input.last_file_status = st;
  if (st.first > '0')
    run::show_io_failure(s, run::output_file::error_log, run::file_operation::close);
}

}  // namespace satzpro::references
