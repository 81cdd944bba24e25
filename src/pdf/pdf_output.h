// Where the PDF goes: standard output, a device or FIFO written directly, or
// a file that is replaced only by a complete PDF (written beside it under a
// temporary name, which is removed again on failure and on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT).
#pragma once

#include <cstdio>
#include <string>

namespace satzpro::pdf {

class pdf_output {
 public:
  pdf_output() = default;
  pdf_output(const pdf_output&) = delete;
  pdf_output& operator=(const pdf_output&) = delete;
  ~pdf_output();  // discards what was not committed

  // Opens "-" (standard output) or the named file; false, with the reason.
  bool open(const std::string& name, std::string& error);

  // Appends bytes; false after a write error (the reason is kept).
  static bool write(void* output, const unsigned char* data, unsigned int size);

  // The reason of a failed write, or empty.
  std::string write_failure() const;

  // Flushes and closes, and puts the file in its place; false, with the
  // reason, after a write error then or before.
  bool commit(std::string& error);

 private:
  void discard();

  FILE* stream_ = nullptr;
  bool standard_output_ = false;
  std::string name_;
  std::string temporary_;  // empty when written directly
  int error_ = 0;          // errno of the first failed write
};

}  // namespace satzpro::pdf
