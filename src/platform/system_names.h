// File names between the program and the system: the system's names are
// bytes, normally UTF-8; the program works on code-page positions that
// remember the bytes they stand for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace satzpro::platform {

// One position of a name: the code-page character shown and worked on,
// and the bytes it came from (an argument's bytes or what a key sent).
// Without remembered bytes the position stands for its character.
struct name_char {
  char shown = ' ';
  std::uint8_t size = 0;  // bytes remembered, 0 to 4
  std::array<char, 4> bytes{};
};

// A name or word being read, one entry per position.
using name_text = std::vector<name_char>;

// The positions of a name given as the system's bytes. A UTF-8 character is
// one position: its code-page character, or "?" when the code page lacks
// it. A byte that is not part of a UTF-8 character is one position showing
// that byte as a code-page character. Every position remembers its bytes.
name_text decode_name(std::string_view bytes);

// The system's bytes of positions: the remembered bytes, and for a
// position without them the UTF-8 form of its code-page character.
std::string encode_name(const name_text& text);

}  // namespace satzpro::platform
