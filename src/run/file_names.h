// The names of the run's files as the system sees them, for messages on
// standard error.
#pragma once

#include <string>

#include "platform/platform.h"
#include "state/program_state.h"

namespace satzpro::run {

// The name of `file` (for the included file: the one named by the last
// "..ED=") as bytes of the system's character set.
std::string system_name(const program_state& s, platform::file_id file);

}  // namespace satzpro::run
