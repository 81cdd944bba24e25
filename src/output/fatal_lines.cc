/*
 * Builds the text that says why a file operation failed and holds it until it is written.
 * file_failure reads last_file_status, so it must be called before another file operation replaces
 * that status. note_fatal_end stores a line in s.run, and write_fatal_line later passes it to the
 * system's diagnostic output.
 */
#include "output/fatal_lines.h"

#include <cstring>

#include "output/file_names.h"

namespace satzpro::output {

using platform::file_id;

std::string failure_reason(platform::file_status status) {
  // The second byte is an error number here; the cast keeps values above 127 from turning
  // negative.
  if (status.first == '9' && status.second != '\0')
    return std::strerror(static_cast<unsigned char>(status.second));
  std::string status_text = format_file_status(status);
  // Keeps character 0 and everything from character 4 on; substr throws if the text has fewer than
  // 4 characters.
  return "file status " + status_text.substr(0, 1) + " " + status_text.substr(4);
}

std::string file_failure(const program_state& s, file_id file, file_operation op) {
  const platform::file_status status = s.input.last_file_status;
  std::string line = system_name(s, file) + ": ";
  if (status.first == '9' && status.second == platform::detail_directory)
    return line + "is a directory";
  if (status.first == '9' && status.second == platform::detail_same_file &&
      op == file_operation::open)
    return line + "is the same file as " + system_name(s, s.io.sys->same_file_as());
  switch (op) {
    case file_operation::open:
      line += "cannot open: ";
      break;
    case file_operation::read:
      line += "read failed: ";
      break;
    case file_operation::write:
      line += "write failed: ";
      break;
    case file_operation::close:
      line += "close failed: ";
      break;
  }
  return line + failure_reason(status);
}

void note_fatal_end(program_state& s, std::string_view what) {
  if (!s.run.fatal_line.empty()) return;
  s.run.fatal_line = "satzpro: ";
  s.run.fatal_line += what;
}

void write_fatal_line(program_state& s) {
  if (!s.run.fatal_line.empty()) s.io.sys->diagnostic(s.run.fatal_line);
}

}  // namespace satzpro::output
