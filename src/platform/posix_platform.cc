#include "platform/posix_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/cp437.h"

namespace satzpro::platform {

file_status status_from_errno(int error) {
  return {'9', static_cast<char>(error > 255 ? 255 : error)};
}

namespace {

// The standard descriptors that were closed when the program started.
bool closed_at_start[3] = {false, false, false};

}  // namespace

bool prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    closed_at_start[fd] = true;
    // The lowest free number is this one, as the ones below are open.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return false;
    if (null != fd) {
      dup2(null, fd);
      ::close(null);
    }
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
  return true;
}

namespace {

// The bytes of the whole rows at the start of bytes[0, n): up to and with
// the last LF (a list row never holds one; it ends with CR LF).
std::size_t whole_rows(const char* bytes, std::size_t n) {
  while (n > 0 && bytes[n - 1] != '\n') --n;
  return n;
}

// The list file's buffer as the signal handler sees it.
volatile sig_atomic_t guarded_fd = -1;
const char* guarded_buffer = nullptr;
std::size_t* guarded_length = nullptr;

void write_guarded_output() {
  if (guarded_fd < 0 || guarded_length == nullptr) return;
  const char* p = guarded_buffer;
  std::size_t n = *guarded_length;
  // The count goes to 0 before the write: should a second handler run, it
  // finds nothing left to write.
  *guarded_length = 0;
  const off_t start = lseek(guarded_fd, 0, SEEK_CUR);
  while (n > 0) {
    ssize_t k = ::write(guarded_fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      // The file ends on the last whole row, as after a failed write.
      const std::size_t done = static_cast<std::size_t>(p - guarded_buffer);
      if (start >= 0 && done > 0 &&
          ftruncate(guarded_fd, start + static_cast<off_t>(whole_rows(guarded_buffer, done))) != 0)
        return;
      return;
    }
    p += k;
    n -= static_cast<std::size_t>(k);
  }
}

// open(2) once more when a signal (a stop and continue, say) interrupts it
// while it waits, as on a FIFO without a writer or reader.
int open_retrying(const char* path, int flags, mode_t mode = 0) {
  for (;;) {
    const int fd = ::open(path, flags, mode);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// A terminal or /dev/null gives back nothing that is written to it: such a
// file may be an input and an output of the same run.
bool holds_what_is_written(mode_t mode) {
  return !S_ISCHR(mode) && !S_ISDIR(mode);
}

// Where a name leads: the existing file (links followed), or, for a name
// that does not exist yet, the directory it would be made in and its last
// component. `known` is false when neither can be found.
struct file_place {
  bool known = false;
  bool exists = false;
  dev_t dev = 0;  // of the file, or of the directory
  ino_t ino = 0;
  mode_t mode = 0;
  std::string last;
};

file_place place_of(std::string path) {
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return {true, true, st.st_dev, st.st_ino, st.st_mode, {}};
    if (errno != ENOENT) return {};
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // A symbolic link to a file that does not exist: creating the link's
    // name creates its target.
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
      char target[PATH_MAX];
      const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
      if (n <= 0 || static_cast<std::size_t>(n) == sizeof target) return {};
      path = target[0] == '/' || slash == std::string::npos
                 ? std::string(target, static_cast<std::size_t>(n))
                 : directory + std::string(target, static_cast<std::size_t>(n));
      continue;
    }
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.empty() || last == "." || last == "..") return {};
    struct stat dst {};
    if (::stat(directory.c_str(), &dst) != 0) return {};
    return {true, false, dst.st_dev, dst.st_ino, dst.st_mode, last};
  }
  return {};
}

}  // namespace

bool posix_platform::same_file(const std::string& input, const std::string& output) {
  if (input.empty() || output.empty()) return false;
  if (input.find('\0') != std::string::npos || output.find('\0') != std::string::npos) return false;
  const file_place a = place_of(input), b = place_of(output);
  if (!a.known || !b.known || a.exists != b.exists || a.dev != b.dev || a.ino != b.ino)
    return false;
  return a.exists ? holds_what_is_written(a.mode) : a.last == b.last;
}

bool posix_platform::is_standard_error(const std::string& name) {
  return names_open_descriptor(name, STDERR_FILENO);
}

bool posix_platform::list_directory(const std::string& name, std::vector<std::string>& names) {
  names.clear();
  if (name.find('\0') != std::string::npos) return false;
  DIR* dir = ::opendir(name.c_str());
  if (dir == nullptr) return false;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entry_name = entry->d_name;
    if (entry_name != "." && entry_name != "..") names.emplace_back(entry_name);
  }
  const bool complete = errno == 0;
  ::closedir(dir);
  return complete;
}

