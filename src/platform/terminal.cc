#include "platform/terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/cp437.h"

namespace satzpro::platform {

namespace {

// Terminal modes shared with the signal handlers; everything the handlers
// call is async-signal-safe.
struct termios saved_modes;
struct termios raw_modes;
volatile sig_atomic_t modes_saved = 0;
volatile sig_atomic_t raw_active = 0;       // raw mode is set now
volatile sig_atomic_t raw_wanted = 0;       // raw mode is to be set again after a stop
volatile sig_atomic_t screen_modes = 0;     // autowrap is off
volatile sig_atomic_t redraw_needed = 0;    // the terminal was given away meanwhile
volatile sig_atomic_t drawn_line = 1;       // where draw() put the cursor: line 1..25
volatile sig_atomic_t drawn_column = 1;     // and column 1..80
volatile sig_atomic_t waiting_for_key = 0;  // read_key's poll waits: it draws anew itself
volatile sig_atomic_t drawing = 0;          // draw() is writing to the terminal

// The bytes that draw the whole screen as last drawn, for a handler to
// write when the program is busy elsewhere (a stop or a resize during the
// run); 0 while they are being replaced. The size note is not among them:
// the handler puts the one for the terminal's size then at
// repaint_note_at, when note_line_blank.
char repaint_bytes[8192];
volatile sig_atomic_t repaint_size = 0;
volatile sig_atomic_t repaint_note_at = 0;  // where the bytes of the size note's line go
volatile sig_atomic_t note_line_blank = 0;  // the size note's line of the screen is blank

constexpr std::size_t note_capacity = 64;  // the size note, two numbers of 5 digits at most

// The screen line that shows the size note while it is blank.
constexpr int size_note_line = 4;

void write_all(const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Sets terminal modes even from a background process group.
void set_modes(const struct termios& modes, int when) {
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetattr(STDIN_FILENO, when, &modes);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Gives the terminal back as it was found.
void restore_terminal() {
  if (raw_active) {
    set_modes(saved_modes, TCSADRAIN);
    raw_active = 0;
  }
  if (screen_modes) {
    static const char reset[] = "\x1b[0m\x1b[?25h\x1b[?7h";
    write_all(reset, sizeof reset - 1);
    screen_modes = 0;
  }
}

bool in_foreground() {
  return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// The terminal's size now; false when it is not known. (The ioctl is a
// plain system call, also called from the handlers.)
bool terminal_size(struct winsize& size) {
  size = {};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
}

// Appends the decimal digits of `n` at `out`; returns the end.
char* append_digits(char* out, unsigned n) {
  char digits[8];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* append_text(char* out, std::string_view text) {
  for (char ch : text) *out++ = ch;
  return out;
}

// The note for a terminal of the size it has now when that is smaller
// than the screen, "terminal is WxH; SATZPRO draws 80x25", else nothing;
// returns its length. Safe in a handler.
std::size_t size_note(char (&out)[note_capacity]) {
  struct winsize size {};
  if (!terminal_size(size) || (size.ws_col >= screen_columns && size.ws_row >= screen_lines))
    return 0;
  char* end = append_text(out, "terminal is ");
  end = append_digits(end, size.ws_col);
  *end++ = 'x';
  end = append_digits(end, size.ws_row);
  end = append_text(end, "; SATZPRO draws 80x25");
  return static_cast<std::size_t>(end - out);
}

// Whether a line written at the cursor now would land on text shown: the
// cursor stands inside a row, or below the last row of a terminal with
// fewer rows than the screen, where the terminal holds it on that last
// row (which shows the row drawn there last, the closing line at the end
// of a run). Safe in a handler.
bool cursor_on_shown_text() {
  if (drawn_column != 1) return true;
  struct winsize size {};
  return terminal_size(size) && drawn_line > size.ws_row;
}

// From a handler: the screen drawn anew at once, unless read_key or draw()
// is about to do it; the size note's line for the size the terminal has
// now. The next draw() finds the same note (its record of the drawn rows
// may still hold the one before: then it writes that row once more).
void repaint_now() {
  if (waiting_for_key || drawing || repaint_size == 0 || !in_foreground()) return;
  const auto note_at = static_cast<std::size_t>(repaint_note_at);
  write_all(repaint_bytes, note_at);
  char note[note_capacity];
  const std::size_t note_size = note_line_blank ? size_note(note) : 0;
  if (note_size > 0) {
    char line[note_capacity + 16];
    char* end = append_text(line, "\x1b[");
    end = append_digits(end, size_note_line);
    end = append_text(end, ";1H");
    end = append_text(end, std::string_view(note, note_size));
    end = append_text(end, "\x1b[K");
    write_all(line, static_cast<std::size_t>(end - line));
  }
  write_all(repaint_bytes + note_at, static_cast<std::size_t>(repaint_size) - note_at);
  screen_modes = 1;
  redraw_needed = 0;
}

void enter_raw_mode() {
  if (raw_active || !modes_saved || !in_foreground()) return;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw_modes) == 0) raw_active = 1;
}

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void set_handler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No fatal signal breaks into a handler: while the held rows are written
  // out, a second one waits, and the process dies of the first with the
  // rows written once.
  if (handler != SIG_DFL)
    for (int fatal : fatal_signals) sigaddset(&action.sa_mask, fatal);
  action.sa_flags = 0;  // no restart: a waiting poll() returns to redraw
  sigaction(sig, &action, nullptr);
}

void unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void (*fatal_signal_hook)() = nullptr;

// SIGINT, SIGTERM, SIGHUP, SIGQUIT: write out what the program holds back,
// restore the terminal, then die of the signal.
void on_fatal_signal(int sig) {
  if (fatal_signal_hook != nullptr) fatal_signal_hook();
  // The shell's word on the death ("Terminated", "Quit") gets a line of its
  // own; after SIGINT the shell starts a new line itself.
  if (screen_modes && cursor_on_shown_text() && sig != SIGINT) write_all("\r\n", 2);
  restore_terminal();
  set_handler(sig, SIG_DFL);
  unblock(sig);
  raise(sig);
}

// SIGTSTP: restore, stop; once continued, take the terminal again.
void on_stop_signal(int sig) {
  int saved_errno = errno;
  restore_terminal();
  set_handler(sig, SIG_DFL);
  unblock(sig);
  raise(sig);
  // The SIGCONT that ended the stop has drawn the screen again.
  set_handler(sig, on_stop_signal);
  if (raw_wanted) enter_raw_mode();
  errno = saved_errno;
}

// SIGCONT (also after a stop from outside): raw mode again and a redraw.
void on_continue_signal(int) {
  int saved_errno = errno;
  if (raw_wanted) enter_raw_mode();
  redraw_needed = 1;
  repaint_now();
  errno = saved_errno;
}

// SIGWINCH: the terminal's size changed; the screen is drawn anew.
void on_resize_signal(int) {
  int saved_errno = errno;
  redraw_needed = 1;
  repaint_now();
  errno = saved_errno;
}

void restore_at_exit() {
  restore_terminal();
}

[[noreturn]] void restore_and_terminate() {
  restore_terminal();
  std::abort();
}

// Installed once, when the program first changes the terminal. A signal
// that was ignored at start (nohup, background jobs) stays ignored.
void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    set_handler(sig, sig == SIGTSTP ? on_stop_signal : on_fatal_signal);
  }
  set_handler(SIGCONT, on_continue_signal);
  set_handler(SIGWINCH, on_resize_signal);
  std::atexit(restore_at_exit);
  std::set_terminate(restore_and_terminate);
}

// Keys are read one byte at a time, unechoed, with CR kept as 13; Ctrl-C
// and Ctrl-Z still raise their signals.
bool prepare_raw_mode() {
  if (modes_saved) return true;
  if (tcgetattr(STDIN_FILENO, &saved_modes) != 0) return false;
  raw_modes = saved_modes;
  raw_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw_modes.c_lflag |= ISIG;
  raw_modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw_modes.c_cc[VMIN] = 1;
  raw_modes.c_cc[VTIME] = 0;
  modes_saved = 1;
  return true;
}

void append_position(std::string& out, int line, int column) {
  out += "\x1b[";
  out += std::to_string(line);
  out += ';';
  out += std::to_string(column);
  out += 'H';
}

// A terminal that cannot take control sequences: TERM unset, empty or
// "dumb", or an Emacs compilation or shell buffer (which pass a TERM of a
// real terminal on a pty; Emacs's terminal emulators set other values).
bool terminal_is_dumb() {
  const char* term = std::getenv("TERM");
  const char* emacs = std::getenv("INSIDE_EMACS");
  return term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0 ||
         (emacs != nullptr &&
          (std::strstr(emacs, ",compile") != nullptr || std::strstr(emacs, ",comint") != nullptr));
}

}  // namespace

