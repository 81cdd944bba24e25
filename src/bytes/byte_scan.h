// Word-at-a-time scans over lines: the first control byte of a stretch of
// input, and bit masks of the blank columns of a line. Sixteen bytes per
// step with SSE2, eight on other machines (each function has both paths, the
// portable one after the SSE2 one); no byte-by-byte branches in the hot
// loops. Every mask of the program's bytes is built here. The include
// read-ahead's steps also have 32-byte twins, chosen at run time on a
// machine that has AVX2.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The 32-byte scans of the read-ahead: built on x86-64 beside the SSE2 ones
// and chosen at run time, on a machine that has AVX2.
#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define SATZPRO_WIDE_SCANS 1
#include <immintrin.h>
#endif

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
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(0x1F);
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, top), v));
    if (low != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(low)));
  }
#endif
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

// Copies the bytes at `from` before the first one below 0x20 (at most n of
// them) to `to` and returns their count. `seen` gets bit 0 when one of the
// copied bytes is `a`, bit 1 when one is `b`. The n bytes at `to` must be
// blanks: whole 16-byte pieces are stored, and the bytes of a piece from
// the control byte on are stored as the blanks they were.
inline std::size_t copy_to_control(char* to, const char* from, std::size_t n, char a, char b,
                                   unsigned& seen) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i top = _mm_set1_epi8(0x1F);
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  const __m128i blanks = _mm_set1_epi8(' ');
  __m128i hit_a = _mm_setzero_si128(), hit_b = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const int low = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, top), v));
    if (low != 0) {
      // Only the bytes before the control byte count and are copied.
      const int t = std::countr_zero(static_cast<unsigned>(low));
      const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
      const __m128i keep = _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(t)));
      v = _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, blanks));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
      hit_a = _mm_or_si128(hit_a, _mm_and_si128(keep, _mm_cmpeq_epi8(v, va)));
      hit_b = _mm_or_si128(hit_b, _mm_and_si128(keep, _mm_cmpeq_epi8(v, vb)));
      if (_mm_movemask_epi8(hit_a) != 0) seen |= 1U;
      if (_mm_movemask_epi8(hit_b) != 0) seen |= 2U;
      return i + static_cast<std::size_t>(t);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
    hit_a = _mm_or_si128(hit_a, _mm_cmpeq_epi8(v, va));
    hit_b = _mm_or_si128(hit_b, _mm_cmpeq_epi8(v, vb));
  }
  if (_mm_movemask_epi8(hit_a) != 0) seen |= 1U;
  if (_mm_movemask_epi8(hit_b) != 0) seen |= 2U;
#endif
  for (; i < n; ++i) {
    const char c = from[i];
    if (static_cast<unsigned char>(c) < 0x20) break;
    to[i] = c;
    if (c == a) seen |= 1U;
    if (c == b) seen |= 2U;
  }
  return i;
}

// Index of the first byte 0x80 or above among the n bytes at p, or n.
inline std::size_t first_high(const char* p, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 64 <= n; i += 64) {
    const auto* q = reinterpret_cast<const __m128i*>(p + i);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(q), _mm_loadu_si128(q + 1)),
                                     _mm_or_si128(_mm_loadu_si128(q + 2), _mm_loadu_si128(q + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
  for (; i + 16 <= n; i += 16) {
    const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (high != 0)
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(high)));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t t = load8(p + i) & byte_highs;
    if (t != 0) return i + static_cast<std::size_t>(std::countr_zero(t) >> 3);
  }
  for (; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return i;
  return n;
}

// Bit k set where byte k of the 16 bytes at p is 0x80 or above.
inline unsigned high_bits16(const char* p) {
#if defined(__SSE2__)
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
  const auto gather = [](std::uint64_t x) {
    return static_cast<unsigned>((((x & byte_highs) >> 7) * 0x0102040810204080ULL) >> 56);
  };
  return gather(load8(p)) | (gather(load8(p + 8)) << 8);
#endif
}

