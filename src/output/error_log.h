// The error log: created on the first problem of a pass with its boxed
// header, then one 72-character record per problem.
#pragma once

#include <string_view>

#include "state/program_state.h"

namespace satzpro::output {

// Appends one entry for error number "001".."004" with the current line
// numbers and the first 15 characters of line_buffer.
void log_error(program_state& s, std::string_view error_number);
// Closes the error log if it is open.
void close_error_log(program_state& s);

}  // namespace satzpro::output