void set_fatal_signal_hook(void (*hook)()) {
  fatal_signal_hook = hook;
  install_handlers();
}

terminal::terminal(bool silent) : silent_(silent) {
  output_is_terminal_ = isatty(STDOUT_FILENO) == 1;
  screen_is_terminal_ = !silent && output_is_terminal_ && !terminal_is_dumb();
  keys_from_terminal_ = !silent && isatty(STDIN_FILENO) == 1;
  // Keys are read raw for a drawn screen; for plain output the line
  // discipline echoes them and hands over a line at Enter.
  raw_keys_ = keys_from_terminal_ && screen_is_terminal_;
  echo_on_terminal_ = keys_from_terminal_ && output_is_terminal_;
  if (!keys_from_terminal_) decoder_ = key_decoder(key_source::byte_stream);
  if (screen_is_terminal_) {
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  for (auto& row : drawn_) row.fill(' ');
}

terminal::~terminal() {
  finish();
}

void terminal::finish() {
  if (finished_) return;
  flush();
  finished_ = true;
  // What follows (standard error, the shell) starts on a line of its own
  // below the screen's last text.
  if (screen_is_terminal_ && !clear_needed_ && cursor_on_shown_text()) write_all("\r\n", 2);
  restore_terminal();
}

void terminal::append_cell(std::string& out, char ch, bool utf8) const {
  auto byte = static_cast<unsigned char>(ch);
  if (utf8)
    cp437::append_utf8(out, cp437::screen_glyph(byte));
  else
    out.push_back(byte >= 0x20 && byte < 0x7F ? ch : byte == 0 ? ' ' : '?');
}

// The row as the terminal shows it: the screen's, and on the blank line
// below the title the note that the terminal is smaller than the screen.
std::string terminal::shown_row(int line, std::string_view note) const {
  std::string row = screen_.row(line);
  if (line == size_note_line && !note.empty() && row.find_first_not_of(' ') == std::string::npos)
    row.replace(0, note.size(), note);
  return row;
}

void terminal::append_row(std::string& out, int line, const std::string& row) const {
  std::size_t used = row.find_last_not_of(' ');
  used = used == std::string::npos ? 0 : used + 1;
  append_position(out, line, 1);
  for (std::size_t i = 0; i < used; ++i) append_cell(out, row[i], utf8_);
  if (used < static_cast<std::size_t>(screen_columns)) out += "\x1b[K";
}

// Terminal: brings the real screen up to the screen model, row by row, each
// row positioned explicitly, and puts the cursor where the model has it.
// The blank line below the title shows the size note while the terminal
// is smaller than the screen, for the size it has at this draw, and is
// blank again once it is large enough. The bytes of the whole screen are
// kept for a repaint from a handler.
void terminal::draw() {
  static constexpr std::string_view start = "\x1b[0m\x1b[?7l\x1b[H\x1b[2J";
  drawing = 1;
  if (redraw_needed) {
    redraw_needed = 0;
    clear_needed_ = true;
  }
  out_.clear();
  if (clear_needed_) {
    install_handlers();
    screen_modes = 1;
    out_ += start;
    for (auto& row : drawn_) row.fill(' ');
    clear_needed_ = false;
  }
  char note[note_capacity];
  const std::string_view note_text(note, size_note(note));
  const bool note_line_empty = screen_.trimmed_row(size_note_line).empty();
  repaint_.assign(start);
  std::size_t note_at = repaint_.size();
  for (int line = 1; line <= screen_lines; ++line) {
    const std::string row = shown_row(line, note_text);
    // The note is left out of the repaint bytes: the handler puts its own.
    if (line == size_note_line) note_at = repaint_.size();
    const bool left_to_handler = line == size_note_line && note_line_empty;
    if (!left_to_handler && row.find_first_not_of(' ') != std::string::npos)
      append_row(repaint_, line, row);
    auto& drawn = drawn_[static_cast<std::size_t>(line - 1)];
    if (std::memcmp(row.data(), drawn.data(), screen_columns) == 0) continue;
    std::memcpy(drawn.data(), row.data(), screen_columns);
    append_row(out_, line, row);
  }
  append_position(out_, screen_.cursor_line(), screen_.cursor_column());
  append_position(repaint_, screen_.cursor_line(), screen_.cursor_column());
  write_all(out_.data(), out_.size());
  drawn_line = screen_.cursor_line();
  drawn_column = screen_.cursor_column();
  note_line_blank = note_line_empty ? 1 : 0;
  repaint_size = 0;
  if (repaint_.size() <= sizeof repaint_bytes) {
    std::memcpy(repaint_bytes, repaint_.data(), repaint_.size());
    repaint_note_at = static_cast<sig_atomic_t>(note_at);
    repaint_size = static_cast<sig_atomic_t>(repaint_.size());
  }
  drawing = 0;
}

// Plain output: bytes as they are, at once.
void terminal::write_plain(std::string_view text) {
  write_all(text.data(), text.size());
}

// Plain output: the line end that the last row written still waits for.
void terminal::end_plain_line() {
  if (!line_open_) return;
  line_open_ = false;
  write_plain("\n");
}

// Plain output: row `line` as one line of UTF-8 text, trailing blanks
// trimmed; its line end follows with the next output. The typing row of a
// prompt goes on the prompt's line: the terminal has echoed it, Enter and
// all, or it is written there now behind a blank.
void terminal::write_plain_row(int line) {
  out_.clear();
  const std::string row = screen_.trimmed_row(line);
  if (prompt_open_ && line == typing_row_) {
    prompt_open_ = false;
    if (echo_on_terminal_) {
      line_open_ = input_ended_;  // an end of input (Ctrl-D) echoes no line end
      return;
    }
    if (!row.empty()) out_.push_back(' ');
  } else {
    end_plain_line();
  }
  for (char ch : row) append_cell(out_, ch, true);
  write_plain(out_);
  line_open_ = true;
}

// Plain output: the rows from the first not yet written up to `last`.
void terminal::write_plain_rows(int last) {
  for (; plain_next_ <= last; ++plain_next_) write_plain_row(plain_next_);
}

// Plain output after the cursor moved from line `from` (scrolled_before:
// the screen's scroll count before). A position below leaves the rows
// above it: they are written. Text that runs on into the next row leaves
// nothing yet (a default field of a prompt does, and the prompt's blank in
// column 80 follows). A position above the rows written goes back over
// them: the rows shown since are written, and those from there on again
// as they are left anew.
void terminal::plain_moved(int from, int scrolled_before, bool positioned) {
  const int scrolled = screen_.scrolled() - scrolled_before;
  from -= scrolled;
  typing_row_ -= scrolled;
  plain_high_ -= scrolled;
  plain_next_ = std::max(1, plain_next_ - scrolled);
  const int to = screen_.cursor_line();
  plain_high_ = std::max({plain_high_, from, to});
  if (!positioned) return;
  if (to > from) {
    write_plain_rows(to - 1);
  } else if (to < plain_next_) {
    write_plain_rows(plain_high_);
    plain_next_ = to;
    plain_high_ = to;
  }
}

// Plain output: everything shown so far, the cursor's row too when it
// holds anything, with its line end.
void terminal::flush_plain() {
  const int line = screen_.cursor_line();
  write_plain_rows(plain_high_ > line ? plain_high_ : line - 1);
  if (plain_next_ == line && (!screen_.trimmed_row(line).empty() || prompt_open_))
    write_plain_rows(line);
  end_plain_line();
}

void terminal::clear_screen() {
  if (silent_ || finished_) return;
  if (!screen_is_terminal_) flush_plain();
  screen_.clear();
  plain_next_ = 1;
  plain_high_ = 1;
  clear_needed_ = true;
  if (screen_is_terminal_) draw();
}

void terminal::set_position(int line, int column) {
  if (silent_ || finished_) return;
  const int from = screen_.cursor_line(), scrolled = screen_.scrolled();
  // Rows about to scroll off are written first.
  if (!screen_is_terminal_ && line > screen_lines) write_plain_rows(std::max(from, plain_high_));
  screen_.set_position(line, column);
  // The cursor goes there at once (where the program parks it for a run).
  if (screen_is_terminal_ && !clear_needed_)
    draw();
  else if (!screen_is_terminal_)
    plain_moved(from, scrolled, true);
}

void terminal::display_text(std::string_view text) {
  if (silent_ || finished_) return;
  const int from = screen_.cursor_line(), scrolled = screen_.scrolled();
  screen_.display_text(text);
  if (screen_is_terminal_)
    draw();
  else
    plain_moved(from, scrolled, false);
}

void terminal::display_char(char ch) {
  display_text(std::string_view(&ch, 1));
}

// The next decoded key, or false when there is none. Ctrl-L on a drawn
// screen draws it anew and is not passed on (the dialog ignores it).
bool terminal::take_key(int& key) {
  constexpr int ctrl_l = 12;
  while (decoder_.has_key()) {
    key = decoder_.next_key();
    const bool scan_code = scan_code_next_;
    scan_code_next_ = key == 0 && !scan_code;
    if (key != ctrl_l || scan_code || !screen_is_terminal_) return true;
    clear_needed_ = true;
    draw();
  }
  return false;
}

int terminal::read_key() {
  if (silent_ || finished_) return no_more_keys;
  if (!screen_is_terminal_) start_plain_prompt();
  int key = 0;
  if (take_key(key)) return key;
  if (input_ended_) return no_more_keys;
  if (screen_is_terminal_) draw();
  if (raw_keys_ && prepare_raw_mode()) {
    install_handlers();
    raw_wanted = 1;
    enter_raw_mode();
  }
  // A stop or a resize while the key is awaited draws the screen anew
  // here: the signals are held until ppoll() waits, so none comes between
  // the look at the flag and the wait.
  sigset_t held, open_mask;
  sigemptyset(&held);
  sigaddset(&held, SIGCONT);
  sigaddset(&held, SIGWINCH);
  for (;;) {
    if (take_key(key)) return key;
    if (input_ended_) return no_more_keys;
    sigprocmask(SIG_BLOCK, &held, &open_mask);
    waiting_for_key = 1;
    // A job in the background (also one continued there) takes the
    // terminal once it is given to it, and then draws the screen anew.
    const bool in_background = raw_wanted && !raw_active;
    if (in_background) {
      enter_raw_mode();
      if (raw_active) redraw_needed = 1;
    }
    if (redraw_needed && screen_is_terminal_) draw();
    struct pollfd wait_for {
      STDIN_FILENO, POLLIN, 0
    };
    // Only a terminal's sequences are timed: a byte stream waits for its
    // next byte however long it takes. In the background the wait looks
    // again now and then whether the terminal has been given meanwhile.
    const bool timed = raw_keys_ && decoder_.pending();
    const bool watching = raw_wanted && !raw_active;
    const struct timespec escape_time = {0, escape_milliseconds * 1000000L};
    const struct timespec watch_time = {0, watch_milliseconds * 1000000L};
    int ready = ::ppoll(&wait_for, 1,
                        timed      ? &escape_time
                        : watching ? &watch_time
                                   : nullptr,
                        &open_mask);
    // From here on a handler draws anew itself (the read below may stop
    // and be continued, or wait after all for a key another process took).
    waiting_for_key = 0;
    sigprocmask(SIG_SETMASK, &open_mask, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (timed) decoder_.timeout();
      continue;
    }
    unsigned char bytes[64];
    // A read stopped for the terminal's input (a job in the background)
    // and continued by fg ends with EINTR: the screen is then drawn anew.
    ssize_t got = ready < 0 || (wait_for.revents & POLLNVAL) != 0
                      ? -1
                      : ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // End of input (or a keyboard that cannot be read): what is pending
      // is finished, then no more keys.
      input_ended_ = true;
      decoder_.timeout();
      continue;
    }
    for (ssize_t i = 0; i < got; ++i) {
      // A line of the line discipline ends all that it holds (a lone
      // Escape is the Escape key), and its end is Enter.
      if (!raw_keys_ && keys_from_terminal_ && bytes[i] == '\n') {
        decoder_.timeout();
        decoder_.feed('\r');
      } else {
        decoder_.feed(bytes[i]);
      }
    }
  }
}

// Plain output, before a key is awaited: a prompt written just now (its
// line still open, the cursor at the start of the next row) takes the
// typing on its own line, behind a blank.
void terminal::start_plain_prompt() {
  write_plain_rows(screen_.cursor_line() - 1);
  if (prompt_open_ || !line_open_ || screen_.cursor_line() != plain_next_) return;
  prompt_open_ = true;
  typing_row_ = plain_next_;
  if (echo_on_terminal_) write_plain(" ");
}

void terminal::flush() {
  if (silent_ || finished_) return;
  if (screen_is_terminal_) {
    if (!clear_needed_) draw();
  } else {
    flush_plain();
  }
}

}  // namespace satzpro::platform