// copy_to_control for UTF-8 input: copies the n bytes at `from` to `to`
// (at most `room` of them stored) up to the first byte below 0x20, or up to
// the first byte 0x80 or above that does not begin a two-byte character
// with an entry in `pairs` (index (lead - 0xC0) * 64 + trail - 0x80, 0 for
// none); such a character is stored as its entry, one byte. Returns the
// bytes taken from `from` and sets `written` to the bytes stored. `seen`
// as in copy_to_control, except that a bit may also come from a byte after
// the stop (a set bit is the safe side). The `room` bytes at `to` must be
// blanks; those from `written` on are blanks again at the end.
inline std::size_t copy_utf8_to_control(char* to, std::size_t room, const char* from, std::size_t n,
                                        const unsigned char* pairs, char a, char b, unsigned& seen,
                                        std::size_t& written) {
  std::size_t i = 0, o = 0;
  std::size_t dirty = 0;  // end of the bytes stored in whole pieces
  const auto pair_at = [&](std::size_t at) -> unsigned {
    const unsigned lead = static_cast<unsigned char>(from[at]);
    if (lead < 0xC0 || lead >= 0xE0 || at + 1 >= n) return 0;
    const unsigned trail = static_cast<unsigned char>(from[at + 1]);
    if ((trail & 0xC0) != 0x80) return 0;
    return pairs[(lead - 0xC0) * 64 + (trail - 0x80)];
  };
  const auto store_pair = [&](unsigned byte) {
    to[o++] = static_cast<char>(byte);
    if (static_cast<char>(byte) == a) seen |= 1U;
    if (static_cast<char>(byte) == b) seen |= 2U;
    i += 2;
  };
  bool stopped = false;
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(0x20);
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  __m128i hit_a = _mm_setzero_si128(), hit_b = _mm_setzero_si128();
  while (i + 16 <= n && o + 16 <= room) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + o), v);
    hit_a = _mm_or_si128(hit_a, _mm_cmpeq_epi8(v, va));
    hit_b = _mm_or_si128(hit_b, _mm_cmpeq_epi8(v, vb));
    // As signed bytes, 0x80 and above are below 0x20 too.
    const int stop = _mm_movemask_epi8(_mm_cmplt_epi8(v, limit));
    dirty = o + 16;
    if (stop == 0) {
      i += 16;
      o += 16;
      continue;
    }
    const auto t = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(stop)));
    i += t;
    o += t;
    const unsigned byte = pair_at(i);
    if (byte == 0) {
      stopped = true;
      break;
    }
    store_pair(byte);
  }
  if (_mm_movemask_epi8(hit_a) != 0) seen |= 1U;
  if (_mm_movemask_epi8(hit_b) != 0) seen |= 2U;
#endif
  while (!stopped && i < n && o < room) {
    const char c = from[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x80) {
      to[o++] = c;
      if (c == a) seen |= 1U;
      if (c == b) seen |= 2U;
      ++i;
      continue;
    }
    const unsigned byte = u < 0x20 ? 0 : pair_at(i);
    if (byte == 0) break;
    store_pair(byte);
  }
  // What whole pieces stored after the stop is blanks again.
  if (dirty > o) {
#if defined(__SSE2__)
    if (o + 16 <= room)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + o), _mm_set1_epi8(' '));
    else
#endif
      std::memset(to + o, ' ', dirty - o);
  }
  written = o;
  return i;
}

// Bit k set where byte k of x is a blank (exact for every byte).
inline unsigned blank_bits8(std::uint64_t x) {
  const std::uint64_t y = x ^ (0x20 * byte_ones);
  const std::uint64_t nonzero = ((y & byte_lows) + byte_lows) | y;
  const std::uint64_t flags = ~nonzero & byte_highs;
  return static_cast<unsigned>(((flags >> 7) * 0x0102040810204080ULL) >> 56);
}

