/*
 * Simulates screen, keyboard, command line and files in memory, so that a run can be driven and
 * measured without the real system. Files live as bytes in files_, keyed by name, and each file_id
 * has a slot with its name, direction, position and state. An output goes through open,
 * begin_output, write and close, and begin_output is the step that empties it. open, read and
 * write count into work_ for the budget check, and together with close into counts_ for the
 * planned failures.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/key_decoder.h"

namespace satzpro::platform {

void fake_platform::clear_screen() {
  screen_.clear();
}
void fake_platform::set_position(int line, int column) {
  screen_.set_position(line, column);
}
void fake_platform::display_text(std::string_view text) {
  transcript_.emplace_back(text);
  screen_.display_text(text);
}
void fake_platform::display_char(char ch) {
  screen_.display_char(ch);
}

int fake_platform::read_key() {
  // An empty queue leaves key_bytes_ as the last key set them.
  if (keys_.empty()) return no_more_keys;
  auto [code, bytes] = std::move(keys_.front());
  keys_.pop_front();
  key_bytes_ = std::move(bytes);
  return code;
}

void fake_platform::push_typed(std::string_view bytes) {
  key_decoder decoder;
  for (char ch : bytes) decoder.feed(static_cast<unsigned char>(ch));
  decoder.timeout();
  while (decoder.has_key()) {
    int code = decoder.next_key();
    keys_.push_back({code, std::string(decoder.last_bytes())});
  }
}

// Splits at blanks and knows no quoting; a run of blanks gives no empty argument, so "a  b"
// becomes a and b. Earlier arguments are replaced.
void fake_platform::set_command_line(std::string_view text) {
  arguments_.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    arguments_.emplace_back(text.substr(i, end - i));
    i = end;
  }
}

std::vector<std::string> fake_platform::file_names() const {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files_) out.push_back(name);
  return out;
}

namespace {

// A directory's name as the fake keeps it: no trailing "/", "" for the
// current one.
std::string directory_key(std::string name) {
  while (!name.empty() && name.back() == '/') name.pop_back();
  return name == "." ? std::string() : name;
}

}  // namespace

file_kind fake_platform::kind_of(const std::string& name) {
  if (files_.count(name) != 0)
    return streams_.count(name) == 0 ? file_kind::regular : file_kind::other;
  const std::string key = directory_key(name);
  if (key.empty() || directories_.count(key) != 0) return file_kind::directory;
  // A directory need not be declared: the file a/b.doc makes a one. The slash in the prefix keeps
  // ab/c.doc from doing so.
  const std::string prefix = key + "/";
  for (const auto& [file, bytes] : files_)
    if (file.compare(0, prefix.size(), prefix) == 0) return file_kind::directory;
  for (const std::string& directory : directories_)
    if (directory.compare(0, prefix.size(), prefix) == 0) return file_kind::directory;
  return file_kind::missing;
}

bool fake_platform::list_directory(const std::string& name, std::vector<std::string>& names) {
  names.clear();
  listed_.push_back(name);
  if (kind_of(name) != file_kind::directory) return false;
  const std::string key = directory_key(name);
  const std::string prefix = key.empty() ? key : key + "/";
  std::set<std::string> found;
  // Takes the first component below the prefix: for a/ and a/b/c.doc that is b. Without a further
  // slash find gives npos, and substr stops at the end of the path. The set merges paths that
  // share a component.
  auto take = [&](const std::string& path) {
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) return;
    found.insert(path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size()));
  };
  for (const auto& [file, bytes] : files_) take(file);
  for (const std::string& directory : directories_) take(directory);
  names.assign(found.begin(), found.end());
  return true;
}

int fake_platform::calls(file_id file, operation op) const {
  auto it = counts_.find({static_cast<int>(file), static_cast<int>(op)});
  return it == counts_.end() ? 0 : it->second;
}

bool fake_platform::is_open(file_id file) const {
  return open_[static_cast<int>(file)].open;
}

// Counts the call even when nothing fails, so an operation must ask exactly once. nth starts at 1:
// a failure with nth 2 strikes the second call for that file and operation.
std::optional<file_status> fake_platform::injected(file_id file, operation op) {
  int n = ++counts_[{static_cast<int>(file), static_cast<int>(op)}];
  for (const auto& f : failures_)
    if (f.file == file && f.op == op && f.nth == n) return f.status;
  return std::nullopt;
}

void fake_platform::check_budget() {
  // A budget of 0 means no limit. The callback runs again at each check while the work stays above
  // the budget.
  if (budget_ != 0 && work_.units() > budget_ && exceeded_) exceeded_(work_);
}

file_status fake_platform::open(file_id file, const std::string& name, direction dir) {
  ++work_.opens;
  check_budget();
  opened_[static_cast<int>(file)] = name;
  open_names_[static_cast<int>(file)].push_back(name);
  // The attempt is already recorded by now, but the slot keeps its former state when open fails.
  if (auto s = injected(file, operation::open)) return *s;
  open_file& f = slot(file);
  if (dir == direction::input) {
    if (files_.count(name) == 0) return {'3', '5'};
    // An included file must not read back an output of the run.
    if (file == file_id::included)
      for (file_id output : {file_id::list, file_id::error_log})
        if (slot(output).open && slot(output).begun && slot(output).name == name)
          return {'9', detail_same_file};
  } else {
    // Opened as it is: begin_output empties it.
    files_[name];
  }
  f.name = name;
  f.dir = dir;
  f.position = 0;
  f.open = true;
  f.begun = false;
  return status_ok;
}

// Unlike open, this creates no entry, counts nothing and meets no planned failure; old contents
// stay until begin_output.
file_status fake_platform::open_existing_output(file_id file, const std::string& name) {
  if (files_.count(name) == 0) return {'3', '5'};
  open_file& f = slot(file);
  f.name = name;
  f.dir = direction::output;
  f.position = 0;
  f.open = true;
  f.begun = false;
  return status_ok;
}

file_status fake_platform::begin_output(file_id file) {
  open_file& f = slot(file);
  if (!f.open) return {'4', '8'};
  // An output must never replace an input that is open or was read.
  if (file == file_id::list || file == file_id::error_log || file == file_id::outline) {
    // close keeps the slot's name, so an input already closed is still compared.
    for (file_id other : {file_id::document, file_id::list}) {
      if (other == file) continue;
      const open_file& o = open_[static_cast<int>(other)];
      if (!o.name.empty() && o.name == f.name) {
        same_file_as_ = other;
        f.open = false;
        return {'9', detail_same_file};
      }
    }
  }
  // Emptied after the comparison, so a refused output leaves the contents intact.
  files_[f.name].clear();
  f.begun = true;
  return status_ok;
}

file_identity fake_platform::identity_of(const std::string& name) {
  if (files_.count(name) == 0) return {};
  return {true, 1, std::hash<std::string>{}(name)};
}

// Works through open, so counting and planned failures apply, and the document opens only if
// files_ holds an entry under its standard name.
file_status fake_platform::open_standard(file_id file) {
  return file == file_id::document ? open(file, "<stdin>", direction::input)
         : file == file_id::list   ? open(file, "<stdout>", direction::output)
                                   : open(file, "<stderr>", direction::output);
}

file_status fake_platform::copy_to_temporary(file_id file, temporary_copy& copy) {
  const std::string& name = slot(file).name;
  if (terminals_.count(name) != 0) {
    copy.terminal = true;
    return {'9', '\x19'};
  }
  // Set before the planned failure, so the caller learns the directory even then.
  copy.directory = "/tmp";
  if (copy_failure_) return *copy_failure_;
  // From here kind_of reports a regular file, and reading restarts at the first byte; the stored
  // bytes are not duplicated.
  streams_.erase(name);
  slot(file).position = 0;
  copy.made = true;
  // The copy is known by a name of its own, which a test may give an output.
  copy.original = identity_of(name);
  copy.copy = {true, 1, std::hash<std::string>{}("<copy of " + name + ">")};
  return status_ok;
}

file_status fake_platform::read(file_id file, char* buffer, std::size_t capacity,
                                std::size_t& got) {
  got = 0;
  ++work_.read_calls;
  check_budget();
  if (auto s = injected(file, operation::read)) return *s;
  open_file& f = slot(file);
  if (!f.open) return {'4', '7'};
  const std::string& data = files_[f.name];
  if (f.position >= data.size()) return status_end;
  std::size_t n = data.size() - f.position;
  if (n > capacity) n = capacity;
  std::size_t chunk = read_chunk_;
  if (random_chunk_most_ > 0) {
    // xorshift32
    random_chunk_state_ ^= random_chunk_state_ << 13;
    random_chunk_state_ ^= random_chunk_state_ >> 17;
    random_chunk_state_ ^= random_chunk_state_ << 5;
    // Yields 1 to random_chunk_most_; a chunk of 0 would return success without progress.
    chunk = 1 + random_chunk_state_ % random_chunk_most_;
  }
  // The smallest of remaining bytes, capacity and chunk wins: 10 left, capacity 8 and chunk 3 give
  // 3.
  if (n > chunk) n = chunk;
  std::memcpy(buffer, data.data() + f.position, n);
  f.position += n;
  got = n;
  work_.bytes_read += n;
  check_budget();
  return status_ok;
}

file_status fake_platform::write(file_id file, const char* bytes, std::size_t size) {
  ++work_.write_calls;
  work_.bytes_written += size;
  if (file == file_id::list)
    work_.list_rows += static_cast<std::size_t>(std::count(bytes, bytes + size, '\n'));
  check_budget();
  if (auto s = injected(file, operation::write)) return *s;
  open_file& f = slot(file);
  if (!f.open) return {'4', '8'};
  // A write that would pass the limit is dropped whole, and keeping stops for all files: with
  // limit 100 and 90 kept, 20 more bytes end it. A limit of 0 means none. Such writes still report
  // success and count as work.
  if (keep_output_ && output_limit_ != 0 && output_kept_ + size > output_limit_) {
    keep_output_ = false;
    output_dropped_ = true;
  }
  if (keep_output_) {
    files_[f.name].append(bytes, size);
    output_kept_ += size;
  }
  return status_ok;
}

file_status fake_platform::close(file_id file) {
  // A planned failure still closes the slot, so the file is not left open after the error.
  if (auto s = injected(file, operation::close)) {
    slot(file).open = false;
    return *s;
  }
  open_file& f = slot(file);
  if (!f.open) return {'4', '2'};
  f.open = false;
  return status_ok;
}

}  // namespace satzpro::platform
