// Interim plain implementation; the terminal side is drawn elsewhere.
#include "platform/terminal.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace satzpro::platform {

terminal::terminal() = default;
terminal::~terminal() { flush(); }

void terminal::clear_screen() { screen_.clear(); }
void terminal::set_position(int line, int column) { screen_.set_position(line, column); }

void terminal::display_text(std::string_view text) {
  screen_.display_text(text);
  std::string out(text);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stdout);
}

void terminal::display_char(char ch) { screen_.display_char(ch); }

int terminal::read_key() {
  std::fflush(stdout);
  unsigned char b;
  ssize_t n = ::read(0, &b, 1);
  if (n != 1) return -1;
  if (b == '\n') return 13;
  return b;
}

void terminal::flush() { std::fflush(stdout); }

}  // namespace satzpro::platform
