// Fixed-width decimal counters and the zero-suppressed editing shared by all
// subsystems. A counter of N digits holds 0 .. 10^N - 1; adding past the top
// wraps to 0 (999 + 1 = 0 for a three-digit counter).
#pragma once

#include <cstddef>

namespace satzpro {

constexpr int decimal_limit(int digits) {
  int limit = 1;
  for (int i = 0; i < digits; ++i) limit *= 10;
  return limit;
}

template <int Digits>
struct counter {
  static constexpr int limit = decimal_limit(Digits);  // first value that wraps
  int value = 0;

  constexpr counter() = default;
  // A value in range, the usual case, is taken without a division.
  constexpr counter(int v)  // NOLINT
      : value(v >= 0 && v < limit ? v : ((v % limit) + limit) % limit) {}
  constexpr operator int() const { return value; }  // NOLINT
  constexpr counter& operator++() {
    value = value + 1 == limit ? 0 : value + 1;
    return *this;
  }
  constexpr counter& operator+=(int n) {
    value = static_cast<int>((static_cast<long long>(value) + n) % limit);
    if (value < 0) value += limit;
    return *this;
  }
};

// Writes `value` into out[0 .. width-1] right-aligned with leading zeros
// replaced by blanks; the last digit is always shown ("  7" for 7 in 3).
inline void edit_zero_suppressed(char* out, int width, long long value) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  for (int i = 0; i < width - 1 && out[i] == '0'; ++i) out[i] = ' ';
}

// The same, but 0 is shown as blanks only (page-number fields).
inline void edit_blank_zero(char* out, int width, long long value) {
  edit_zero_suppressed(out, width, value);
  if (value == 0) out[width - 1] = ' ';
}

// Writes `value` as exactly `width` digits with leading zeros.
inline void edit_digits(char* out, int width, long long value) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace satzpro
