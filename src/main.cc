#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/options.h"
#include "platform/posix_platform.h"
#include "run/run_frame.h"

namespace {

// Writes text to standard output; true when all of it was written,
// otherwise the system's reason goes to standard error.
bool print_text(const char* text) {
  std::size_t size = std::strlen(text);
  if (std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0) return true;
  std::fprintf(stderr, "satzpro: write error: %s\n", std::strerror(errno));
  return false;
}

}  // namespace

// "--help" and "--version" print to standard output and end at once; a
// usage error ends with its message on standard error; otherwise the
// arguments that are not options name the files of a run.
int main(int argc, char** argv) {
  if (!satzpro::platform::prepare_process()) return 1;
  using satzpro::cli::command_action;
  const satzpro::cli::command_line command = satzpro::cli::parse_command_line(argc, argv);
  switch (command.action) {
    case command_action::help:
      return print_text(satzpro::cli::help_text) ? 0 : 1;
    case command_action::version:
      return print_text(satzpro::cli::version_text().c_str()) ? 0 : 1;
    case command_action::usage_error:
      return 1;
    case command_action::run:
      break;
  }
  satzpro::platform::posix_platform sys(command.operands, command.options.quiet);
  int code = satzpro::run::run_program(sys, command.options);
  sys.finish();
  return code;
}