void posix_platform::guard_output(file_id file, const char* buffer, std::size_t* length) {
  guarded_fd = -1;
  guarded_buffer = buffer;
  guarded_length = length;
  guarded_file_ = file;
  guarding_ = true;
  guarded_fd = slot(file).fd;
}

namespace {

// True when standard output and standard error are the same terminal.
bool same_terminal_on_1_and_2() {
  struct stat out {
  }, err{};
  return isatty(STDOUT_FILENO) == 1 && isatty(STDERR_FILENO) == 1 &&
         fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 &&
         out.st_rdev == err.st_rdev;
}

void write_to_stderr(std::string_view text) {
  const char* p = text.data();
  std::size_t n = text.size();
  while (n > 0) {
    ssize_t k = ::write(STDERR_FILENO, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return;
    p += k;
    n -= static_cast<std::size_t>(k);
  }
}

}  // namespace

posix_platform::posix_platform(bool quiet) : terminal_(quiet) {
  hold_diagnostics_ = terminal_.shows_on_terminal() && same_terminal_on_1_and_2();
  set_fatal_signal_hook(write_guarded_output);
}

void posix_platform::diagnostic(std::string_view line) {
  if (hold_diagnostics_) {
    held_ += line;
    held_.push_back('\n');
    return;
  }
  // What the screen holds back comes first, so that the lines of both
  // streams stay in order where they meet.
  terminal_.flush();
  std::string text(line);
  text.push_back('\n');
  write_to_stderr(text);
}

void posix_platform::finish() {
  terminal_.finish();
  hold_diagnostics_ = false;
  write_to_stderr(held_);
  held_.clear();
}

posix_platform::~posix_platform() {
  finish();
  for (auto& h : handles_) {
    if (h.fd >= 0) ::close(h.fd);
    if (h.copy_fd >= 0) ::close(h.copy_fd);
  }
}

static void local_now(std::tm& tm, long& hundredths) {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &tm);
  hundredths = ts.tv_nsec / 10000000L;
}

std::string posix_platform::read_date() {
  std::tm tm{};
  long cc = 0;
  local_now(tm, cc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", (tm.tm_year + 1900) % 100, tm.tm_mon + 1,
                tm.tm_mday);
  return buf;
}

