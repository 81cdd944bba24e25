// Screen messages of the run: padded message lines, the fatal message for
// the document, the I/O failure screens.
#include "output/failure_screens.h"

#include <cstdio>
#include <string>

#include "output/fatal_lines.h"
#include "state/texts.h"

namespace satzpro::output {

// Text beyond 79 characters is cut; the blanks cover what an earlier, longer message left on the
// line. The screen line itself does not move, so callers advance it.
void display_message(program_state& s, std::string_view text) {
  std::string message(text.substr(0, 79));
  message.resize(79, ' ');
  s.io.sys->set_position(s.run.screen_line, 1);
  s.io.sys->display_text(message);
}

std::string format_file_status(platform::file_status status) {
  char digits[4];
  // The cast keeps a detail byte above 127 positive: '9' with byte 200 gives "9   200".
  // failure_reason takes this text apart by position, with the digits from offset 4 on.
  std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned char>(status.second));
  std::string out(1, status.first);
  out += "   ";
  out += digits;
  return out;
}

void show_io_failure(program_state& s, output_file which, file_operation op) {
  s.run.screen_column = 1;
  ++s.run.screen_line;
  platform::file_id file = platform::file_id::list;
  std::string_view kind = texts::io_list_file;
  std::string_view name = s.run.list_name.view();
  if (which == output_file::error_log) {
    file = platform::file_id::error_log;
    kind = texts::io_error_log;
    name = s.run.error_log_name.view();
  } else if (which == output_file::outline) {
    file = platform::file_id::outline;
    kind = texts::io_outline_file;
    name = s.options.outline_name;
  }
  std::string_view lines[4] = {texts::io_failure, kind, name, {}};
  // The array holds only views, so this string must live until the loop has shown it.
  std::string status = format_file_status(s.io.last_file_status);
  lines[3] = status;
  for (std::string_view l : lines) {
    display_message(s, l);
    ++s.run.screen_line;
  }
  // Noted before the throw, since nothing after it runs here; a cause noted earlier is kept.
  note_fatal_end(s, file_failure(s, file, op));
  throw process_end{1};
}

}  // namespace satzpro::output
