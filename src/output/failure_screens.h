// Screen messages of the run and the I/O failure screens of the outputs.
#pragma once

#include <string>
#include <string_view>

#include "state/program_state.h"

namespace satzpro::output {

// Shows `text` padded to 79 characters at column 1 of the screen line.
void display_message(program_state& s, std::string_view text);

enum class output_file { list, error_log, outline };
// The file operation that failed, for the line on standard error.
enum class file_operation { open, read, write, close };
// The I/O failure screen of the file after `op` failed with
// last_file_status; ends the process.
[[noreturn]] void show_io_failure(program_state& s, output_file which, file_operation op);

// "S   ddd" from last_file_status.
std::string format_file_status(platform::file_status status);

}  // namespace satzpro::output
