// File names: the 65-position field the dialog shows and works on, in code
// page 437, where every position also remembers the bytes of the system's
// name it was taken from, so that the file the system opens is the one the
// user named, byte for byte.
#pragma once

#include <array>
#include <string>

#include "platform/system_names.h"
#include "state/line.h"

namespace satzpro {

// The positions of a name with the bytes they came from, as the system's
// names are decoded.
using platform::name_char;
using platform::name_text;

struct file_name : text_field<65> {
  // Clearing or assigning plain text forgets the remembered bytes.
  void clear() {
    text_field::clear();
    origin_.fill({});
  }
  void assign(std::string_view text) {
    text_field::assign(text);
    origin_.fill({});
  }
  // The first 65 positions of `text`, blank-padded.
  void assign(const name_text& text) {
    clear();
    const std::size_t n = text.size() < 65 ? text.size() : 65;
    for (std::size_t i = 0; i < n; ++i) put(static_cast<int>(i), text[i]);
  }
  // Position 0..64.
  void put(int position, const name_char& ch) {
    c[static_cast<std::size_t>(position)] = ch.shown;
    origin_[static_cast<std::size_t>(position)] = ch;
  }
  // The position with the bytes it came from; a position written since
  // with another character stands for that character only.
  name_char at_position(int position) const {
    const char shown = c[static_cast<std::size_t>(position)];
    const name_char& o = origin_[static_cast<std::size_t>(position)];
    if (o.size > 0 && o.shown == shown) return o;
    return name_char{shown, 0, {}};
  }
  // Positions 0 to length - 1.
  name_text positions(int length) const {
    name_text out;
    for (int i = 0; i < length; ++i) out.push_back(at_position(i));
    return out;
  }

 private:
  std::array<name_char, 65> origin_{};
};

// Where a name given on the command line or typed ends: behind its last
// character that is not a blank (inner blanks belong to the name).
inline int name_length(const file_name& field) {
  int length = file_name::size();
  while (length > 0 && field.c[static_cast<std::size_t>(length - 1)] == ' ') --length;
  return length;
}

// The part of a name field up to its first blank: the name of an "..ED="
// command.
inline std::string name_of(const file_name& field) {
  std::string out;
  for (char ch : field.c) {
    if (ch == ' ') break;
    out.push_back(ch);
  }
  return out;
}

}  // namespace satzpro
