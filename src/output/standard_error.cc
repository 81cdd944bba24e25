/*
 * Turns a message and its arguments into one line for the platform's diagnostic call.
 */
#include "output/standard_error.h"

namespace satzpro::output {

void write_message(program_state& s, face::message m,
                   std::initializer_list<std::string_view> args) {
  s.io.sys->diagnostic(face::line(program, m, args));
}

}  // namespace satzpro::output
