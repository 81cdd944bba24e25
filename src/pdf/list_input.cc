/*
 * Reads a whole file or standard input into one anonymous memory mapping that list_text owns and
 * unmaps. read_list asks reserve_more for room, reads straight to the end of the text and grows
 * the size by what arrived, until a read returns nothing. Growing may move the mapping, so a view
 * of the text may be taken only once reading is over.
 */
#include "pdf/list_input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace satzpro::pdf {

namespace {

// The first block for a list of unknown size; a full block doubles.
constexpr std::size_t first_block = std::size_t{1} << 20;
// The most one read asks for.
constexpr std::size_t read_chunk = std::size_t{1} << 20;

}  // namespace

list_text::~list_text() {
  if (data_ != nullptr) munmap(data_, capacity_);
}

bool list_text::reserve_more(std::size_t more) {
  if (capacity_ - size_ >= more) return true;
  // With 3 MiB held and full, a request for 1 MiB maps 6 MiB; a first request for 301 bytes still
  // maps 1 MiB.
  const std::size_t wanted = std::max(size_ + more, std::max(first_block, 2 * capacity_));
  void* block = data_ == nullptr ? mmap(nullptr, wanted, PROT_READ | PROT_WRITE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                 : mremap(data_, capacity_, wanted, MREMAP_MAYMOVE);
  // A failed mremap leaves the old block mapped, so the text read so far stays valid and the
  // destructor still unmaps it.
  if (block == MAP_FAILED) return false;
  data_ = static_cast<char*>(block);
  capacity_ = wanted;
  return true;
}

bool read_list(const std::string& name, list_text& text, std::string& error) {
  const bool standard_input = name == "-";
  const int fd = standard_input ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // A regular file fits its block: one byte more finds its end.
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  // The result is not needed: without room the loop asks again and reports the failure.
  if (known && S_ISREG(info.st_mode) && info.st_size > 0)
    text.reserve_more(static_cast<std::size_t>(info.st_size) + 1);
  if (known && !standard_input) text.modified = info.st_mtime;
  bool ok = true;
  for (;;) {
    if (text.room() == 0 && !text.reserve_more(read_chunk)) {
      error = std::strerror(ENOMEM);
      ok = false;
      break;
    }
    const ssize_t got = ::read(fd, text.end(), std::min(text.room(), read_chunk));
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) break;
    if (got < 0) {
      error = std::strerror(errno);
      ok = false;
      break;
    }
    text.grow(static_cast<std::size_t>(got));
  }
  if (!standard_input) ::close(fd);
  return ok;
}

}  // namespace satzpro::pdf
