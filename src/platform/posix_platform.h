// The platform of the real program on Linux: POSIX files, the system clock,
// and the terminal for screen and keyboard.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal.h"

namespace satzpro::platform {

// What `name` names on the system.
file_kind kind_of_file(const std::string& name);

// Whether standard input is a terminal.
bool standard_input_is_terminal();

// Whether `name` names the file that the standard descriptor `fd` (0 to 2)
// stands for, links followed: /dev/stdout or /dev/fd/1 for 1, the file or
// terminal it was redirected to. Not for a descriptor closed at the start.
bool names_open_descriptor(const std::string& name, int fd);

class posix_platform : public platform {
 public:
  // A `quiet` run shows nothing on the terminal and reads no key.
  explicit posix_platform(bool quiet);
  ~posix_platform() override;

  void clear_screen() override { terminal_.clear_screen(); }
  void set_position(int line, int column) override { terminal_.set_position(line, column); }
  void display_text(std::string_view text) override { terminal_.display_text(text); }
  void display_char(char ch) override { terminal_.display_char(ch); }
  int read_key() override { return terminal_.read_key(); }
  std::string key_bytes() override { return std::string(terminal_.key_bytes()); }
  std::string read_date() override;
  std::string read_time() override;

  file_status open(file_id file, const std::string& name, direction dir) override;
  file_status open_standard(file_id file) override;
  file_status copy_to_temporary(file_id file, temporary_copy& copy) override;
  file_status begin_output(file_id file) override;
  file_status open_existing_output(file_id file, const std::string& name) override;
  file_identity identity(file_id file) override;
  file_identity identity_of(const std::string& name) override;
  file_status read(file_id file, char* buffer, std::size_t capacity, std::size_t& got) override;
  file_status write(file_id file, const char* bytes, std::size_t size) override;
  file_status close(file_id file) override;
  bool other_file_exists(const std::string& name, const std::string& document) override;
  file_kind kind_of(const std::string& name) override { return kind_of_file(name); }
  bool regular_file(file_id file) override { return slot(file).regular; }
  bool same_file(const std::string& input, const std::string& output) override;
  bool list_directory(const std::string& name, std::vector<std::string>& names) override;
  bool is_standard_error(const std::string& name) override;
  void guard_output(file_id file, const char* buffer, std::size_t* length) override;
  void diagnostic(std::string_view line) override;
  file_id same_file_as() const override { return same_file_as_; }

  void flush_screen() { terminal_.flush(); }
  // The end of the run's output: the screen's last bytes, then the lines
  // for standard error that were held back while the screen was drawn on
  // the same terminal.
  void finish();

 private:
  struct handle {
    int fd = -1;
    bool known = false;  // dev/ino below belong to the file last opened
    dev_t dev = 0;
    ino_t ino = 0;
    bool regular = true;       // a regular file (an input read again from its start)
    bool holds = true;         // gives back what is written to it (not a terminal)
    bool cut = false;          // an output opened by its name: a regular file begins cut
    bool begun = false;        // an output that takes writes
    off_t start = -1;          // where an output's first byte went, or where a regular
                               // standard input is read from (-1: none)
    off_t written = 0;         // bytes an output took since its open
    int copy_fd = -1;          // the temporary copy an input is read from
    mode_t original_mode = 0;  // the kind of file the copy was made of
  };
  // Takes `fd` (just opened) as the open `file`: its identity and kind.
  file_status take_descriptor(file_id file, int fd, direction dir);
  // An output open of the file `st` describes that would replace an input.
  bool replaces_an_input(file_id file, const struct stat& st);
  handle& slot(file_id file) { return handles_[static_cast<int>(file)]; }

  terminal terminal_;
  // Standard error is the terminal the screen is shown on: its lines wait
  // in held_ until the screen is done.
  bool hold_diagnostics_ = false;
  std::string held_;
  handle handles_[5];
  bool guarding_ = false;  // an output buffer is written out on a signal
  file_id guarded_file_ = file_id::list;
  file_id same_file_as_ = file_id::document;  // the input an output open would replace
};

// Makes the process safe to run before anything else is opened: a standard
// descriptor (0, 1 or 2) that is closed gets /dev/null, so that no file of
// the run takes its number and receives the screen or the messages meant
// for it (a "-" on the command line then finds it closed); SIGPIPE is ignored, so that a reader of
// the screen output that has gone cannot end the run before the list file is written out; and
// SIGXFSZ is ignored, so that a file size limit (ulimit -f) is a failed write, as a full disk is.
// False when /dev/null cannot be opened.
bool prepare_process();

// Status for a failed system call: '9' and the error number as one byte.
file_status status_from_errno(int error);

}  // namespace satzpro::platform
