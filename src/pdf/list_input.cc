/*
 * Reads a file or standard input to its end with plain system calls, in chunks of 64 KiB, because
 * a pipe does not tell its size beforehand.
 */
#include "pdf/list_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace satzpro::pdf {

bool read_list(const std::string& name, std::string& text, std::string& error) {
  text.clear();
  const bool standard_input = name == "-";
  const int fd = standard_input ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  // The size merely saves reallocations; the loop below does not rely on it.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    text.reserve(static_cast<std::size_t>(info.st_size));
  constexpr std::size_t chunk = 1 << 16;
  bool ok = true;
  for (;;) {
    const std::size_t used = text.size();
    // Grows the text first, reads into the new tail, then cuts it back to the bytes that arrived.
    text.resize(used + chunk);
    const ssize_t got = ::read(fd, text.data() + used, chunk);
    if (got < 0 && errno == EINTR) {
      text.resize(used);
      continue;
    }
    text.resize(used + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got == 0) break;
    if (got < 0) {
      // Taken before close, which could change errno.
      error = std::strerror(errno);
      ok = false;
      break;
    }
  }
  if (!standard_input) ::close(fd);
  return ok;
}

}  // namespace satzpro::pdf
