// A stand-in for open(2), preloaded into the program by the hostile checks:
// the first open that may create the file SATZPRO_SWAP_LINK names (an
// output's open) finds that symbolic link repointed at SATZPRO_SWAP_TARGET
// first, as if another process had changed it between the program's check
// of the name and its open.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

void swap_before(const char* path, int flags) {
  static bool swapped = false;
  const char* link = std::getenv("SATZPRO_SWAP_LINK");
  const char* target = std::getenv("SATZPRO_SWAP_TARGET");
  if (swapped || link == nullptr || target == nullptr || (flags & O_CREAT) == 0 ||
      std::strcmp(path, link) != 0)
    return;
  swapped = true;
  unlink(link);
  if (symlink(target, link) != 0) std::abort();
}

mode_t mode_of(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using open_call = int (*)(const char*, int, ...);

// The system's open of that name, after the swap.
int swapped_open(const char* symbol, const char* path, int flags, mode_t mode) {
  const auto next = reinterpret_cast<open_call>(dlsym(RTLD_NEXT, symbol));
  swap_before(path, flags);
  return next(path, flags, mode);
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return swapped_open("open", path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return swapped_open("open64", path, flags, mode);
}