// Bit k set where byte k of the 16 bytes at p is a blank.
inline std::uint32_t blank_bits16(const char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
#else
  return blank_bits8(load8(p)) | (blank_bits8(load8(p + 8)) << 8);
#endif
}

// Bit k set where byte k of the 16 bytes at p is `b`.
inline std::uint32_t byte_bits16(const char* p, char b) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(b))));
#else
  // Bytes equal to b become blanks, all others anything but a blank.
  const std::uint64_t flip = (static_cast<unsigned char>(b) ^ 0x20U) * byte_ones;
  return blank_bits8(load8(p) ^ flip) | (blank_bits8(load8(p + 8) ^ flip) << 8);
#endif
}

// Whether the 16 bytes at p are all blanks.
inline bool all_blank16(const char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) == 0xFFFF;
#else
  constexpr std::uint64_t blanks = 0x20 * byte_ones;
  std::uint64_t x, y;
  std::memcpy(&x, p, 8);
  std::memcpy(&y, p + 8, 8);
  return x == blanks && y == blanks;
#endif
}

// Bit k set where byte k of the N bytes at p is a blank (N a multiple of 8,
// at most 64): 16-byte pieces, then 8 bytes for the rest.
template <int N>
inline std::uint64_t blank_bits(const char* p) {
  static_assert(N % 8 == 0 && N <= 64);
  // The pieces written out one by one: the optimiser leaves a loop of three
  // as a loop.
  const auto pieces = [p]<std::size_t... k>(std::index_sequence<k...>) {
    return ((static_cast<std::uint64_t>(blank_bits16(p + 16 * k)) << (16 * k)) | ... | 0ULL);
  };
  std::uint64_t bits = pieces(std::make_index_sequence<N / 16>{});
  if constexpr (N % 16 != 0)
    bits |= static_cast<std::uint64_t>(blank_bits8(load8(p + N - 8))) << (N - 8);
  return bits;
}

// Marks of the 64 bytes at p for a pass that looks only at line starts: bit
// k of `ends` is set where byte k ends a line (LF or 0x1A), of `tabs` where
// byte k is a tab.
struct start_marks {
  std::uint64_t ends = 0;
  std::uint64_t tabs = 0;
};

inline start_marks start_marks64(const char* p) {
  start_marks m;
  for (int k = 0; k < 4; ++k) {
    const char* q = p + 16 * k;
    m.ends |= static_cast<std::uint64_t>(byte_bits16(q, '\n') | byte_bits16(q, '\x1A')) << (16 * k);
    m.tabs |= static_cast<std::uint64_t>(byte_bits16(q, '\t')) << (16 * k);
  }
  return m;
}

#if defined(__SSE2__)
// A pair of bytes (LF or 0x1A, then ".", CR, FF, SO, SI, ",", "-" or "/")
// is the 16 bits that 0x2310 completes to 0x2F1A: LF and 0x1A differ only in
// bit 4, the second bytes only in the bits of 0x23.
inline __m128i end_pairs16(__m128i v) {
  return _mm_cmpeq_epi16(_mm_or_si128(v, _mm_set1_epi16(0x2310)), _mm_set1_epi16(0x2F1A));
}

// 0xFF where a byte of v is LF or 0x1A and the byte of n (the next one) is
// 0x80 or above.
inline __m128i end_high16(__m128i v, __m128i n) {
  const __m128i end = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(0x10)), _mm_set1_epi8(0x1A));
  return _mm_and_si128(end, _mm_cmplt_epi8(n, _mm_setzero_si128()));
}
#endif

