/*
 * Builds each message from its table row and writes it to standard error. The steps nest: say
 * calls line, which fills the pattern through text and adds the program's name where the row's
 * form asks for it, and write_line ends it.
 */
#include "face/messages.h"

#include <cstdio>

namespace satzpro::face {

std::string text(message m, std::initializer_list<std::string_view> args) {
  // The enum value is the row index, which rows_in_order checks at compile time.
  const std::string_view pattern = message_texts[static_cast<int>(m)].text;
  std::string out;
  const std::string_view* next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      if (next != args.end()) out += *next++;
      // Steps over the closing brace, even when no argument was left.
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

std::string named_line(std::string_view program, std::string_view text) {
  std::string out(program);
  out += ": ";
  out += text;
  return out;
}

std::string line(std::string_view program, message m,
                 std::initializer_list<std::string_view> args) {
  std::string filled = text(m, args);
  if (message_texts[static_cast<int>(m)].form != form::named) return filled;
  return named_line(program, filled);
}

void write_line(std::string_view line) {
  std::string out(line);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
}

void say(std::string_view program, message m, std::initializer_list<std::string_view> args) {
  write_line(line(program, m, args));
}

}  // namespace satzpro::face
