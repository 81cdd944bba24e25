// Word-at-a-time scans over lines: the first control byte of a stretch of
// input, and bit masks of the blank columns of a line. Eight bytes per step
// on any machine, no byte-by-byte branches in the hot loops.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace satzpro::scan {

inline constexpr std::uint64_t byte_ones = 0x0101010101010101ULL;
inline constexpr std::uint64_t byte_highs = 0x8080808080808080ULL;
inline constexpr std::uint64_t byte_lows = 0x7F7F7F7F7F7F7F7FULL;

// Eight bytes from p with the byte at p in the lowest bits.
inline std::uint64_t load8(const char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
  return x;
}

// Index of the first byte below 0x20 among the n bytes at p, or n.
inline std::size_t first_control(const char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t x = load8(p + i);
    // The lowest flagged byte is exact: a borrow only runs upwards from a
    // byte that is itself below 0x20.
    const std::uint64_t t = (x - 0x20 * byte_ones) & ~x & byte_highs;
    if (t != 0) return i + static_cast<std::size_t>(std::countr_zero(t) >> 3);
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) < 0x20) return i;
  return n;
}

// Bit k set where byte k of x is a blank (exact for every byte).
inline unsigned blank_bits8(std::uint64_t x) {
  const std::uint64_t y = x ^ (0x20 * byte_ones);
  const std::uint64_t nonzero = ((y & byte_lows) + byte_lows) | y;
  const std::uint64_t flags = ~nonzero & byte_highs;
  return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080ULL) >> 56);
}

// One bit per column 0..255 of a line (0-based); a set bit is a blank.
struct blank_mask {
  std::uint64_t w[4];
};

// Builds the mask of the first `count` bytes of text (count 0..255): bit i
// is set where text[i] is a blank, and every bit from `count` on is set.
// Reads no byte at or beyond text + count.
inline void mask_blanks(const char* text, int count, blank_mask& m) {
  for (int k = 0; k < 4; ++k) {
    const int base = k << 6;
    const int inside = count - base;  // columns of this word below count
    if (inside <= 0) {
      m.w[k] = ~0ULL;
      continue;
    }
    std::uint64_t acc = 0;
    int j = 0;
    for (; j < 64 && j + 8 <= inside; j += 8)
      acc |= static_cast<std::uint64_t>(blank_bits8(load8(text + base + j))) << j;
    if (j < 64 && j < inside) {
      char tail[8];
      std::memset(tail, ' ', 8);
      std::memcpy(tail, text + base + j, static_cast<std::size_t>(inside - j));
      acc |= static_cast<std::uint64_t>(blank_bits8(load8(tail))) << j;
    }
    if (inside < 64) acc |= ~0ULL << inside;
    m.w[k] = acc;
  }
}

// First set bit at or after `from` (0..256), or 256.
inline int next_set(const blank_mask& m, int from) {
  if (from >= 256) return 256;
  int k = from >> 6;
  std::uint64_t bits = m.w[k] & (~0ULL << (from & 63));
  while (bits == 0) {
    if (++k == 4) return 256;
    bits = m.w[k];
  }
  return (k << 6) + std::countr_zero(bits);
}

// First clear bit at or after `from` (0..256), or 256.
inline int next_clear(const blank_mask& m, int from) {
  if (from >= 256) return 256;
  int k = from >> 6;
  std::uint64_t bits = ~m.w[k] & (~0ULL << (from & 63));
  while (bits == 0) {
    if (++k == 4) return 256;
    bits = ~m.w[k];
  }
  return (k << 6) + std::countr_zero(bits);
}

// Last clear bit at or before `from` (-1..255), or -1.
inline int last_clear(const blank_mask& m, int from) {
  if (from < 0) return -1;
  int k = from >> 6;
  const int shift = 63 - (from & 63);
  std::uint64_t bits = (~m.w[k] << shift) >> shift;
  while (bits == 0) {
    if (--k < 0) return -1;
    bits = ~m.w[k];
  }
  return (k << 6) + 63 - std::countl_zero(bits);
}

// Number of set bits in columns from .. to - 1 (0 <= from <= to <= 256).
inline int count_set(const blank_mask& m, int from, int to) {
  int n = 0;
  for (int k = 0; k < 4; ++k) {
    const int lo = k << 6;
    const int a = from > lo ? from - lo : 0;
    const int b = to < lo + 64 ? to - lo : 64;
    if (a >= b) continue;
    std::uint64_t bits = m.w[k] >> a;
    if (b - a < 64) bits &= (1ULL << (b - a)) - 1;
    n += std::popcount(bits);
  }
  return n;
}

}  // namespace satzpro::scan