// Bit k set where byte k of the 16 bytes at p (p[16] is read too) ends a
// line (LF or 0x1A) and byte k + 1 may begin "..": a full stop, a CR
// (dropped, it takes no column), with `high` a byte 0x80 or above (a
// character that may take no column or stand for a full stop), and also FF,
// SO, SI, ",", "-" and "/".
template <bool high>
inline unsigned start_bits16(const char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
  // The pairs at even bytes from v, those at odd bytes from n.
  const auto even = static_cast<unsigned>(_mm_movemask_epi8(end_pairs16(v)));
  const auto odd = static_cast<unsigned>(_mm_movemask_epi8(end_pairs16(n)));
  unsigned bits = (even & 0x5555U) | ((odd & 0x5555U) << 1);
  if constexpr (high) bits |= static_cast<unsigned>(_mm_movemask_epi8(end_high16(v, n)));
  return bits;
#else
  const unsigned ends = byte_bits16(p, '\n') | byte_bits16(p, '\x1A');
  unsigned next = 0;
  for (const char b : {'.', '\r', ',', '-', '/', '\x0C', '\x0E', '\x0F'})
    next |= byte_bits16(p + 1, b);
  if constexpr (high) next |= high_bits16(p + 1);
  return ends & next;
#endif
}

// What the 128 bytes at p (p[128] is read too) hold, at the cost of a scan:
// bit 1 set when start_bits16 of one of the pieces of their first half is
// not empty, bit 3 the same for their second half, bit 2 when a tab is
// among them (or, with SSE2, another byte below 0x0A), and bit 0, when bit
// 2 is not set, when a line feed is among them.
template <bool high>
inline unsigned start_hints128(const char* p) {
#if defined(__SSE2__)
  __m128i pairs[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  __m128i lowest = _mm_set1_epi8(static_cast<char>(0xFF));  // each column's lowest byte
  const auto piece = [&](const char* q, __m128i& half) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    __m128i found = _mm_or_si128(end_pairs16(v), end_pairs16(n));
    if constexpr (high) found = _mm_or_si128(found, end_high16(v, n));
    half = _mm_or_si128(half, found);
    lowest = _mm_min_epu8(lowest, v);
  };
  [&]<std::size_t... k>(std::index_sequence<k...>) {
    (piece(p + 16 * k, pairs[k / 4]), ...);
  }
  (std::make_index_sequence<8>{});
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(lowest, _mm_set1_epi8(0x09)), lowest);
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(lowest, _mm_set1_epi8('\n'))) != 0 ? 1U : 0U) |
         (_mm_movemask_epi8(pairs[0]) != 0 ? 2U : 0U) | (_mm_movemask_epi8(low) != 0 ? 4U : 0U) |
         (_mm_movemask_epi8(pairs[1]) != 0 ? 8U : 0U);
#else
  // Exact zero bytes of y in their high bits.
  const auto zeros = [](std::uint64_t y) {
    return ~(((y & byte_lows) + byte_lows) | y) & byte_highs;
  };
  std::uint64_t feeds = 0, low = 0;
  for (int k = 0; k < 128; k += 8) {
    const std::uint64_t v = load8(p + k);
    feeds |= zeros(v ^ ('\n' * byte_ones));
    low |= zeros(v ^ ('\t' * byte_ones));
  }
  unsigned pairs[2] = {0, 0};
  for (int k = 0; k < 128; k += 16) pairs[k / 64] |= start_bits16<high>(p + k);
  return (feeds != 0 ? 1U : 0U) | (pairs[0] != 0 ? 2U : 0U) | (low != 0 ? 4U : 0U) |
         (pairs[1] != 0 ? 8U : 0U);
#endif
}

// Bit k set where byte k of the 64 bytes at p (p[64] is read too) ends a
// line and byte k + 1 may begin "..", as start_bits16 tells it.
template <bool high>
inline std::uint64_t start_bits64(const char* p) {
  std::uint64_t bits = 0;
  for (int k = 0; k < 64; k += 16)
    bits |= static_cast<std::uint64_t>(start_bits16<high>(p + k)) << k;
  return bits;
}

