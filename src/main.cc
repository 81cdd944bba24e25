#include "platform/posix_platform.h"
#include "run/run_frame.h"

int main(int argc, char** argv) {
  satzpro::platform::posix_platform sys(argc, argv);
  int code = satzpro::run::run_program(sys);
  sys.flush_screen();
  return code;
}
