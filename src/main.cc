#include "cli/options.h"
#include "face/command_face.h"
#include "face/messages.h"
#include "platform/posix_platform.h"
#include "run/run_frame.h"

// "--help" and "--version" print to standard output and end at once; a
// usage error ends with its message on standard error; otherwise the
// arguments that are not options name the files of a run.
int main(int argc, char** argv) {
  if (!satzpro::platform::prepare_process()) return 1;
  namespace face = satzpro::face;
  const satzpro::cli::command_line command = satzpro::cli::parse_command_line(argc, argv);
  if (const auto code =
          face::exit_without_run(face::satzpro, command.action, satzpro::cli::help_text))
    return *code;
  satzpro::platform::posix_platform sys(command.options.quiet);
  int code = satzpro::run::run_program(sys, command.options, command.names);
  sys.finish();
  return code;
}