#if defined(SATZPRO_WIDE_SCANS)
// Whether this machine runs the 32-byte scans below.
inline bool wide_scans_run() {
  return __builtin_cpu_supports("avx2");
}

[[gnu::target("avx2")]] inline __m256i load32(const char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// 0xFF where byte k of v ends a line (LF or 0x1A) and byte k of n, the next
// one, may begin "..", the bytes of start_bits16: LF and 0x1A differ only
// in bit 4, the bytes after them only in the bits of 0x23.
template <bool high>
[[gnu::target("avx2")]] inline __m256i start_pairs32(__m256i v, __m256i n) {
  const __m256i end =
      _mm256_cmpeq_epi8(_mm256_or_si256(v, _mm256_set1_epi8(0x10)), _mm256_set1_epi8(0x1A));
  __m256i begins =
      _mm256_cmpeq_epi8(_mm256_or_si256(n, _mm256_set1_epi8(0x23)), _mm256_set1_epi8(0x2F));
  if constexpr (high)
    begins = _mm256_or_si256(begins, _mm256_cmpgt_epi8(_mm256_setzero_si256(), n));
  return _mm256_and_si256(end, begins);
}

// start_hints128 in 32-byte pieces, with bit 2 for the same bytes, but bits
// 1 and 3 set together, for a pair anywhere in the 128 bytes: the pass
// looks at both halves of such a step.
template <bool high>
[[gnu::target("avx2")]] inline unsigned start_hints128_wide(const char* p) {
  // The four pieces written out: the optimiser leaves their loop a loop.
  const __m256i v0 = load32(p), v1 = load32(p + 32), v2 = load32(p + 64), v3 = load32(p + 96);
  const __m256i pairs = _mm256_or_si256(_mm256_or_si256(start_pairs32<high>(v0, load32(p + 1)),
                                                        start_pairs32<high>(v1, load32(p + 33))),
                                        _mm256_or_si256(start_pairs32<high>(v2, load32(p + 65)),
                                                        start_pairs32<high>(v3, load32(p + 97))));
  // Each column's lowest byte.
  const __m256i lowest = _mm256_min_epu8(_mm256_min_epu8(v0, v1), _mm256_min_epu8(v2, v3));
  const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(lowest, _mm256_set1_epi8(0x09)), lowest);
  const __m256i feed = _mm256_cmpeq_epi8(lowest, _mm256_set1_epi8('\n'));
  return (_mm256_testz_si256(feed, feed) == 0 ? 1U : 0U) |
         (_mm256_testz_si256(pairs, pairs) == 0 ? 10U : 0U) |
         (_mm256_testz_si256(low, low) == 0 ? 4U : 0U);
}

// start_bits64 in two 32-byte pieces.
template <bool high>
[[gnu::target("avx2")]] inline std::uint64_t start_bits64_wide(const char* p) {
  std::uint64_t bits = 0;
  for (int k = 0; k < 64; k += 32) {
    const __m256i pairs = start_pairs32<high>(load32(p + k), load32(p + k + 1));
    const auto found = static_cast<std::uint32_t>(_mm256_movemask_epi8(pairs));
    bits |= static_cast<std::uint64_t>(found) << k;
  }
  return bits;
}
#endif

// One bit per position 0..255 of a line; a set bit is a blank.
struct blank_mask {
  std::uint64_t w[4];
};

