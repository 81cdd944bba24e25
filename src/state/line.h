// Fixed-size text fields: a line of 255 columns and the blank-padded name
// and title fields.
//
// How the program counts: a column, a row, an entry and a page are counted
// from 1, as the user sees them; a position is counted from 0, as the bytes
// lie in memory. Column c of a line is the byte at position c - 1 of its
// buffer. The scans and copies of the toolkit (bytes/) and the reader work
// on positions, the page and the commands on columns; names say which.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"

namespace satzpro {

constexpr int line_width = 255;

// A blank-padded text of N characters.
template <int N>
struct text_field {
  std::array<char, N> c;

  text_field() { clear(); }
  void clear() {
    if constexpr (N >= 16)
      blank_fixed<N>(c.data());
    else
      std::memset(c.data(), ' ', N);
  }
  // Sixteen columns per step, the last piece overlapping the one before it.
  bool blank() const {
    if constexpr (N >= 16) {
      for (int i = 0; i + 16 <= N; i += 16)
        if (!scan::all_blank16(c.data() + i)) return false;
      return scan::all_blank16(c.data() + N - 16);
    }
    constexpr std::uint64_t blanks = 0x2020202020202020ULL;
    int i = 0;
    for (; i + 8 <= N; i += 8) {
      std::uint64_t x;
      std::memcpy(&x, c.data() + i, 8);
      if (x != blanks) return false;
    }
    for (; i < N; ++i)
      if (c[static_cast<std::size_t>(i)] != ' ') return false;
    return true;
  }
  // The byte of column `column`.
  char& at(int column) { return c[static_cast<std::size_t>(column - 1)]; }
  char at(int column) const { return c[static_cast<std::size_t>(column - 1)]; }
  char* data() { return c.data(); }
  const char* data() const { return c.data(); }
  static constexpr int size() { return N; }
  // Copies text into the field, blank-padded or cut to N characters.
  void assign(std::string_view text) {
    clear();
    std::memcpy(c.data(), text.data(), text.size() < N ? text.size() : N);
  }
  std::string_view view() const { return {c.data(), N}; }
  bool operator==(const text_field& other) const { return c == other.c; }
};

using line = text_field<line_width>;
using title_text = text_field<65>;

}  // namespace satzpro