std::string posix_platform::read_time() {
  std::tm tm{};
  long cc = 0;
  local_now(tm, cc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%02ld", tm.tm_hour, tm.tm_min, tm.tm_sec, cc);
  return buf;
}

bool names_open_descriptor(const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  if (closed_at_start[fd] || name.empty() || name.find('\0') != std::string::npos ||
      ::stat(name.c_str(), &named) != 0 || ::fstat(fd, &open) != 0)
    return false;
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

bool standard_input_is_terminal() {
  return !closed_at_start[STDIN_FILENO] && isatty(STDIN_FILENO) == 1;
}

bool posix_platform::replaces_an_input(file_id file, const struct stat& st) {
  // The document and the list file are guarded for the whole run; the
  // included file while it is being read. A document read from its copy
  // is guarded as the file it was copied from, also a FIFO.
  for (file_id other : {file_id::document, file_id::included, file_id::list}) {
    if (other == file) continue;
    if (file == file_id::list && other != file_id::document) continue;
    const handle& o = slot(other);
    if (other == file_id::included && o.fd < 0) continue;
    const bool guarded =
        S_ISREG(st.st_mode) || (o.copy_fd >= 0 && holds_what_is_written(o.original_mode));
    if (o.known && o.dev == st.st_dev && o.ino == st.st_ino && guarded) {
      same_file_as_ = other;
      return true;
    }
  }
  return false;
}

file_status posix_platform::take_descriptor(file_id file, int fd, direction dir) {
  handle& h = slot(file);
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  if (dir == direction::input) {
    if (!known) {
      int e = errno;
      ::close(fd);
      return status_from_errno(e);
    }
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return {'9', detail_directory};
    }
    // An included file that is the open list file or error log would read
    // back the rows or entries of this run, and they would grow without end.
    if (file == file_id::included && holds_what_is_written(st.st_mode)) {
      for (file_id output : {file_id::list, file_id::error_log}) {
        const handle& o = slot(output);
        if (o.fd >= 0 && o.begun && o.known && o.dev == st.st_dev && o.ino == st.st_ino) {
          ::close(fd);
          return {'9', detail_same_file};
        }
      }
    }
  } else {
    h.start = lseek(fd, 0, SEEK_CUR);
    h.written = 0;
    h.cut = false;
    h.begun = false;
  }
  h.regular = known && S_ISREG(st.st_mode);
  h.holds = known && holds_what_is_written(st.st_mode);
  h.fd = fd;
  h.known = known;
  if (known) {
    h.dev = st.st_dev;
    h.ino = st.st_ino;
  }
  return status_ok;
}

namespace {

// The descriptor of a file open for the run, above the standard ones and
// closed on exec.
int duplicate(int fd) {
  return fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

}  // namespace

file_status posix_platform::open(file_id file, const std::string& name, direction dir) {
  handle& h = slot(file);
  if (h.fd >= 0) {
    ::close(h.fd);
    h.fd = -1;
  }
  // A document read from its copy: the copy from its start.
  if (h.copy_fd >= 0 && dir == direction::input) {
    h.fd = duplicate(h.copy_fd);
    if (h.fd < 0) return status_from_errno(errno);
    lseek(h.fd, 0, SEEK_SET);
    return status_ok;
  }
  if (name.empty()) return {'3', '5'};
  // A zero byte would cut the name the system sees: such a name opens nothing.
  if (name.find('\0') != std::string::npos) return status_from_errno(EINVAL);
  if (dir == direction::input) {
    int fd = open_retrying(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return status_from_errno(errno);
    return take_descriptor(file, fd, dir);
  }
  // Output: a name that leads to an input (for the error log and the
  // outline file also the list file) is refused before the open, which
  // would wait for a reader on a FIFO. The file is opened as it is, nothing
  // truncated; begin_output checks the descriptor itself once more and only
  // then cuts it, so that a name changed in between cannot make the run cut
  // another file.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {'9', detail_directory};
    if (replaces_an_input(file, st)) return {'9', detail_same_file};
  }
  const int fd = open_retrying(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0)
    return errno == EISDIR ? file_status{'9', detail_directory} : status_from_errno(errno);
  const file_status status = take_descriptor(file, fd, dir);
  h.cut = status.ok();
  return status;
}

file_status posix_platform::open_existing_output(file_id file, const std::string& name) {
  handle& h = slot(file);
  if (h.fd >= 0) {
    ::close(h.fd);
    h.fd = -1;
  }
  if (name.empty() || name.find('\0') != std::string::npos) return {'3', '5'};
  const int fd = open_retrying(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return status_from_errno(errno);
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int e = errno;
    ::close(fd);
    return status_from_errno(e);
  }
  const file_status status = take_descriptor(file, fd, direction::output);
  h.cut = status.ok();
  return status;
}

file_status posix_platform::begin_output(file_id file) {
  handle& h = slot(file);
  if (h.fd < 0) return {'9', static_cast<char>(EBADF)};
  struct stat st {};
  if (fstat(h.fd, &st) != 0) return status_from_errno(errno);
  if (replaces_an_input(file, st)) {
    ::close(h.fd);
    h.fd = -1;
    return {'9', detail_same_file};
  }
  if (h.cut && S_ISREG(st.st_mode) && ftruncate(h.fd, 0) != 0) return status_from_errno(errno);
  h.begun = true;
  h.written = 0;
  return status_ok;
}

file_identity posix_platform::identity(file_id file) {
  const handle& h = slot(file);
  if (h.fd < 0 || !h.known || !h.holds) return {};
  return {true, static_cast<unsigned long long>(h.dev), static_cast<unsigned long long>(h.ino)};
}

file_identity posix_platform::identity_of(const std::string& name) {
  struct stat st {};
  if (name.empty() || name.find('\0') != std::string::npos || ::stat(name.c_str(), &st) != 0 ||
      !holds_what_is_written(st.st_mode))
    return {};
  return {true, static_cast<unsigned long long>(st.st_dev),
          static_cast<unsigned long long>(st.st_ino)};
}

file_status posix_platform::open_standard(file_id file) {
  const direction dir = file == file_id::document ? direction::input : direction::output;
  handle& h = slot(file);
  if (h.copy_fd >= 0) return open(file, {}, dir);
  if (h.fd >= 0) {
    ::close(h.fd);
    h.fd = -1;
  }
  const int number = file == file_id::document ? STDIN_FILENO
                     : file == file_id::list   ? STDOUT_FILENO
                                               : STDERR_FILENO;
  // Closed when the program started: /dev/null stands in for it.
  if (closed_at_start[number]) return status_from_errno(EBADF);
  const int fd = duplicate(number);
  if (fd < 0) return status_from_errno(errno);
  struct stat st {};
  if (dir == direction::output && fstat(fd, &st) == 0 && replaces_an_input(file, st)) {
    ::close(fd);
    return {'9', detail_same_file};
  }
  const file_status status = take_descriptor(file, fd, dir);
  if (!status.ok()) return status;
  if (dir == direction::input) {
    // A regular file on standard input is read from where it stood at the
    // first open, each time.
    if (h.regular && h.start < 0) h.start = lseek(fd, 0, SEEK_CUR);
    if (h.regular && h.start >= 0) lseek(fd, h.start, SEEK_SET);
  } else {
    // What stood in a redirected file before the run is not the run's to
    // cut back after a failed write.
    h.start = -1;
  }
  return status;
}

file_status posix_platform::copy_to_temporary(file_id file, temporary_copy& copy) {
  handle& h = slot(file);
  if (h.fd < 0) return status_from_errno(EBADF);
  if (isatty(h.fd) == 1) {
    copy.terminal = true;
    return status_from_errno(ENOTTY);
  }
  struct stat original {};
  if (fstat(h.fd, &original) != 0) return status_from_errno(errno);
  const char* directory = std::getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0') directory = "/tmp";
  copy.directory = directory;
  std::string path = copy.directory + "/satzpro-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return status_from_errno(errno);
  ::unlink(path.c_str());
  auto fail = [fd](int error) {
    ::close(fd);
    return status_from_errno(error);
  };
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t n = ::read(h.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t k = ::write(fd, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) return fail(k < 0 ? errno : EIO);
      done += k;
    }
  }
  struct stat made {};
  if (fstat(fd, &made) != 0) return fail(errno);
  const int reading = duplicate(fd);
  if (reading < 0) return fail(errno);
  lseek(reading, 0, SEEK_SET);
  ::close(h.fd);
  h.fd = reading;
  h.copy_fd = fd;
  h.original_mode = original.st_mode;
  h.regular = true;
  copy.made = true;
  copy.original = {true, static_cast<unsigned long long>(original.st_dev),
                   static_cast<unsigned long long>(original.st_ino)};
  copy.copy = {true, static_cast<unsigned long long>(made.st_dev),
               static_cast<unsigned long long>(made.st_ino)};
  return status_ok;
}

file_status posix_platform::read(file_id file, char* buffer, std::size_t capacity,
                                 std::size_t& got) {
  got = 0;
  handle& h = slot(file);
  if (h.fd < 0) return {'9', static_cast<char>(EBADF)};
  for (;;) {
    ssize_t n = ::read(h.fd, buffer, capacity);
    if (n < 0) {
      if (errno == EINTR) continue;
      return status_from_errno(errno);
    }
    if (n == 0) return status_end;
    got = static_cast<std::size_t>(n);
    return status_ok;
  }
}

file_status posix_platform::write(file_id file, const char* bytes, std::size_t size) {
  handle& h = slot(file);
  if (h.fd < 0) return {'9', static_cast<char>(EBADF)};

  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(h.fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Nothing taken although bytes were given: it would take nothing
      // again, so that is a failure too.
      const int error = n < 0 ? errno : EIO;
      // Each write hands over whole rows or records: of the part that a
      // full disk or a size limit let through, what follows the last whole
      // row of the list file (all of an error-log record) is cut off again,
      // so that the file ends on the last whole one.
      if (done > 0 && h.start >= 0) {
        const off_t keep = h.start + h.written +
                           static_cast<off_t>(file == file_id::list ? whole_rows(bytes, done) : 0);
        if (ftruncate(h.fd, keep) == 0) {
          lseek(h.fd, keep, SEEK_SET);
          h.written = keep - h.start;
        }
      }
      return status_from_errno(error);
    }
    done += static_cast<std::size_t>(n);
  }
  h.written += static_cast<off_t>(size);
  return status_ok;
}

file_status posix_platform::close(file_id file) {
  handle& h = slot(file);
  if (guarding_ && file == guarded_file_) guarded_fd = -1;
  if (h.fd < 0) return {'9', static_cast<char>(EBADF)};
  int fd = h.fd;
  h.fd = -1;
  if (::close(fd) != 0) return status_from_errno(errno);
  return status_ok;
}

file_kind kind_of_file(const std::string& name) {
  struct stat st {};
  if (name.empty() || name.find('\0') != std::string::npos || ::stat(name.c_str(), &st) != 0)
    return file_kind::missing;
  return S_ISREG(st.st_mode)   ? file_kind::regular
         : S_ISDIR(st.st_mode) ? file_kind::directory
                               : file_kind::other;
}

bool posix_platform::other_file_exists(const std::string& name, const std::string& document) {
  struct stat st {};
  if (name.empty() || ::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  struct stat doc {};
  return ::stat(document.c_str(), &doc) != 0 || doc.st_dev != st.st_dev || doc.st_ino != st.st_ino;
}

}  // namespace satzpro::platform