// Builds the mask of the first `count` bytes of text (count 0..255): bit i
// is set where text[i] is a blank, and every bit from `count` on is set.
// Bytes are read in 16-byte pieces, none at or beyond text + readable
// (readable >= count).
inline void mask_blanks(const char* text, int count, int readable, blank_mask& m) {
  for (int k = 0; k < 4; ++k) {
    const int base = k << 6;
    if (base >= count) {
      m.w[k] = ~0ULL;
      continue;
    }
    std::uint64_t acc = 0;
    for (int j = 0; j < 64; j += 16) {
      const int i = base + j;
      if (i >= count) break;
      std::uint32_t bits;
      if (i + 16 <= readable) {
        bits = blank_bits16(text + i);
      } else {
        char tail[16];
        std::memset(tail, ' ', sizeof tail);
        const int n = readable - i < 16 ? readable - i : 16;
        if (n > 0) std::memcpy(tail, text + i, static_cast<std::size_t>(n));
        bits = blank_bits16(tail);
      }
      acc |= static_cast<std::uint64_t>(bits) << j;
    }
    if (count - base < 64) acc |= ~0ULL << (count - base);
    m.w[k] = acc;
  }
}

// The mask of the first 128 columns of a line in two words, for lines of at
// most 128 columns: every column from 128 on counts as blank, so each query
// below answers as the same query on the blank_mask of the line would.
struct short_mask {
  std::uint64_t w0, w1;
};

// The mask of the first `count` columns (0..128) of a whole 255-byte line.
inline short_mask mask_short_line(const char* line, int count) {
  const auto piece = [line](int j) {
    return static_cast<std::uint64_t>(blank_bits16(line + 16 * j)) << (16 * (j & 3));
  };
  short_mask m{piece(0) | piece(1) | piece(2) | piece(3),
               piece(4) | piece(5) | piece(6) | piece(7)};
  if (count < 64) {
    m.w0 |= ~0ULL << count;
    m.w1 = ~0ULL;
  } else if (count < 128) {
    m.w1 |= ~0ULL << (count - 64);
  }
  return m;
}

// The same mask for the first `count` columns (0..255) of a whole 255-byte
// line: every 16-byte piece up to `count` is read without bounds checks,
// the last one of the line (columns 241..255) from one byte earlier.
inline void mask_line_blanks(const char* line, int count, blank_mask& m) {
  if (count <= 128) {
    // The usual short line: the first 128 columns in eight pieces.
    const short_mask s = mask_short_line(line, count);
    m.w[0] = s.w0;
    m.w[1] = s.w1;
    m.w[2] = m.w[3] = ~0ULL;
    return;
  }
  m.w[0] = m.w[1] = m.w[2] = m.w[3] = 0;
  const int pieces = (count + 15) >> 4;
  for (int j = 0; j < pieces; ++j) {
    const std::uint32_t bits =
        j < 15 ? blank_bits16(line + 16 * j) : (blank_bits16(line + 239) >> 1) | 0x8000U;
    m.w[j >> 2] |= static_cast<std::uint64_t>(bits) << (16 * (j & 3));
  }
  // Every bit from `count` on is set.
  const int k = count >> 6;
  if (k < 4) {
    m.w[k] |= ~0ULL << (count & 63);
    for (int r = k + 1; r < 4; ++r) m.w[r] = ~0ULL;
  }
}

// Bit i set where position i of the first `count` bytes (0..255) of a whole
// 255-byte line holds byte `b`; no bit from `count` on.
inline void mask_line_byte(const char* line, int count, char b, blank_mask& m) {
  m.w[0] = m.w[1] = m.w[2] = m.w[3] = 0;
  const int pieces = (count + 15) >> 4;
  for (int j = 0; j < pieces; ++j) {
    const std::uint32_t bits =
        j < 15 ? byte_bits16(line + 16 * j, b) : byte_bits16(line + 239, b) >> 1;
    m.w[j >> 2] |= static_cast<std::uint64_t>(bits) << (16 * (j & 3));
  }
  const int k = count >> 6;
  if (k < 4) {
    m.w[k] &= (1ULL << (count & 63)) - 1;
    for (int r = k + 1; r < 4; ++r) m.w[r] = 0;
  }
}

// Blanks byte k of the 16 bytes at p where bit k of `bits` is set, one byte
// at a time: the plain way, the fallback of blank_masked16.
inline void blank_masked16_bytewise(char* p, unsigned bits) {
  for (; bits != 0; bits &= bits - 1) p[std::countr_zero(bits)] = ' ';
}

