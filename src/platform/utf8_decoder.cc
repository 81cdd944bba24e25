#include "platform/utf8_decoder.h"

#include <iconv.h>

#include <bit>

#include "platform/cp437.h"
#include "platform/stand_ins.h"

namespace satzpro::platform {

namespace {

// iconv_open's failure value.
const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

const char* native_ucs4() {
  return std::endian::native == std::endian::little ? "UCS-4LE" : "UCS-4";
}

}  // namespace

utf8_decoder::~utf8_decoder() {
  if (is_open()) iconv_close(static_cast<iconv_t>(converter_));
}

bool utf8_decoder::open(const char* unicode_code) {
  // A second call keeps the first converter, whatever code it names.
  if (is_open()) return true;
  iconv_t cd = iconv_open(unicode_code != nullptr ? unicode_code : native_ucs4(), "UTF-8");
  if (cd == no_converter) return false;
  converter_ = cd;
  return true;
}

bool utf8_decoder::is_open() const {
  return converter_ != nullptr;
}

void utf8_decoder::learn(known& slot, std::uint32_t key, const unsigned char* p, int length) {
  // The key is stored before the verdict, so a refused sequence is remembered too.
  slot.key = key;
  slot.code_point = -1;
  slot.byte = -1;
  if (!is_open()) return;
  char in[4];
  for (int k = 0; k < length; ++k) in[k] = static_cast<char>(p[k]);
  char32_t out = 0;
  char* in_ptr = in;
  char* out_ptr = reinterpret_cast<char*>(&out);
  std::size_t in_left = static_cast<std::size_t>(length), out_left = sizeof out;
  auto* cd = static_cast<iconv_t>(converter_);
  const std::size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  // Resets the conversion state, so a refused sequence cannot affect the next.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // The C library takes sequences past U+10FFFF; UTF-8 ends there.
  if (r == static_cast<std::size_t>(-1) || in_left != 0 || out_left != 0 || out > 0x10FFFF) return;
  slot.code_point = static_cast<std::int32_t>(out);
  slot.byte = cp437::text_byte(out);
  if (slot.byte < 0) slot.byte = stand_in(out);
  // Zero means no entry in the tables, so only positive bytes go in.
  if (length == 2 && slot.byte > 0) {
    // For C3 BC: 3 * 64 + 60 = 252.
    const std::size_t pair = (p[0] - 0xC0U) * 64 + (p[1] - 0x80U);
    pair_bytes_[pair] = static_cast<unsigned char>(slot.byte);
    if (slot.byte >= 0x80 && cp437::to_unicode[static_cast<std::size_t>(slot.byte)] == out)
      round_trip_pairs_[pair] = static_cast<unsigned char>(slot.byte);
  }
}

}  // namespace satzpro::platform
