/*
 * Sends PDF bytes through one buffered stream to standard output, to an existing device or FIFO,
 * or to a temporary file beside the target. The caller runs open, then write as often as needed,
 * then commit, which renames the temporary file over the target only if no step failed. A
 * temporary file that isn't committed is removed, at the latest by the destructor. The signal
 * handler shares one path buffer and one flag with this code, so it covers one pending file at a
 * time.
 */
#include "pdf/pdf_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>

namespace satzpro::pdf {

namespace {

// The temporary file a signal removes before the program ends by it.
char pending_path[4096] = "";
volatile std::sig_atomic_t pending = 0;

constexpr int cleanup_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Uses only calls allowed in a signal handler. The raised signal stays blocked until the handler
// returns, then ends the program by its default action, so a parent process sees the real cause.
void remove_pending(int signal_number) {
  if (pending != 0) unlink(pending_path);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void watch(const std::string& path) {
  if (path.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, path.c_str(), path.size() + 1);
  pending = 1;
  struct sigaction action {};
  action.sa_handler = remove_pending;
  sigemptyset(&action.sa_mask);
  for (int s : cleanup_signals) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    // A signal ignored from the start, such as SIGHUP under nohup, stays ignored.
    if (old.sa_handler != SIG_IGN) sigaction(s, &action, nullptr);
  }
}

void unwatch() {
  pending = 0;
}

constexpr std::size_t buffer_size = 1 << 16;

// The permissions a new file gets.
mode_t new_file_mode() {
  // The mask can be read only by setting it, so it is put back at once; 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The template of the temporary file beside name: its last component cut so
// that it fits, with the six letters mkostemp fills in, the directory's
// longest file name.
std::string temporary_template(const std::string& name) {
  constexpr std::string_view letters = ".XXXXXX";
  const std::size_t slash = name.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::string directory = base == 0 ? "." : name.substr(0, base);
  const long limit = pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::size_t longest = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  std::size_t keep = name.size() - base;
  // With a limit of 255, a last component of 250 bytes keeps 248, and the seven bytes of the
  // suffix fill it up.
  if (keep + letters.size() > longest)
    keep = longest > letters.size() ? longest - letters.size() : 0;
  return name.substr(0, base + keep) + std::string(letters);
}

}  // namespace

pdf_output::~pdf_output() {
  discard();
}

bool pdf_output::open(const std::string& name, std::string& error) {
  name_ = name;
  if (name == "-") {
    standard_output_ = true;
    stream_ = stdout;
    return true;
  }
  struct stat info {};
  const bool exists = stat(name.c_str(), &info) == 0;
  int fd = -1;
  // The rename would replace a file the user may not write.
  if (exists && S_ISREG(info.st_mode) && access(name.c_str(), W_OK) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // Renaming over a device or FIFO would put a regular file in its place, so it is opened
  // directly.
  if (exists && !S_ISREG(info.st_mode)) {
    fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  } else {
    // A signal that comes between creating the file and watching it waits.
    sigset_t signals, old_mask;
    sigemptyset(&signals);
    for (int sig : cleanup_signals) sigaddset(&signals, sig);
    sigprocmask(SIG_BLOCK, &signals, &old_mask);
    temporary_ = temporary_template(name);
    fd = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd >= 0) {
      watch(temporary_);
    } else {
      temporary_.clear();
    }
    const int saved_errno = errno;
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    errno = saved_errno;
    // mkostemp creates the file with mode 0600; a replaced file's permission bits carry over
    // instead.
    if (fd >= 0) fchmod(fd, exists ? (info.st_mode & 07777) : new_file_mode());
  }
  if (fd < 0 || (stream_ = fdopen(fd, "wb")) == nullptr) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    discard();
    return false;
  }
  std::setvbuf(stream_, nullptr, _IOFBF, buffer_size);
  return true;
}

bool pdf_output::write(void* output, const unsigned char* data, unsigned int size) {
  auto* self = static_cast<pdf_output*>(output);
  if (self->error_ != 0) return false;
  if (std::fwrite(data, 1, size, self->stream_) == size) return true;
  self->error_ = errno != 0 ? errno : EIO;
  return false;
}

std::string pdf_output::write_failure() const {
  return error_ != 0 ? std::strerror(error_) : std::string();
}

bool pdf_output::commit(std::string& error) {
  if (stream_ == nullptr) return false;
  if (std::fflush(stream_) != 0 && error_ == 0) error_ = errno;
  if (!standard_output_) {
    if (std::fclose(stream_) != 0 && error_ == 0) error_ = errno;
    stream_ = nullptr;
  }
  if (error_ == 0 && !temporary_.empty()) {
    if (std::rename(temporary_.c_str(), name_.c_str()) == 0) {
      // Only after the rename: a signal in between finds no file to unlink, whereas the reverse
      // order could leave the temporary one behind.
      unwatch();
      temporary_.clear();
    } else {
      error_ = errno;
    }
  }
  if (error_ != 0) {
    error = std::strerror(error_);
    discard();
    return false;
  }
  return true;
}

// Can run repeatedly, as after a commit, since it resets what it releases; standard output is not
// closed.
void pdf_output::discard() {
  if (stream_ != nullptr && !standard_output_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    unwatch();
    temporary_.clear();
  }
}

}  // namespace satzpro::pdf