// Blanks byte k of the 16 bytes at p where bit k of `bits` is set, in one
// 16-byte store of the whole piece.
inline void blank_masked16(char* p, unsigned bits) {
#if defined(__SSE2__)
  // Byte k of `select` tests bit k % 8 of the byte of `bits` that holds it.
  const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  const __m128i spread = _mm_unpacklo_epi64(_mm_set1_epi8(static_cast<char>(bits & 0xFFU)),
                                            _mm_set1_epi8(static_cast<char>(bits >> 8)));
  const __m128i take = _mm_cmpeq_epi8(_mm_and_si128(spread, select), select);
  auto* d = reinterpret_cast<__m128i*>(p);
  const __m128i old = _mm_loadu_si128(d);
  _mm_storeu_si128(
      d, _mm_or_si128(_mm_and_si128(take, _mm_set1_epi8(' ')), _mm_andnot_si128(take, old)));
#else
  blank_masked16_bytewise(p, bits);
#endif
}

// Blanks position i (0..254) of a whole 255-byte line where bit i of the
// mask is set, in whole 16-byte stores at the offsets the line's masks read
// it from (16 * j, the last piece from 239), so that a later 16-byte read of
// a piece takes its bytes straight from the store instead of waiting for
// single bytes to reach the cache. Every piece is stored, changed or not: a
// branch per piece would follow the text. With `short_line` only the first
// eight pieces are stored, and the mask has no bit from 128 on.
inline void blank_masked_line(char* line, const blank_mask& m, bool short_line) {
  const auto piece = [&](int j) {
    blank_masked16(line + 16 * j, static_cast<unsigned>(m.w[j >> 2] >> (16 * (j & 3))) & 0xFFFFU);
  };
  // Written out: the optimiser leaves a loop of eight as a loop.
  piece(0);
  piece(1);
  piece(2);
  piece(3);
  piece(4);
  piece(5);
  piece(6);
  piece(7);
  if (short_line) return;
  for (int j = 8; j < 15; ++j) piece(j);
  // Positions 239..254; 239 belongs to the piece before as well.
  blank_masked16(line + 239, static_cast<unsigned>(m.w[3] >> 47) & 0xFFFFU);
}

