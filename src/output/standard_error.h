// The lines a run writes on standard error, each through the platform
// (which holds them back while the screen shows): named by the program,
// their texts in face/messages.h.
#pragma once

#include <initializer_list>
#include <string_view>

#include "face/messages.h"
#include "state/program_state.h"

namespace satzpro::output {

inline constexpr std::string_view program = face::satzpro;

// Writes the line of `m` filled with `args`.
void write_message(program_state& s, face::message m,
                   std::initializer_list<std::string_view> args = {});

}  // namespace satzpro::output
