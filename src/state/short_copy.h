// Copies of a few bytes (words of a line) without a library call: two
// overlapping loads and stores cover any length from 4 to 16, and nothing
// outside the n bytes is written.
#pragma once

#include <cstdint>
#include <cstring>

namespace satzpro {

// Copies n bytes (n >= 0) from `from` to `to`; the two ranges do not overlap.
inline void short_copy(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    if (n > 16) {
      std::memcpy(to, from, n);
      return;
    }
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n >> 1] = from[n >> 1];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace satzpro
