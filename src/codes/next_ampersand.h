// Where the next code of a row or line may begin: every code starts with
// an ampersand.
#pragma once

#include <cstring>

#include "state/line.h"

namespace satzpro::codes {

// The column of the first ampersand in columns from .. last of `l`, or 0
// when there is none.
inline int next_ampersand(const line& l, int from, int last) {
  if (last < from) return 0;
  const void* amp =
      std::memchr(l.data() + (from - 1), '&', static_cast<std::size_t>(last - from + 1));
  return amp == nullptr ? 0 : static_cast<int>(static_cast<const char*>(amp) - l.data()) + 1;
}

}  // namespace satzpro::codes
