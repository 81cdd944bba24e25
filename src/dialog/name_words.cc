/*
 * Cuts program arguments or a typed field into words, and places extensions inside fixed-width
 * names. For arguments, a cursor of argument index and position moves forward over the stored
 * list, and a separate flag holds it on a ";" until pass_semicolon releases it. The name functions
 * share one search for the last path component, so a dot in a directory part is never taken for an
 * extension.
 */
#include "dialog/name_words.h"

#include <utility>

namespace satzpro::dialog {

namespace {

constexpr int last_typed_position = 63;
constexpr int last_field_position = 64;
// The last position at which a four-character extension still fits.
constexpr int last_extension_start = 61;

bool is_separator(char ch) {
  return ch == '/' || ch == '\\' || ch == ':';
}

bool holds_separator(const name_text& argument) {
  for (const name_char& ch : argument)
    if (ch.shown == ',' || ch.shown == ';') return true;
  return false;
}

// First position of the last path component: behind the last separator
// before the end of the name.
int component_start(const file_name& name, int length) {
  int start = 0;
  for (int i = 0; i < length; ++i)
    if (is_separator(name.c[static_cast<std::size_t>(i)])) start = i + 1;
  return start;
}

// Text that would run past position 64 is cut off silently, so callers need no length check of
// their own.
void write_at(file_name& name, int position, std::string_view text) {
  for (char ch : text) {
    if (position > last_field_position) return;
    name.put(position++, name_char{ch, 0, {}});
  }
}

}  // namespace

command_words::command_words(std::vector<name_text> arguments) : arguments_(std::move(arguments)) {}

bool command_words::blank() const {
  for (const name_text& argument : arguments_)
    for (const name_char& ch : argument)
      if (ch.shown != ' ') return false;
  return true;
}

void command_words::take(name_text& token, char& flag) {
  token.clear();
  flag = flag_none;
  if (on_semicolon_) {
    flag = flag_semicolon;
    return;
  }
  while (argument_ < arguments_.size()) {
    const name_text& argument = arguments_[argument_];
    // The whole argument is tested, not just its unread rest: in "A,B C" the rest "B C" is still
    // split at the blank. An argument without separators is therefore entered only at position_ 0.
    if (!holds_separator(argument)) {
      take_argument(token);
      return;
    }
    while (position_ < argument.size()) {
      const name_char& ch = argument[position_];
      if (ch.shown == ' ' && token.empty()) {
        ++position_;
      } else if (ch.shown == ';') {
        flag = flag_semicolon;
        on_semicolon_ = true;
        return;
      } else if (ch.shown == ',') {
        flag = flag_comma;
        ++position_;
        return;
      } else if (ch.shown == ' ') {
        // The blank alone is passed, so "A ,B" gives "A", then an empty word ended by the ",",
        // then "B".
        ++position_;
        return;
      } else {
        token.push_back(ch);
        ++position_;
      }
    }
    // The end of an argument ends a word as a blank does.
    ++argument_;
    position_ = 0;
    // With no word yet, reading goes on in the next argument: after "A," the next word comes from
    // there and is not empty.
    if (!token.empty()) return;
  }
}

std::size_t command_words::argument_ahead() const {
  if (on_semicolon_ || argument_ >= arguments_.size()) return npos;
  if (position_ == 0) return argument_;
  const name_text& argument = arguments_[argument_];
  for (std::size_t i = position_; i < argument.size(); ++i)
    if (argument[i].shown != ' ') return npos;
  return argument_ + 1 < arguments_.size() ? argument_ + 1 : npos;
}

// Call only when argument_ahead() is not npos, since the result is used as an index unchecked.
void command_words::take_whole(name_text& token, char& flag) {
  argument_ = argument_ahead();
  position_ = 0;
  take_argument(token);
  flag = flag_none;
}

// Leaves position_ alone, so it must already be 0 for the argument that follows.
void command_words::take_argument(name_text& token) {
  const name_text& argument = arguments_[argument_];
  std::size_t first = 0, end = argument.size();
  while (first < end && argument[first].shown == ' ') ++first;
  while (end > first && argument[end - 1].shown == ' ') --end;
  token.assign(argument.begin() + static_cast<std::ptrdiff_t>(first),
               argument.begin() + static_cast<std::ptrdiff_t>(end));
  ++argument_;
}

void command_words::pass_semicolon() {
  if (!on_semicolon_) return;
  on_semicolon_ = false;
  ++position_;
}

void take_typed_word(const file_name& field, name_text& token, char& flag) {
  token.clear();
  flag = flag_none;
  for (int position = 0; position <= last_typed_position; ++position) {
    const name_char ch = field.at_position(position);
    if (ch.shown == ' ' && token.empty()) continue;
    if (ch.shown == ';') {
      flag = flag_semicolon;
      return;
    }
    if (ch.shown == ',' || ch.shown == ' ') return;
    token.push_back(ch);
  }
}

int locate_extension(const file_name& name) {
  const int length = name_length(name);
  for (int i = component_start(name, length); i < length; ++i)
    if (name.c[static_cast<std::size_t>(i)] == '.') return i;
  // A full field of 65 positions without a dot has no place left behind it.
  return length <= last_field_position ? length : no_extension_position;
}

void complete_name(file_name& name, std::string_view extension) {
  int position = locate_extension(name);
  if (position == no_extension_position || position > last_extension_start) return;
  // A dot found here means the name has its own extension, which stays.
  if (name.c[static_cast<std::size_t>(position)] != ' ') return;
  write_at(name, position, extension);
}

file_name derive_name(const file_name& from, std::string_view extension, bool for_display) {
  file_name out = from;
  const int length = name_length(from);
  // Also the upper limit: a dot at 62 still gives 61, so four characters end exactly at 64 and
  // "]:" is then dropped. For "A.DOC" the position is 1, and ".LST" gives "A.LST".
  int position = last_extension_start;
  for (int i = component_start(from, length); i < length; ++i) {
    if (from.c[static_cast<std::size_t>(i)] == '.') {
      if (i < position) position = i;
      break;
    }
  }
  write_at(out, position, extension);
  if (for_display) write_at(out, position + static_cast<int>(extension.size()), "]:");
  return out;
}

}  // namespace satzpro::dialog
