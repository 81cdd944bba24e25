#include <cstdio>
#include <cstring>

#include "platform/posix_platform.h"
#include "run/run_frame.h"

namespace {

constexpr const char* version_text = "satzpro 1.0\n";

constexpr const char* help_text =
    "Usage: satzpro [DOCUMENT [LIST [ERRORLOG]]] [;]\n"
    "       satzpro --help | --version\n"
    "\n"
    "Formats DOCUMENT (a text file with command lines beginning with \"..\")\n"
    "into the list file LIST and records every problem in ERRORLOG.\n"
    "\n"
    "Names are separated by blanks or commas. Missing names are asked for\n"
    "in a dialog; a \";\" takes the derived names for the rest without\n"
    "asking (quote it in the shell: 'MANUAL;'). Default extensions:\n"
    "  .DOC  document (added when the name has no extension)\n"
    "  .LST  list file (CP437, form feed before every page, CR LF line ends)\n"
    "  .FHL  error log (written only when a problem is found)\n"
    "\n"
    "Exit status: 0 after an orderly end (also with error-log entries, and\n"
    "when the dialog is cancelled with Escape); 1 after a fatal end.\n"
    "\n"
    "View a list file:   iconv -f CP437 -t UTF-8 FILE.LST | less\n"
    "Print it as PDF:    satzpro-pdf FILE.LST\n"
    "See satzpro(1) and the manual in examples/MANUAL.DOC.\n";

// Writes text to standard output; true when all of it was written.
bool print_text(const char* text) {
  std::size_t size = std::strlen(text);
  return std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

}  // namespace

// "--help" and "--version" as the only argument print to standard output
// and end at once; every other command line names the files of a run.
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return print_text(help_text) ? 0 : 1;
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return print_text(version_text) ? 0 : 1;
  satzpro::platform::posix_platform sys(argc, argv);
  int code = satzpro::run::run_program(sys);
  sys.flush_screen();
  return code;
}
