// The services the program takes from the machine: a 25 x 80 text screen,
// the keyboard, the command line, the clock and byte-stream files with a
// two-character status. The run code sees only this interface; the POSIX
// implementation and the in-memory test implementation stand behind it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace satzpro::platform {

// Result of every file operation. First character: '0' success, '1' end of
// input (reads only), anything else a failure. The second character is a
// detail code of the file layer.
struct file_status {
  char first = '0';
  char second = '0';
  bool ok() const { return first == '0'; }
  bool at_end() const { return first == '1'; }
  bool failed() const { return first > '1'; }
  // A failure found by the file layer ('9'): the second character is the
  // system's error number, or one of the detail codes below.
  bool from_system() const { return first == '9'; }
  bool failed_with(char detail) const { return first == '9' && second == detail; }
};

inline constexpr file_status status_ok{'0', '0'};
inline constexpr file_status status_end{'1', '0'};

// Detail codes used with first character '9'.
inline constexpr char detail_same_file = 'S';  // output would replace an input
inline constexpr char detail_directory = 'D';  // the name is a directory

enum class file_id { document, included, list, error_log, outline };

// What a name names: nothing, a regular file, a directory, or another kind
// of file (a device, a FIFO, a socket); links are followed.
enum class file_kind : unsigned char { missing, regular, directory, other };
enum class direction { input, output };

constexpr int screen_lines = 25;
constexpr int screen_columns = 80;

// A file as the system knows it, links followed.
struct file_identity {
  bool known = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  // Both known and the same file.
  bool same_as(const file_identity& other) const {
    return known && other.known && device == other.device && inode == other.inode;
  }
};

// The temporary copy of an input that is not a regular file (a pipe, a
// device, standard input), which the run reads in its place.
struct temporary_copy {
  bool made = false;
  bool terminal = false;   // refused: the input is a terminal
  std::string directory;   // where the copy is made ($TMPDIR, else /tmp)
  file_identity original;  // the input as it was named
  file_identity copy;      // the copy (unlinked at once)
};

// Key codes returned by read_key: a character code 1..255, 0 before the scan
// code of an extended key, or no_more_keys once the keyboard input has ended.
inline constexpr int no_more_keys = -1;

class platform {
 public:
  virtual ~platform() = default;

  // Screen. Lines 1..25, columns 1..80; texts are CP437 bytes.
  virtual void clear_screen() = 0;
  virtual void set_position(int line, int column) = 0;
  virtual void display_text(std::string_view text) = 0;
  virtual void display_char(char ch) = 0;

  // Keyboard: one key; extended keys give 0 and then the scan code.
  virtual int read_key() = 0;
  // The bytes the keyboard sent for the last character key read (a UTF-8
  // character, or one byte); empty when the key stands for its code-page
  // character.
  virtual std::string key_bytes() { return {}; }

  // The command line of a test: arguments that are not options, in order,
  // byte for byte (the program itself hands its names to the run).
  virtual std::vector<std::string> arguments() { return {}; }

  // Clock: "YYMMDD" and "HHMMSScc".
  virtual std::string read_date() = 0;
  virtual std::string read_time() = 0;

  // Files. A name is the system's name of the file, byte for byte (no
  // padding). Reads deliver up to `capacity` bytes into `buffer` and set
  // `got`; the end of the file is the status '1' with got 0. Writes append
  // all `size` bytes or fail. An output is opened, or created, without a
  // byte of it changed: it takes writes once begin_output has begun it.
  virtual file_status open(file_id file, const std::string& name, direction dir) = 0;
  // Opens the document on standard input, the list file on standard output
  // or the error log on standard error.
  virtual file_status open_standard(file_id file) = 0;
  // The open output, checked by the run, begins: a regular file opened by
  // its name is cut to nothing (a device, FIFO or terminal, and a standard
  // stream, is written as opened). Refused with detail_same_file, and
  // closed, when it is a file that the platform knows as the document, as
  // the included file being read, or, for the error log, as the list file
  // (same_file_as tells which).
  virtual file_status begin_output(file_id /*file*/) { return status_ok; }
  // Opens `name` for output when it exists, creating nothing and waiting for
  // nothing (a FIFO without a reader stays unopened); not begun. A failure
  // means only that it is not open now.
  virtual file_status open_existing_output(file_id /*file*/, const std::string& /*name*/) {
    return {'3', '5'};
  }
  // The identity of the open `file` (for a document read from its copy, of
  // the file it was copied from), or of the file `name` leads to. Not known
  // when there is none to compare: no such file, or a file that gives back
  // nothing written to it (a terminal, /dev/null), which may be an input
  // and an output of the same run.
  virtual file_identity identity(file_id /*file*/) { return {}; }
  virtual file_identity identity_of(const std::string& /*name*/) { return {}; }
  virtual file_status read(file_id file, char* buffer, std::size_t capacity, std::size_t& got) = 0;
  virtual file_status write(file_id file, const char* bytes, std::size_t size) = 0;
  virtual file_status close(file_id file) = 0;
  // Whether `name` names an existing file, not a directory, that is not the
  // file `document` names.
  virtual bool other_file_exists(const std::string& name, const std::string& document) = 0;

  // What `name` names.
  virtual file_kind kind_of(const std::string& /*name*/) { return file_kind::missing; }
  // The names in the directory `name` ("." for the current one), without
  // "." and "..", in no particular order; false when it cannot be read.
  virtual bool list_directory(const std::string& /*name*/, std::vector<std::string>& names) {
    names.clear();
    return false;
  }

  // The file that an output open refused with detail_same_file would have
  // replaced.
  virtual file_id same_file_as() const { return file_id::document; }

  // Whether the open `file` is a regular file, which a second open reads
  // again from its start (a pipe or a device may give its bytes only once).
  virtual bool regular_file(file_id /*file*/) { return true; }

  // Reads the open input `file` to its end into a temporary file, which
  // takes its place: it is read from its start now and by every later open
  // of `file`. A terminal is not read (copy.terminal). A copy that cannot
  // be made or written fails with the system's status.
  virtual file_status copy_to_temporary(file_id file, temporary_copy& copy) = 0;

  // Whether an output opened under `output_name` would be the file that
  // `input_name` reads: the same existing file (links followed), or, where
  // neither exists yet, the same name in the same directory.
  virtual bool same_file(const std::string& input_name, const std::string& output_name) {
    return input_name == output_name;
  }

  // Whether `name` names the file standard error writes to (links
  // followed): /dev/stderr, /dev/fd/2, or the file or terminal it goes to.
  virtual bool is_standard_error(const std::string& /*name*/) { return false; }

  // One line for standard error (UTF-8 text without its line end): fatal
  // ends, diagnostics and hints meant for scripts and editors.
  virtual void diagnostic(std::string_view /*line*/) {}

  // The output buffer of a file and its fill count: what a platform that
  // ends the process on a signal writes out first (setting the count to 0
  // before it writes, so that nothing is written twice).
  virtual void guard_output(file_id /*file*/, const char* /*buffer*/, std::size_t* /*length*/) {}
};

}  // namespace satzpro::platform
