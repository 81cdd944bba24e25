// UTF-8 decoded through the C library's iconv(3), one character at a time,
// to its code point and its CP437 byte. Each distinct byte sequence is
// handed to iconv once and its answer kept, so that a text with the same
// few letters over and over costs no library call per letter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace satzpro::platform {

class utf8_decoder {
 public:
  utf8_decoder() = default;
  ~utf8_decoder();
  utf8_decoder(const utf8_decoder&) = delete;
  utf8_decoder& operator=(const utf8_decoder&) = delete;

  // Opens the converter from UTF-8 to `unicode_code` (by default the
  // machine's UCS-4, which the C library has without loadable modules).
  // False, with errno set, when iconv_open fails.
  bool open(const char* unicode_code = nullptr);
  bool is_open() const;

  // The character that starts at p[0] (a byte 0x80 or above), given the
  // `available` bytes from p on:
  //   length > 0   a valid character of that many bytes, its code point and
  //                its CP437 byte in a text (cp437::text_byte, else its
  //                typographic stand-in; no_column for one that takes no
  //                column; -1 if none)
  //   length == 0  the bytes there are the start of a character that runs
  //                past `available` (more input decides)
  //   length < 0   p[0] begins no valid character: one invalid byte
  struct character {
    int length;
    char32_t code_point;
    int byte;
  };
  // The CP437 byte of every two-byte character decoded so far that has
  // one, at (lead - 0xC0) * 64 + trail - 0x80; 0 for the others.
  const unsigned char* pair_bytes() const { return pair_bytes_.data(); }
  // The entries of pair_bytes whose byte (0x80 or above) is that very
  // character in the code page, so that the byte alone gives back the
  // character's two bytes; 0 for the others.
  const unsigned char* round_trip_pairs() const { return round_trip_pairs_.data(); }

  character decode(const unsigned char* p, std::size_t available) {
    const unsigned lead = p[0];
    // The length the first byte announces; iconv judges the rest.
    const int length = lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0) return {-1, 0, -1};
    std::uint32_t key = lead;
    for (int k = 1; k < length; ++k) {
      if (static_cast<std::size_t>(k) >= available) return {0, 0, -1};
      const unsigned next = p[k];
      if ((next & 0xC0) != 0x80) return {-1, 0, -1};
      key |= next << (8 * k);
    }
    known& slot = known_[(key * 2654435761U) >> 24];
    if (slot.key != key) learn(slot, key, p, length);
    if (slot.code_point < 0) return {-1, 0, -1};
    return {length, static_cast<char32_t>(slot.code_point), slot.byte};
  }

 private:
  struct known {
    std::uint32_t key = 0;        // the sequence's bytes, first byte lowest; 0 = free
    std::int32_t code_point = 0;  // its code point, or -1 when iconv refused it
    std::int32_t byte = -1;       // its CP437 byte, or -1
  };
  // Asks iconv about the sequence and keeps the answer in `slot`.
  void learn(known& slot, std::uint32_t key, const unsigned char* p, int length);

  void* converter_ = nullptr;  // the iconv_t once opened
  std::array<known, 256> known_{};
  std::array<unsigned char, 32 * 64> pair_bytes_{};
  std::array<unsigned char, 32 * 64> round_trip_pairs_{};
};

}  // namespace satzpro::platform
