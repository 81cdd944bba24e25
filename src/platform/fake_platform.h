// The test platform: a fixed clock, scripted keys, a recorded screen and
// in-memory files that can fail at open or at the Nth read, write or close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/screen_model.h"

namespace satzpro::platform {

enum class operation { open, read, write, close };

// Makes the given operation on a file fail with a status. `nth` counts the
// calls of that operation on that file, from 1.
struct injected_failure {
  file_id file;
  operation op;
  int nth = 1;
  file_status status{'3', '0'};
};

// Work done through the file layer so far, for a bound on a run's effort.
struct work_count {
  std::size_t read_calls = 0;     // read calls on the document and included file
  std::size_t bytes_read = 0;     // bytes they delivered
  std::size_t write_calls = 0;    // write calls on the list file and error log
  std::size_t bytes_written = 0;  // bytes they took
  std::size_t list_rows = 0;      // line feeds written to the list file
  std::size_t opens = 0;          // open calls on any file
  // One figure that every step of a run raises.
  std::size_t units() const { return read_calls + bytes_read + write_calls + list_rows + opens; }
};

class fake_platform : public platform {
 public:
  // Screen.
  void clear_screen() override;
  void set_position(int line, int column) override;
  void display_text(std::string_view text) override;
  void display_char(char ch) override;
  int read_key() override;
  std::string key_bytes() override { return key_bytes_; }
  std::vector<std::string> arguments() override { return arguments_; }
  std::string read_date() override { return date_; }
  std::string read_time() override { return time_; }

  file_status open(file_id file, const std::string& name, direction dir) override;
  file_status read(file_id file, char* buffer, std::size_t capacity, std::size_t& got) override;
  file_status write(file_id file, const char* bytes, std::size_t size) override;
  file_status close(file_id file) override;
  // The standard streams are the files "<stdin>", "<stdout>" and "<stderr>".
  file_status open_standard(file_id file) override;
  // A stream is read again from its start as a regular file would be; a
  // terminal (add_terminal) is refused; a failure set by fail_copy fails.
  // The copy is the file an output named "<copy of NAME>" opens.
  file_status copy_to_temporary(file_id file, temporary_copy& copy) override;
  file_status begin_output(file_id file) override;
  file_status open_existing_output(file_id file, const std::string& name) override;
  // A file's identity is its name: the test platform has no links.
  file_identity identity(file_id file) override {
    return slot(file).open ? identity_of(slot(file).name) : file_identity{};
  }
  file_identity identity_of(const std::string& name) override;
  bool other_file_exists(const std::string& name, const std::string& document) override {
    return name != document && files_.count(name) != 0;
  }
  // A directory is a name added with add_directory, or the part before a
  // "/" of a file's name; "." and "" are the current one.
  file_kind kind_of(const std::string& name) override;
  bool list_directory(const std::string& name, std::vector<std::string>& names) override;
  void diagnostic(std::string_view line) override { diagnostics_.emplace_back(line); }
  file_id same_file_as() const override { return same_file_as_; }
  bool regular_file(file_id file) override { return streams_.count(slot(file).name) == 0; }

