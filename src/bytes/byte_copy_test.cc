// The in-line copies and blank fills write exactly their bytes: a guard
// pattern around the target shows any byte written outside it (or, for the
// blend, changed there).
#include "bytes/byte_copy.h"

#include <gtest/gtest.h>

namespace satzpro {
namespace {

constexpr int guard = 40;

struct buffers {
  char from[300 + 2 * guard];
  char to[300 + 2 * guard];
  buffers() {
    for (int i = 0; i < static_cast<int>(sizeof from); ++i)
      from[i] = static_cast<char>('A' + i % 50);
    std::memset(to, '.', sizeof to);
  }
  // Bytes guard .. guard + n - 1 of `to` hold from[guard + 3 ..], the rest dots.
  void expect_copied(int n, const char* what) {
    for (int i = 0; i < static_cast<int>(sizeof to); ++i)
      ASSERT_EQ(to[i], i >= guard && i < guard + n ? from[i + 3] : '.')
          << what << " n " << n << " byte " << i;
  }
};

TEST(ByteCopy, CopyBytesWritesExactlyNBytes) {
  for (int n = 0; n <= 300; ++n) {
    buffers b;
    copy_bytes(b.to + guard, b.from + guard + 3, static_cast<std::size_t>(n));
    b.expect_copied(n, "copy_bytes");
  }
}

// The blend stores 64 bytes, but only the first n may change: the guard
// dots behind them must come back as they were.
TEST(ByteCopy, BlendChangesExactlyNBytes) {
  for (int n = 0; n <= 64; ++n) {
    buffers b;
    blend_up_to_64(b.to + guard, b.from + guard + 3, static_cast<std::size_t>(n));
    b.expect_copied(n, "blend_up_to_64");
  }
}

template <std::size_t N>
void check_fixed() {
  buffers b;
  copy_fixed<N>(b.to + guard, b.from + guard + 3);
  b.expect_copied(static_cast<int>(N), "copy_fixed");
  char line[N + 2 * guard];
  std::memset(line, '.', sizeof line);
  blank_fixed<N>(line + guard);
  for (int i = 0; i < static_cast<int>(sizeof line); ++i)
    ASSERT_EQ(line[i], i >= guard && i < guard + static_cast<int>(N) ? ' ' : '.')
        << "blank_fixed " << N;
}

TEST(ByteCopy, FixedLengthsWriteExactlyTheirBytes) {
  check_fixed<16>();
  check_fixed<17>();
  check_fixed<40>();
  check_fixed<65>();
  check_fixed<255>();
  check_fixed<256>();
}

}  // namespace
}  // namespace satzpro
