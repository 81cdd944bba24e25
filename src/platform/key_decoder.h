// Turns the bytes a terminal sends for its keys into PC key codes: a
// character code, or 0 followed by the scan code of an extended key.
// Partial sequences are kept across reads; a lone Escape is told apart from
// the start of a sequence by a timeout that the reader reports. Bytes that
// come from a file or a pipe are keys as they stand, with no timing: 0x1B
// is Escape at once, 0x00 and the byte after it are an extended key with
// that scan code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace satzpro::platform {

// Scan code given to extended keys that have none of their own on a PC
// (Shift with an arrow, and the like); the dialog ignores it.
inline constexpr int scan_unnamed = 255;

// Where the bytes come from: a terminal's key sequences, or a byte stream.
enum class key_source { terminal, byte_stream };

class key_decoder {
 public:
  // Longest sequence kept; a longer one is dropped whole, up to its final
  // byte.
  static constexpr std::size_t max_sequence = 32;

  explicit key_decoder(key_source source = key_source::terminal)
      : stream_(source == key_source::byte_stream) {}

  // Adds one byte from the terminal.
  void feed(unsigned char byte);
  // No further byte came within the escape time (or the input ended): a
  // pending Escape becomes the Escape key, "Escape [" or "Escape O" an Alt
  // combination, a cut UTF-8 character its bytes; other partial sequences
  // (and a 0x00 of a byte stream without its scan code) are dropped. A
  // byte stream has no escape time: it calls this only at its end.
  void timeout();
  // True while a partial sequence waits for more bytes.
  bool pending() const { return mode_ != mode::idle; }
  bool has_key() const { return !keys_.empty(); }
  // The next key code; only when has_key().
  int next_key();
  // The bytes the last key from next_key() came from, for a character key:
  // the UTF-8 character or the single byte. A character that code page 437
  // lacks is the key "?" with its bytes. Empty for other keys.
  std::string_view last_bytes() const { return {last_.bytes.data(), last_.size}; }

 private:
  // discard: the rest of a sequence that grew too long, up to its final byte;
  // scan_code: a byte stream's 0x00 waits for its scan code.
  enum class mode { idle, escape, csi, csi_linux, ss3, utf8, discard, scan_code };

  void start(unsigned char byte);
  void reset() {
    mode_ = mode::idle;
    length_ = 0;
  }
  void append(unsigned char byte);
  struct key {
    int code = 0;
    std::uint8_t size = 0;  // bytes it came from
    std::array<char, 4> bytes{};
  };
  void emit(int code) { keys_.push_back({code, 0, {}}); }
  // A character key with the bytes that gave it (at most four).
  void emit_character(int code, const unsigned char* bytes, std::size_t size);
  void emit_extended(int scan) {
    emit(0);
    emit(scan);
  }
  void emit_alt(unsigned char byte);
  void emit_raw_bytes();
  void finish_utf8();
  void finish_csi();
  void finish_ss3();

  bool stream_ = false;  // the bytes are a byte stream's
  mode mode_ = mode::idle;
  unsigned char sequence_[max_sequence] = {};
  std::size_t length_ = 0;
  std::size_t utf8_length_ = 0;
  std::deque<key> keys_;
  key last_;
};

}  // namespace satzpro::platform
