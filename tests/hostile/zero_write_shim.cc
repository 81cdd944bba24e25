// A stand-in for write(2), preloaded into the program by the hostile checks:
// a write of one or more bytes to the descriptor that SATZPRO_ZERO_WRITE
// names takes nothing and returns 0, as no file of Linux does but the system
// call allows. "fd:N" names descriptor N; any other text is the end of the
// path the descriptor is open on.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool takes_nothing(int fd) {
  const char* which = std::getenv("SATZPRO_ZERO_WRITE");
  if (which == nullptr) return false;
  if (std::strncmp(which, "fd:", 3) == 0) return fd == std::atoi(which + 3);
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  const std::size_t tail = std::strlen(which);
  return static_cast<std::size_t>(n) >= tail && std::strcmp(target + n - tail, which) == 0;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  using write_call = ssize_t (*)(int, const void*, size_t);
  static const write_call next = reinterpret_cast<write_call>(dlsym(RTLD_NEXT, "write"));
  if (size > 0 && takes_nothing(fd)) return 0;
  return next(fd, bytes, size);
}
