// The screen and keyboard of the real program. On a terminal the 25 x 80
// screen is drawn with control sequences (code page 437 shown as UTF-8) and
// keys are read in raw mode, which is undone on every way out of the
// process. Otherwise (standard output not a terminal, TERM unset, empty or
// "dumb", an Emacs compilation or shell buffer) the screen goes out as
// plain UTF-8 text, one line per screen row once the program has left the
// row, a prompt and its typing on one line. Keys from a terminal then come
// through the line discipline (echoed by it, a line at Enter; a lone
// Escape is the Escape key); the bytes of any other standard input are the
// keys as they stand (no escape timing: 0x1B is Escape, 0x00 and the next
// byte an extended key).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/key_decoder.h"
#include "platform/screen_model.h"

namespace satzpro::platform {

// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT (unless
// ignored at start) and makes them call `hook` first; the hook may only do
// what is safe in a signal handler.
void set_fatal_signal_hook(void (*hook)());

class terminal {
 public:
  // How long a lone Escape waits for the rest of a sequence.
  static constexpr int escape_milliseconds = 80;
  // How often a dialog in the background looks whether it has been given
  // the terminal.
  static constexpr int watch_milliseconds = 100;

  // A silent terminal shows nothing and reads no key: standard output and
  // standard input stay untouched.
  explicit terminal(bool silent = false);
  ~terminal();
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;

  void clear_screen();
  void set_position(int line, int column);
  void display_text(std::string_view text);
  void display_char(char ch);
  // One key code (0 before a scan code), or no_more_keys once standard
  // input has ended; the screen is brought up to date before waiting.
  int read_key();
  // The bytes of the last character key read (see key_decoder).
  std::string_view key_bytes() const { return decoder_.last_bytes(); }
  // Writes out whatever is still held back (called before the process ends).
  void flush();
  // The last output of the run: what is held back, a line end after a
  // drawn screen, the terminal's modes restored. Nothing is shown after it.
  void finish();
  // True when the screen goes to a terminal, drawn or as plain lines.
  bool shows_on_terminal() const { return !silent_ && output_is_terminal_; }

 private:
  void draw();
  std::string shown_row(int line, std::string_view note) const;
  void append_row(std::string& out, int line, const std::string& row) const;
  bool take_key(int& key);
  void write_plain(std::string_view text);
  void end_plain_line();
  void write_plain_row(int line);
  void write_plain_rows(int last);
  void plain_moved(int from, int scrolled_before, bool positioned);
  void flush_plain();
  void start_plain_prompt();
  void append_cell(std::string& out, char ch, bool utf8) const;

  screen_model screen_;
  key_decoder decoder_;
  bool silent_ = false;
  bool finished_ = false;
  bool output_is_terminal_ = false;
  bool screen_is_terminal_ = false;
  bool keys_from_terminal_ = false;
  bool raw_keys_ = false;          // keys read raw, for a drawn screen
  bool echo_on_terminal_ = false;  // the line discipline echoes typed keys where output goes
  bool utf8_ = true;
  bool input_ended_ = false;
  bool clear_needed_ = true;  // the terminal is cleared before the first draw
  std::array<std::array<char, screen_columns>, screen_lines> drawn_{};
  // Plain output: the first row not yet written; the last line written
  // still waits for its end; a prompt's line waits for its typing row.
  int plain_next_ = 1;
  int plain_high_ = 1;  // the lowest row shown on since then
  bool line_open_ = false;
  bool prompt_open_ = false;
  int typing_row_ = 0;
  bool scan_code_next_ = false;  // the last key was 0: a scan code follows
  std::string out_;
  std::string repaint_;
};

}  // namespace satzpro::platform
