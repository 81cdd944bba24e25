// The line on standard error that says why a run ended fatally, as
// "NAME: cause" after the program's name: noted where the failure is found, written by the
// run frame once the screen has shown its last line. A run notes one line,
// its first fatal end.
#pragma once

#include <string>
#include <string_view>

#include "output/failure_screens.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satzpro::output {

// "NAME: cause" (NAME with its control bytes shown as "?") for `op` on `file` failed with
// last_file_status: "cannot open", "read failed", "write failed" or "close failed" with the
// system's reason, or "is a directory", or "is the same file as OTHER" for an output that would
// replace an input.
std::string file_failure(const program_state& s, platform::file_id file, file_operation op);

// The reason in words for a failed file status: the system's text of its
// error number, or the file status itself when it carries none.
std::string failure_reason(platform::file_status status);

// Notes `what` after the program's name unless the run has noted a line
// already.
void note_fatal_end(program_state& s, std::string_view what);

// Writes the noted line, if any, to standard error.
void write_fatal_line(program_state& s);

}  // namespace satzpro::output
