/*
 * Turns a program's argument vector into operands, option callbacks and a command_action, and
 * turns that action into an exit status. The reader passes each option that is not help or version
 * to the caller's callback, which can check the option's argument with the choice functions here.
 * Their false return, passed on by the callback, makes the reader print the hint and stop. Errors
 * go to standard error through the message table, while help and version texts go to standard
 * output.
 */
#include "face/command_face.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "face/messages.h"

namespace satzpro::face {

option_reader::option_reader(std::string_view program, int argc, char** argv,
                             const char* short_options, const ::option* long_options)
    : name_(program), short_options_(short_options), long_options_(long_options) {
  // The vector takes the place of argv: the name in slot 0, the real arguments from 1, and a
  // closing null pointer as getopt_long expects.
  args_.push_back(name_.data());
  for (int i = 1; i < argc; ++i) args_.push_back(argv[i]);
  args_.push_back(nullptr);
  optind = 0;  // a fresh scan (also for a second reading in one process)
  opterr = 1;
}

int option_reader::next() {
  // The closing null is not counted as an argument, hence the size less one.
  return getopt_long(static_cast<int>(args_.size()) - 1, args_.data(), short_options_,
                     long_options_, nullptr);
}

void option_reader::append_rest(std::vector<std::string>& operands) const {
  // The bound i + 1 stops before the closing null, which must not become a string.
  for (std::size_t i = static_cast<std::size_t>(optind); i + 1 < args_.size(); ++i)
    operands.emplace_back(args_[i]);
}

command_action option_reader::read(
    std::vector<std::string>& operands,
    const std::function<bool(int code, const char* argument)>& option) {
  for (;;) {
    const int code = next();
    if (code == -1) break;
    // The leading "-" in the short options makes getopt_long hand over operands in place as code
    // 1, so their order is kept.
    if (code == 1) {
      operands.emplace_back(optarg);
    } else if (code == 'h') {
      return command_action::help;
    } else if (code == 'V') {
      return command_action::version;
    } else if (code == '?' || !option(code, optarg)) {
      write_try_help(name_);
      return command_action::usage_error;
    }
  }
  // Taken before the rest is appended: for "a -- b c" operands holds only a here, so the index is
  // 1, that of b.
  first_after_dashes_ = operands.size();
  append_rest(operands);
  return command_action::run;
}

void write_try_help(std::string_view program) {
  say(program, message::try_help, {program});
}

command_action usage_error(std::string_view program, message m,
                           std::initializer_list<std::string_view> args) {
  say(program, m, args);
  write_try_help(program);
  return command_action::usage_error;
}

namespace {

bool spelled(std::string_view spelling, const char* text) {
  // The empty test keeps an absent second spelling from matching an empty argument. Equal lengths
  // are required, so "utf" does not match "utf-8".
  return !spelling.empty() && std::strlen(text) == spelling.size() &&
         strncasecmp(text, spelling.data(), spelling.size()) == 0;
}

std::string quoted(std::string_view spelling) {
  return "'" + std::string(spelling) + "'";
}

}  // namespace

bool choose_argument(std::string_view program, const char* text, const char* option,
                     std::span<const argument_choice> choices, int& value) {
  for (const argument_choice& c : choices) {
    if (spelled(c.spelling, text) || spelled(c.other_spelling, text)) {
      value = c.value;
      return true;
    }
  }
  // Reached only when nothing matched; value is left as the caller set it.
  say(program, message::invalid_argument, {text, option});
  say(program, message::valid_arguments);
  for (const argument_choice& c : choices) {
    std::string spellings = quoted(c.spelling);
    if (!c.other_spelling.empty()) spellings += ", " + quoted(c.other_spelling);
    say(program, message::valid_argument, {spellings});
  }
  return false;
}

bool encoding_argument(std::string_view program, const char* text, const char* option,
                       bool automatic_allowed, encoding_choice& out) {
  static constexpr argument_choice encodings[] = {
      {"auto", {}, static_cast<int>(encoding_choice::automatic)},
      {"cp437", {}, static_cast<int>(encoding_choice::cp437)},
      {"utf-8", "utf8", static_cast<int>(encoding_choice::utf8)},
  };
  std::span<const argument_choice> choices(encodings);
  // Dropping the first row removes "auto" from both the matching and the printed list, so "auto"
  // must stay first in the table.
  if (!automatic_allowed) choices = choices.subspan(1);
  int value = 0;
  if (!choose_argument(program, text, option, choices, value)) return false;
  out = static_cast<encoding_choice>(value);
  return true;
}

bool outline_argument(std::string_view program, const char* text, std::string& name) {
  name = text;
  if (!name.empty() && name != "-") return true;
  say(program, message::outline_needs_name, {text});
  return false;
}

std::string version_text(std::string_view program) {
  return std::string(program) +
         " " SATZPRO_VERSION
         "\n"
         "Copyright (C) 2026 the SATZPRO developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

bool print_text(std::string_view program, std::string_view text) {
  // The flush belongs to the test because stdout is buffered: a full disk may show only when the
  // buffer is written out.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return true;
  say(program, message::write_error, {std::strerror(errno)});
  return false;
}

std::optional<int> exit_without_run(std::string_view program, command_action action,
                                    std::string_view help_text) {
  switch (action) {
    case command_action::help:
      return print_text(program, help_text) ? 0 : 1;
    case command_action::version:
      return print_text(program, version_text(program)) ? 0 : 1;
    case command_action::usage_error:
      return 1;
    case command_action::run:
      break;
  }
  // An empty result tells the caller to go on with the run.
  return std::nullopt;
}

}  // namespace satzpro::face