  // Set-up. The arguments as given, or a text split at its blanks into
  // arguments (blanks inside an argument need set_arguments).
  void set_arguments(std::vector<std::string> words) { arguments_ = std::move(words); }
  void set_command_line(std::string_view text);
  void set_clock(std::string yymmdd, std::string hhmmsscc) {
    date_ = std::move(yymmdd);
    time_ = std::move(hhmmsscc);
  }
  void push_keys(const std::vector<int>& keys) {
    for (int k : keys) keys_.push_back({k, {}});
  }
  void push_text(std::string_view text) {
    for (char ch : text) keys_.push_back({static_cast<unsigned char>(ch), {}});
  }
  // Keys as a terminal sends them (UTF-8 characters, control sequences),
  // decoded as the real keyboard decodes them, with the bytes of each
  // character key.
  void push_typed(std::string_view bytes);
  void add_file(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  // A file that is not a regular file (a pipe, say): its bytes are read like
  // a file's, but the run must not count on a second reading.
  void add_stream(const std::string& name, std::string bytes) {
    add_file(name, std::move(bytes));
    streams_.insert(name);
  }
  // A terminal: a stream that copy_to_temporary refuses.
  void add_terminal(const std::string& name) {
    add_stream(name, {});
    terminals_.insert(name);
  }
  void fail_copy(file_status status) { copy_failure_ = status; }
  // A directory, also one that holds no file.
  void add_directory(const std::string& name) { directories_.insert(name); }
  void fail(injected_failure failure) { failures_.push_back(failure); }
  // Reads deliver at most this many bytes per call (to exercise buffering).
  void set_read_chunk(std::size_t n) { read_chunk_ = n; }
  // Reads deliver at most a number of bytes drawn anew for every call, from
  // 1 to `most`, in a sequence that `seed` fixes.
  void set_random_read_chunks(std::size_t most, std::uint32_t seed) {
    random_chunk_most_ = most;
    random_chunk_state_ = seed | 1U;
  }
  // Calls `exceeded` (which must not return normally: it throws or aborts)
  // as soon as work().units() passes `units`.
  void set_work_budget(std::size_t units, std::function<void(const work_count&)> exceeded) {
    budget_ = units;
    exceeded_ = std::move(exceeded);
  }
  // With false, bytes written to output files are counted but not kept
  // (runs that write far more than memory should hold).
  void set_keep_output(bool keep) { keep_output_ = keep; }
  // Output is kept up to this many bytes in all; past them no further bytes
  // are kept and output_dropped() is true (0 = no limit).
  void set_output_limit(std::size_t bytes) { output_limit_ = bytes; }
  bool output_dropped() const { return output_dropped_; }

  // Inspection.
  bool has_file(const std::string& name) const { return files_.count(name) != 0; }
  // Every file name, in order.
  std::vector<std::string> file_names() const;
  // The name of the last open call on a file ("" when none).
  const std::string& opened_name(file_id file) const { return opened_[static_cast<int>(file)]; }
  const std::string& file(const std::string& name) const { return files_.at(name); }
  const screen_model& screen() const { return screen_; }
  // Every text shown, one entry per display_text call, in order.
  const std::vector<std::string>& transcript() const { return transcript_; }
  // Every line meant for standard error, in order.
  const std::vector<std::string>& diagnostics() const { return diagnostics_; }
  int calls(file_id file, operation op) const;
  // The names given to open for `file`, in order.
  const std::vector<std::string>& opened(file_id file) const {
    return open_names_[static_cast<int>(file)];
  }
  const work_count& work() const { return work_; }
  // The directories listed so far, one entry per list_directory call.
  const std::vector<std::string>& listed() const { return listed_; }
  bool is_open(file_id file) const;

 private:
  struct open_file {
    std::string name;
    direction dir = direction::input;
    std::size_t position = 0;
    bool open = false;
    bool begun = false;  // an output that takes writes
  };
  std::optional<file_status> injected(file_id file, operation op);
  open_file& slot(file_id file) { return open_[static_cast<int>(file)]; }

  screen_model screen_;
  std::vector<std::string> transcript_;
  std::vector<std::string> diagnostics_;
  std::deque<std::pair<int, std::string>> keys_;  // code, bytes sent
  std::string key_bytes_;
  std::vector<std::string> arguments_;
  std::string opened_[5];
  std::string date_ = "920305";
  std::string time_ = "09053300";
  std::map<std::string, std::string> files_;
  std::set<std::string> streams_;
  std::set<std::string> terminals_;
  std::optional<file_status> copy_failure_;
  std::set<std::string> directories_;
  std::vector<std::string> listed_;
  std::vector<std::string> open_names_[5];
  std::vector<injected_failure> failures_;
  std::map<std::pair<int, int>, int> counts_;
  open_file open_[5];
  std::size_t read_chunk_ = 1 << 16;
  std::size_t random_chunk_most_ = 0;  // 0 = read_chunk_ for every read
  std::uint32_t random_chunk_state_ = 1;
  work_count work_;
  std::size_t budget_ = 0;  // 0 = no budget
  std::function<void(const work_count&)> exceeded_;
  bool keep_output_ = true;
  std::size_t output_limit_ = 0;
  std::size_t output_kept_ = 0;
  bool output_dropped_ = false;
  file_id same_file_as_ = file_id::document;
  void check_budget();
};

}  // namespace satzpro::platform
