// What the command lines of both programs do alike: the reading of the
// arguments with getopt_long under the program's name, the hint to --help,
// an option argument out of its list of choices (the encodings among them),
// --version, and the printing of --help and --version.
#pragma once

#include <getopt.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "face/messages.h"

namespace satzpro::face {

// What a command line asks for: a run, the help, the version, or nothing
// after a usage error (reported on standard error).
enum class command_action { run, help, version, usage_error };

// The arguments read option by option. getopt_long names the program in
// its messages by the first argument, so it gets the program's name in
// place of the path the program was started by.
class option_reader {
 public:
  option_reader(std::string_view program, int argc, char** argv, const char* short_options,
                const ::option* long_options);
  option_reader(const option_reader&) = delete;  // args_ points into name_
  option_reader& operator=(const option_reader&) = delete;
  // Reads all options: the arguments that are not options go to
  // `operands` in order; "-h" or "--help" and "-V" or "--version" end the
  // reading at once; every other option goes to `option` with its code and
  // argument, which returns false (after its message) for a usage error.
  // A usage error, getopt's own among them, ends with the hint to --help.
  command_action read(std::vector<std::string>& operands,
                      const std::function<bool(int code, const char* argument)>& option);
  // After a run's reading: the index of the first operand that followed
  // "--" (the number of operands when none did).
  std::size_t first_after_dashes() const { return first_after_dashes_; }

 private:
  // The next option's code, 1 for an argument that is not an option (the
  // short options begin with "-"), '?' after getopt's own message, -1 at
  // the end or at "--".
  int next();
  // The arguments after the last option read ("--" and what follows it).
  void append_rest(std::vector<std::string>& operands) const;

  std::string name_;
  std::vector<char*> args_;
  const char* short_options_;
  const ::option* long_options_;
  std::size_t first_after_dashes_ = 0;
};

// The hint that ends every usage error, on standard error.
void write_try_help(std::string_view program);

// A usage error found after the options: the line of `m`, then the hint.
command_action usage_error(std::string_view program, message m,
                           std::initializer_list<std::string_view> args = {});

// One argument an option accepts, in one or two spellings (case is
// ignored), and what it stands for.
struct argument_choice {
  std::string_view spelling;
  std::string_view other_spelling;
  int value;
};

// The value of `text` among `choices`, or the message on standard error
// that it is not valid for "--OPTION" with the list of the valid ones, and
// false.
bool choose_argument(std::string_view program, const char* text, const char* option,
                     std::span<const argument_choice> choices, int& value);

// The encoding of a text given with "--OPTION": cp437 or utf-8 (utf8), and
// where the program can find it from the text itself, auto.
enum class encoding_choice { automatic, cp437, utf8 };
bool encoding_argument(std::string_view program, const char* text, const char* option,
                       bool automatic_allowed, encoding_choice& out);

// The name of the outline file given with --outline: a file of its own, so
// neither empty nor "-" (standard output carries the list); otherwise the
// message on standard error and false.
bool outline_argument(std::string_view program, const char* text, std::string& name);

// The text of --version.
std::string version_text(std::string_view program);

// Writes `text` to standard output; true when all of it was written,
// otherwise the system's reason goes to standard error.
bool print_text(std::string_view program, std::string_view text);

// The exit status of a command line that runs nothing: `help_text` or the
// version printed (0, or 1 when standard output failed), a usage error (1);
// none for a run.
std::optional<int> exit_without_run(std::string_view program, command_action action,
                                    std::string_view help_text);

}  // namespace satzpro::face
