/*
 * Puts the cause of a fatal end into one line and keeps it in fatal_line until it is written out.
 * The wording is drawn from last_file_status, so it must be made while that still holds the
 * failure in question. show_io_failure does this just before it ends the process.
 */
#include "output/fatal_lines.h"

#include <cstring>

#include "output/file_names.h"
#include "output/standard_error.h"

namespace satzpro::output {

using face::message;
using platform::file_id;

std::string failure_reason(platform::file_status status) {
  if (status.from_system() && status.second != '\0')
    return std::strerror(static_cast<unsigned char>(status.second));
  // A status without a system error number is quoted in its two parts: "9   013" gives "9" and
  // "013".
  std::string status_text = format_file_status(status);
  return face::text(message::file_status, {status_text.substr(0, 1), status_text.substr(4)});
}

std::string file_failure(const program_state& s, file_id file, file_operation op) {
  const platform::file_status status = s.io.last_file_status;
  const std::string name = message_name(s, file);
  // The two special details are tested first, as the general wording below would hide them.
  if (status.failed_with(platform::detail_directory))
    return face::text(message::is_a_directory, {name});
  if (status.failed_with(platform::detail_same_file) && op == file_operation::open)
    return face::text(message::is_the_same_file, {name, message_name(s, s.io.sys->same_file_as())});
  const message failed = op == file_operation::open    ? message::cannot_open
                         : op == file_operation::read  ? message::read_failed
                         : op == file_operation::write ? message::write_failed
                                                       : message::close_failed;
  return face::text(failed, {name, failure_reason(status)});
}

void note_fatal_end(program_state& s, std::string_view what) {
  // A second cause is dropped, even a more general one for the same failure.
  if (!s.run.fatal_line.empty()) return;
  s.run.fatal_line = face::named_line(program, what);
}

void write_fatal_line(program_state& s) {
  if (!s.run.fatal_line.empty()) s.io.sys->diagnostic(s.run.fatal_line);
}

}  // namespace satzpro::output
