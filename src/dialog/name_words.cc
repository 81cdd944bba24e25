#include "dialog/name_words.h"

namespace satzpro::dialog {

namespace {

constexpr int last_command_position = 253;
constexpr int last_typed_position = 63;
constexpr int last_field_position = 64;
// The last position at which a four-character extension still fits.
constexpr int last_extension_start = 61;

bool is_separator(char ch) {
  return ch == '/' || ch == '\\' || ch == ':';
}

// First position of the last path component: behind the last separator
// before the end of the name (its first blank).
int component_start(const file_name& name) {
  int start = 0;
  for (int i = 0; i <= last_field_position; ++i) {
    char ch = name.c[static_cast<std::size_t>(i)];
    if (ch == ' ') break;
    if (is_separator(ch)) start = i + 1;
  }
  return start;
}

void write_at(file_name& name, int position, std::string_view text) {
  for (char ch : text) {
    if (position > last_field_position) return;
    name.c[static_cast<std::size_t>(position++)] = ch;
  }
}

}  // namespace

void take_command_line_word(const command_text& text, int& position, std::string& token,
                            char& flag) {
  token.clear();
  flag = flag_none;
  while (position <= last_command_position) {
    char ch = text.c[static_cast<std::size_t>(position)];
    if (ch == ' ' && token.empty()) {
      ++position;
    } else if (ch == ';') {
      flag = flag_semicolon;
      return;
    } else if (ch == ',') {
      flag = flag_comma;
      ++position;
      return;
    } else if (ch == ' ') {
      ++position;
      return;
    } else {
      token.push_back(ch);
      ++position;
    }
  }
}

void take_typed_word(const file_name& field, std::string& token, char& flag) {
  token.clear();
  flag = flag_none;
  for (int position = 0; position <= last_typed_position; ++position) {
    char ch = field.c[static_cast<std::size_t>(position)];
    if (ch == ' ' && token.empty()) continue;
    if (ch == ';') {
      flag = flag_semicolon;
      return;
    }
    if (ch == ',' || ch == ' ') return;
    token.push_back(ch);
  }
}

int locate_extension(const file_name& name) {
  for (int i = component_start(name); i <= last_field_position; ++i) {
    char ch = name.c[static_cast<std::size_t>(i)];
    if (ch == ' ' || ch == '.') return i;
  }
  return no_extension_position;
}

void complete_name(file_name& name, std::string_view extension) {
  int position = locate_extension(name);
  if (position == no_extension_position || position > last_extension_start) return;
  if (name.c[static_cast<std::size_t>(position)] != ' ') return;
  write_at(name, position, extension);
}

file_name derive_name(const file_name& from, std::string_view extension, bool for_display) {
  file_name out = from;
  int position = last_extension_start;
  for (int i = component_start(from); i <= last_field_position; ++i) {
    char ch = from.c[static_cast<std::size_t>(i)];
    if (ch == ' ') break;
    if (ch == '.') {
      if (i < position) position = i;
      break;
    }
  }
  write_at(out, position, extension);
  if (for_display) write_at(out, position + static_cast<int>(extension.size()), "]:");
  return out;
}

}  // namespace satzpro::dialog
