// Reads a list file whole, into one block of memory that holds the list's
// bytes and little more: a regular file into a block of its size, standard
// input or a FIFO into a block that grows in place (its pages are moved,
// not copied), so that the peak is the list's size and no copy of it.
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace satzpro::pdf {

class list_text {
 public:
  list_text() = default;
  list_text(const list_text&) = delete;
  list_text& operator=(const list_text&) = delete;
  ~list_text();

  std::string_view view() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }

  // Makes room for at least more bytes after the text; false when the
  // memory cannot be had.
  bool reserve_more(std::size_t more);
  char* end() { return data_ + size_; }
  std::size_t room() const { return capacity_ - size_; }
  void grow(std::size_t bytes) { size_ += bytes; }

  // The file's modification time (none for standard input).
  std::optional<std::time_t> modified;

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Reads the file (standard input for "-") into text; false, with the
// system's reason, when it cannot be opened or read.
bool read_list(const std::string& name, list_text& text, std::string& error);

}  // namespace satzpro::pdf
