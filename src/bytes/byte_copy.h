// Copies and blank fills of the short, often fixed lengths of lines, done
// with 16-byte loads and stores in line instead of library calls: a call
// per word or per line costs more than the bytes it moves. Nothing outside
// the given n bytes is written, or (blend_up_to_64) only written back as it
// was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace satzpro {

// Copies n bytes (n >= 0) from `from` to `to`; the two ranges do not overlap.
// Up to 16 bytes take two overlapping moves; longer runs go in 16-byte
// pieces, the last piece overlapping the one before it.
inline void copy_bytes(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    std::size_t i = 0;
    for (; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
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

// Copies n bytes (n <= 64) from `from` to `to` without a branch on n:
// four 16-byte pieces, each the source bytes below n blended into the bytes
// already at `to`. Reads 64 bytes at both and writes 64 at `to`, of which
// only the first n change; the ranges do not overlap.
inline void blend_up_to_64(char* to, const char* from, std::size_t n) {
#if defined(__SSE2__)
  const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m128i count = _mm_set1_epi8(static_cast<char>(n));
  const auto piece = [&](int k) {
    const __m128i at = _mm_add_epi8(index, _mm_set1_epi8(static_cast<char>(16 * k)));
    const __m128i take = _mm_cmplt_epi8(at, count);
    auto* d = reinterpret_cast<__m128i*>(to + 16 * k);
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * k));
    const __m128i old = _mm_loadu_si128(d);
    _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(take, src), _mm_andnot_si128(take, old)));
  };
  // Written out: the optimiser leaves a loop of four as a loop.
  piece(0);
  piece(1);
  piece(2);
  piece(3);
#else
  copy_bytes(to, from, n);
#endif
}

namespace detail {
inline constexpr char sixteen_blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

template <std::size_t... piece>
inline void blank_pieces(char* to, std::index_sequence<piece...>) {
  (std::memcpy(to + 16 * piece, sixteen_blanks, 16), ...);
}

template <std::size_t... piece>
[[gnu::always_inline]] inline void blank_pieces_in_place(char* to, std::index_sequence<piece...>) {
  (std::memcpy(to + 16 * piece, sixteen_blanks, 16), ...);
}

template <std::size_t... piece>
inline void copy_pieces(char* to, const char* from, std::index_sequence<piece...>) {
  (std::memcpy(to + 16 * piece, from + 16 * piece, 16), ...);
}
}  // namespace detail

// Sets the N bytes at `to` to blanks (N fixed, at least 16).
template <std::size_t N>
inline void blank_fixed(char* to) {
  static_assert(N >= 16);
  detail::blank_pieces(to, std::make_index_sequence<N / 16>{});
  if constexpr (N % 16 != 0) std::memcpy(to + N - 16, detail::sixteen_blanks, 16);
}

// blank_fixed always written out in place: a whole line's blanks are a
// call of their own where the optimiser leaves blank_fixed out of line,
// which costs more than its stores where it runs once per line.
template <std::size_t N>
[[gnu::always_inline]] inline void blank_fixed_in_place(char* to) {
  static_assert(N >= 16);
  detail::blank_pieces_in_place(to, std::make_index_sequence<N / 16>{});
  if constexpr (N % 16 != 0) std::memcpy(to + N - 16, detail::sixteen_blanks, 16);
}

// Copies N bytes (N fixed, at least 16); the ranges do not overlap.
template <std::size_t N>
inline void copy_fixed(char* to, const char* from) {
  static_assert(N >= 16);
  detail::copy_pieces(to, from, std::make_index_sequence<N / 16>{});
  if constexpr (N % 16 != 0) std::memcpy(to + N - 16, from + N - 16, 16);
}

}  // namespace satzpro
