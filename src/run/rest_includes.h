// The include commands the rest of a long line may hold. The reader cuts a
// physical line of more than 255 columns, and where each following line of
// it begins depends on the state of the moment: after the last blank in fill
// mode (its rest a continuation, never a command), after column 255 in
// verbatim text and in header and footer definitions, and a command at the
// start of the line ("..TW") may change the mode for its own rest. So a
// command may begin anywhere after the first 255 columns of a physical line,
// and the read-ahead, which cuts every line after column 255, takes every
// "..ED=" there as a possible include: more names than the reading will
// open, never fewer. Its pieces hold each tab as one blank (a tab in the
// name columns of the loop's line, which begins anywhere, always ends the
// name) and, read as UTF-8, the bytes of each character, so that every name
// is taken as the loop's include would open it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "state/file_name.h"

namespace satzpro::run {

// The characters of a piece that keep the bytes they were read from, in
// the order of their columns (0 to 254): those whose CP437 byte does not
// stand for the bytes, and any others taken by themselves.
struct kept_characters {
  struct character {
    int column;
    name_char bytes;
  };
  int count = 0;
  std::array<character, 255> at{};

  void add(int column, char shown, const char* bytes, std::size_t size) {
    character& c = at[static_cast<std::size_t>(count++)];
    c.column = column;
    c.bytes.shown = shown;
    c.bytes.size = static_cast<std::uint8_t>(size);
    std::memcpy(c.bytes.bytes.data(), bytes, size);
  }
};

class rest_includes {
 public:
  // Columns of the name after "..ED=".
  static constexpr int name_columns = file_name::size();

  // The next `n` columns of the line after its first 255 (the pieces in
  // order); `goes_on` when the physical line continues after them. `kept`,
  // for a document read as UTF-8, holds the bytes of their characters that
  // keep them, else it is null. Calls found(name) for each "..ED=" whose
  // name is complete: followed by its 65 columns, or by the end of the line.
  // A name ends at its first blank and has the bytes of its characters, as
  // the include's open takes it; a "..ED=" without a name is left out.
  template <class Found>
  void add(const char* columns, int n, const kept_characters* kept, bool goes_on, Found&& found) {
    if (n > 0) std::memcpy(window_.data() + kept_, columns, static_cast<std::size_t>(n));
    if (kept != nullptr)
      for (int i = 0; i < kept->count; ++i) {
        const kept_characters::character& c = kept->at[static_cast<std::size_t>(i)];
        kept_bytes_[static_cast<std::size_t>(kept_bytes_count_++)] = {c.column + kept_, c.bytes};
      }
    const int length = kept_ + n;
    // A name that may go on into the next piece is looked at with it.
    const int last_start = goes_on ? length - (5 + name_columns) : length - 5;
    for (int i = 0; i <= last_start; ++i) {
      if (std::memcmp(window_.data() + i, "..ED=", 5) != 0) continue;
      const int from = i + 5;
      int end = from;
      while (end < length && end < from + name_columns &&
             window_[static_cast<std::size_t>(end)] != ' ')
        ++end;
      if (end == from) continue;
      file_name name;
      name.assign(std::string_view(window_.data() + from, static_cast<std::size_t>(end - from)));
      for (int k = 0; k < kept_bytes_count_; ++k) {
        const kept_characters::character& c = kept_bytes_[static_cast<std::size_t>(k)];
        if (c.column >= from && c.column < end) name.put(c.column - from, c.bytes);
      }
      found(name);
    }
    kept_ = 0;
    const int kept_before = kept_bytes_count_;
    kept_bytes_count_ = 0;
    if (!goes_on) return;
    // The columns where a "..ED=" not yet looked at may start.
    const int keep_from = last_start + 1 > 0 ? last_start + 1 : 0;
    kept_ = length - keep_from;
    std::memmove(window_.data(), window_.data() + keep_from, static_cast<std::size_t>(kept_));
    for (int k = 0; k < kept_before; ++k) {
      kept_characters::character c = kept_bytes_[static_cast<std::size_t>(k)];
      if (c.column < keep_from) continue;
      c.column -= keep_from;
      kept_bytes_[static_cast<std::size_t>(kept_bytes_count_++)] = c;
    }
  }

  // A new physical line: nothing kept.
  void reset() { kept_ = kept_bytes_count_ = 0; }

 private:
  std::array<char, 5 + name_columns + 255> window_{};
  // The characters of window_ that keep their bytes, by column in window_.
  std::array<kept_characters::character, 5 + name_columns + 255> kept_bytes_{};
  int kept_ = 0;  // columns of the last piece that a later "..ED=" may start in
  int kept_bytes_count_ = 0;
};

}  // namespace satzpro::run
