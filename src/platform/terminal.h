// The screen and keyboard of the real program. On a terminal the 25 x 80
// screen is drawn with control sequences and keys are read in raw mode;
// otherwise displayed lines go to standard output as plain UTF-8 text and
// the bytes of standard input are the keys.
#pragma once

#include <string_view>

#include "platform/screen_model.h"

namespace satzpro::platform {

class terminal {
 public:
  terminal();
  ~terminal();
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;

  void clear_screen();
  void set_position(int line, int column);
  void display_text(std::string_view text);
  void display_char(char ch);
  int read_key();
  // Writes out whatever is still held back (called before the process ends).
  void flush();

 private:
  screen_model screen_;
  bool plain_output_ = true;
};

}  // namespace satzpro::platform