// Blanks the bytes of the mask in the 16-byte piece of a whole 255-byte
// line that holds position `position` (0..239), the piece at 16 * j that the
// line's masks read: one store of the whole piece, as blank_masked_line
// makes it, for a line with only a few pieces to change.
inline void blank_masked_piece(char* line, const blank_mask& m, int position) {
  const int j = position >> 4;
  blank_masked16(line + 16 * j, static_cast<unsigned>(m.w[j >> 2] >> (16 * (j & 3))) & 0xFFFFU);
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

// Last clear bit of the mask, or -1.
inline int last_clear(const blank_mask& m) {
  return last_clear(m, 255);
}

// Last set bit at or before `from` (-1..255), or -1.
inline int last_set(const blank_mask& m, int from) {
  if (from < 0) return -1;
  if (from > 255) from = 255;
  int k = from >> 6;
  const int shift = 63 - (from & 63);
  std::uint64_t bits = (m.w[k] << shift) >> shift;
  while (bits == 0) {
    if (--k < 0) return -1;
    bits = m.w[k];
  }
  return (k << 6) + 63 - std::countl_zero(bits);
}

// The mask of the columns that are a blank followed by a blank (the first of
// two or more blanks in a row); column 255 counts as followed by a blank.
// Word by word from the top, each word read once and kept in a register: a
// 16-byte load of two words just stored one by one would wait for them.
inline blank_mask double_blanks(const blank_mask& m) {
  blank_mask d;
  std::uint64_t next = ~0ULL;
  for (int k = 3; k >= 0; --k) {
    const std::uint64_t w = m.w[k];
    d.w[k] = w & ((w >> 1) | (next << 63));
    next = w;
  }
  return d;
}

inline short_mask double_blanks(const short_mask& m) {
  return {m.w0 & ((m.w0 >> 1) | (m.w1 << 63)), m.w1 & ((m.w1 >> 1) | (1ULL << 63))};
}

// First set bit at or after `from` (0..256), or 256.
inline int next_set(const short_mask& m, int from) {
  if (from < 64) {
    const std::uint64_t b = m.w0 & (~0ULL << from);
    if (b != 0) return std::countr_zero(b);
    from = 64;
  }
  if (from < 128) {
    const std::uint64_t b = m.w1 & (~0ULL << (from - 64));
    return b != 0 ? 64 + std::countr_zero(b) : 128;
  }
  return from < 256 ? from : 256;
}

// First clear bit at or after `from` (0..256), or 256.
inline int next_clear(const short_mask& m, int from) {
  if (from < 64) {
    const std::uint64_t b = ~m.w0 & (~0ULL << from);
    if (b != 0) return std::countr_zero(b);
    from = 64;
  }
  if (from < 128) {
    const std::uint64_t b = ~m.w1 & (~0ULL << (from - 64));
    if (b != 0) return 64 + std::countr_zero(b);
  }
  return 256;
}

// Last set bit at or before `from` (-1..255), or -1.
inline int last_set(const short_mask& m, int from) {
  if (from < 0) return -1;
  if (from >= 128) return from > 255 ? 255 : from;
  if (from >= 64) {
    const std::uint64_t b = m.w1 & (~0ULL >> (127 - from));
    if (b != 0) return 127 - std::countl_zero(b);
    from = 63;
  }
  const std::uint64_t b = m.w0 & (~0ULL >> (63 - from));
  return b != 0 ? 63 - std::countl_zero(b) : -1;
}

// Last clear bit of the mask, or -1.
inline int last_clear(const short_mask& m) {
  const std::uint64_t c0 = ~m.w0, c1 = ~m.w1;
  return c1 != 0 ? 127 - std::countl_zero(c1) : c0 != 0 ? 63 - std::countl_zero(c0) : -1;
}

// The set bits from `from` to `to` - 1 (0 <= from, to <= 256) in increasing
// order: each one's position goes to `out`; returns how many.
inline int list_set(const blank_mask& m, int from, int to, std::uint8_t* out) {
  int n = 0;
  for (int k = from >> 6; k < 4 && (k << 6) < to; ++k) {
    const int base = k << 6;
    std::uint64_t bits = m.w[k];
    if (from > base) bits &= ~0ULL << (from - base);
    if (to - base < 64) bits &= (1ULL << (to - base)) - 1;
    for (; bits != 0; bits &= bits - 1)
      out[n++] = static_cast<std::uint8_t>(base + std::countr_zero(bits));
  }
  return n;
}

inline int list_set(const short_mask& m, int from, int to, std::uint8_t* out) {
  int n = 0;
  std::uint64_t b0 = 0, b1 = 0;
  if (from < 64) b0 = m.w0 & (~0ULL << from) & (to >= 64 ? ~0ULL : (1ULL << to) - 1);
  if (from < 128 && to > 64)
    b1 = m.w1 & (from > 64 ? ~0ULL << (from - 64) : ~0ULL) &
         (to >= 128 ? ~0ULL : (1ULL << (to - 64)) - 1);
  for (; b0 != 0; b0 &= b0 - 1) out[n++] = static_cast<std::uint8_t>(std::countr_zero(b0));
  for (; b1 != 0; b1 &= b1 - 1) out[n++] = static_cast<std::uint8_t>(64 + std::countr_zero(b1));
  for (int i = from > 128 ? from : 128; i < to; ++i) out[n++] = static_cast<std::uint8_t>(i);
  return n;
}

}  // namespace satzpro::scan
