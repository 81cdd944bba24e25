// libFuzzer entry: every input is one whole run of the program.
#include <cstddef>
#include <cstdint>

#include "fuzz/run_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  satzpro::fuzz::run_input(data, size);
  return 0;
}
