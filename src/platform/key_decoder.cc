/*
 * Decodes key bytes with a state machine: feed acts on each byte by mode_, gathers a partial
 * sequence in sequence_ and queues finished codes in keys_, where next_key takes them. Escape
 * sequences end in finish_csi or finish_ss3, which find the scan code from the final byte and the
 * decimal parameters; UTF-8 characters end in finish_utf8. A byte that breaks off a sequence
 * usually goes to start, so that it still counts as the beginning of a new key. The caller must
 * report a pause or the end of input through timeout, or a pending Escape or a cut character stays
 * unreported.
 */
#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/utf8_character.h"

namespace satzpro::platform {

namespace {

constexpr unsigned char esc = 0x1B;

// PC scan codes.
constexpr int scan_ctrl_at = 3;
constexpr int scan_shift_tab = 15;
// Each constant is the first of a run: F1 to F10 count up from one base, F11 and F12 from another,
// so Shift+F10 is 84 + 9 = 93.
constexpr int scan_f1 = 59, scan_shift_f1 = 84, scan_ctrl_f1 = 94, scan_alt_f1 = 104;
constexpr int scan_f11 = 133, scan_shift_f11 = 135, scan_ctrl_f11 = 137, scan_alt_f11 = 139;
constexpr int scan_home = 71, scan_up = 72, scan_page_up = 73, scan_left = 75, scan_right = 77;
constexpr int scan_end = 79, scan_down = 80, scan_page_down = 81, scan_insert = 82,
              scan_delete = 83;

// Modifier numbers of xterm-style sequences.
constexpr int mod_none = 1, mod_shift = 2, mod_alt = 3, mod_ctrl = 5, mod_ctrl_shift = 6;

// Alt with a letter: the PC scan code of the letter key.
int alt_scan(unsigned char byte) {
  // Indexed by the letter's place in the alphabet, for both cases: Alt+x and Alt+X are letters[23]
  // = 45.
  static constexpr int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (byte >= 'a' && byte <= 'z') return letters[byte - 'a'];
  if (byte >= 'A' && byte <= 'Z') return letters[byte - 'A'];
  if (byte >= '1' && byte <= '9') return 120 + (byte - '1');
  // The codes follow the key row, where 0 comes after 9: Alt+9 is 128, Alt+0 is 129.
  if (byte == '0') return 129;
  return scan_unnamed;
}

// Function key k (0 = F1 ... 11 = F12) with a modifier.
int function_scan(int k, int modifier) {
  // Two bases are needed because the codes have a gap after F10: plain F10 is 68, plain F11 is
  // 133.
  bool low = k < 10;
  int base_low = 0, base_high = 0;
  switch (modifier) {
    case mod_none:
      base_low = scan_f1, base_high = scan_f11;
      break;
    case mod_shift:
      base_low = scan_shift_f1, base_high = scan_shift_f11;
      break;
    case mod_ctrl:
      base_low = scan_ctrl_f1, base_high = scan_ctrl_f11;
      break;
    case mod_alt:
      base_low = scan_alt_f1, base_high = scan_alt_f11;
      break;
    default:
      return scan_unnamed;
  }
  return low ? base_low + k : base_high + (k - 10);
}

// Arrow ('A' to 'D'), Home ('H') and End ('F') with a modifier.
int cursor_scan(unsigned char final_byte, int modifier) {
  struct row {
    unsigned char final_byte;
    int plain, ctrl, alt;
  };
  static constexpr row rows[] = {{'A', scan_up, 141, 152},    {'B', scan_down, 145, 160},
                                 {'C', scan_right, 116, 157}, {'D', scan_left, 115, 155},
                                 {'H', scan_home, 119, 151},  {'F', scan_end, 117, 159}};
  for (const row& r : rows) {
    if (r.final_byte != final_byte) continue;
    if (modifier == mod_none) return r.plain;
    if (modifier == mod_ctrl) return r.ctrl;
    if (modifier == mod_alt) return r.alt;
    // Still a cursor key, so the result is not negative and the callers stop looking; -1 below
    // tells them to try other meanings of the final byte.
    return scan_unnamed;
  }
  return -1;
}

// Reads up to two decimal parameters "n;m" from bytes; false when other
// bytes (private markers, intermediates) are present.
bool read_parameters(const unsigned char* bytes, std::size_t size, int& first, int& second,
                     int& count) {
  // -1 marks a parameter that was not given. "1;5" gives 1, 5 and count 2; no bytes at all leave
  // -1, -1 and count 0.
  first = second = -1;
  count = 0;
  int* target = &first;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char b = bytes[i];
    if (b >= '0' && b <= '9') {
      if (*target < 0) {
        *target = 0;
        ++count;
      }
      // Further digits are ignored once the value reaches 10000, so a long run of digits cannot
      // overflow the int.
      if (*target < 10000) *target = *target * 10 + (b - '0');
    } else if (b == ';' && target == &first) {
      // An empty first parameter counts as 0: ";5" gives 0, 5 and count 2.
      if (first < 0) {
        first = 0;
        ++count;
      }
      // A second ";" now fails the test on target, so a sequence with three parameters is refused.
      target = &second;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int key_decoder::next_key() {
  // The whole key is kept because last_bytes returns a view into last_; the next call overwrites
  // it. keys_ must not be empty here.
  last_ = keys_.front();
  keys_.pop_front();
  return last_.code;
}

void key_decoder::emit_character(int code, const unsigned char* bytes, std::size_t size) {
  // size must not exceed the four bytes a key holds; callers pass 1 or the length of one UTF-8
  // character.
  key k{code, static_cast<std::uint8_t>(size), {}};
  for (std::size_t i = 0; i < size; ++i) k.bytes[i] = static_cast<char>(bytes[i]);
  keys_.push_back(k);
}

void key_decoder::append(unsigned char byte) {
  // The 33rd byte empties the sequence and is not stored. Callers about to finish a sequence
  // therefore check mode_ first, since length_ - 1 would wrap around at length 0.
  if (length_ == max_sequence) {
    mode_ = mode::discard;  // too long: dropped whole
    length_ = 0;
    return;
  }
  sequence_[length_++] = byte;
}

void key_decoder::start(unsigned char byte) {
  reset();
  // The byte stream tests come first, so a stream's Escape never opens a sequence and its 0x00
  // never becomes Ctrl+@.
  if (stream_ && byte == esc) {
    emit(27);
  } else if (stream_ && byte == 0x00) {
    mode_ = mode::scan_code;
  } else if (byte == esc) {
    mode_ = mode::escape;
    append(byte);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    mode_ = mode::utf8;
    // The lead byte fixes the length: 0xC3 announces 2 bytes, 0xE2 announces 3. High bytes outside
    // the lead range fall through to the last branch as characters of their own.
    utf8_length_ = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    append(byte);
  } else if (byte == 0x7F || byte == 0x08) {
    emit(8);
  } else if (byte == '\r' || byte == '\n') {
    emit(13);
  } else if (byte == 0x00) {
    emit_extended(scan_ctrl_at);
  } else {
    emit_character(byte, &byte, 1);
  }
}

void key_decoder::emit_alt(unsigned char byte) {
  emit_extended(alt_scan(byte));
}

void key_decoder::emit_raw_bytes() {
  for (std::size_t i = 0; i < length_; ++i) emit_character(sequence_[i], &sequence_[i], 1);
}

void key_decoder::feed(unsigned char byte) {
  switch (mode_) {
    case mode::idle:
      start(byte);
      return;
    case mode::escape:
      if (byte == '[') {
        mode_ = mode::csi;
        append(byte);
      } else if (byte == 'O') {
        mode_ = mode::ss3;
        append(byte);
      } else if (byte == esc) {
        // mode_ and sequence_ stay as they are, because they already describe one pending Escape.
        emit(27);  // the first Escape alone; the second starts anew
      } else if (byte == '\t') {
        emit_extended(scan_shift_tab);
        reset();
      } else {
        emit_alt(byte);
        reset();
      }
      return;
    case mode::csi:
      // Length 2 means that only Escape and "[" have come; a later "[" is an ordinary final byte.
      if (length_ == 2 && byte == '[') {
        mode_ = mode::csi_linux;
        append(byte);
      } else if (byte == '$' && length_ > 2) {
        // This branch has to precede the range test below, which would take "$" (0x24) as one more
        // byte in the middle of the sequence.
        append(byte);  // rxvt ends shifted keys with "$"
        if (mode_ == mode::csi)
          finish_csi();
        else
          reset();
      } else if (byte >= 0x20 && byte <= 0x3F) {
        append(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        append(byte);
        // append may have switched to discard; this byte was the final one, so the overlong
        // sequence ends here without a key.
        if (mode_ == mode::csi)
          finish_csi();
        else
          reset();
      } else {
        // With nothing after "[" the two bytes were Alt+[; a longer partial sequence is dropped.
        // Either way the byte itself is decoded anew: Escape "[1" and a carriage return give just
        // Enter.
        if (length_ == 2) emit_alt('[');
        start(byte);
      }
      return;
    case mode::csi_linux:
      if (byte >= 'A' && byte <= 'E') {
        emit_extended(scan_f1 + (byte - 'A'));
        reset();
      } else if (byte >= 0x20 && byte <= 0x7E) {
        reset();
      } else {
        start(byte);
      }
      return;
    case mode::ss3:
      if ((byte >= '0' && byte <= '9') || byte == ';') {
        append(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        append(byte);
        if (mode_ == mode::ss3)
          finish_ss3();
        else
          reset();
      } else {
        if (length_ == 2) emit_alt('O');
        start(byte);
      }
      return;
    case mode::discard:
      // Bytes from 0x20 to 0x3F match neither test and are swallowed, as they belong to the
      // dropped sequence.
      if (byte >= 0x40 && byte <= 0x7E) {
        reset();
      } else if (byte < 0x20 || byte > 0x7E) {
        start(byte);
      }
      return;
    case mode::scan_code:
      emit_extended(byte);
      reset();
      return;
    case mode::utf8:
      if ((byte & 0xC0) == 0x80) {
        append(byte);
        if (length_ == utf8_length_) finish_utf8();
      } else {
        // The stored bytes are no character without a continuation byte, so each becomes a key:
        // 0xC3 then "x" gives 0xC3 and "x".
        emit_raw_bytes();
        start(byte);
      }
      return;
  }
}

void key_decoder::timeout() {
  switch (mode_) {
    case mode::idle:
      break;
    case mode::escape:
      emit(27);
      break;
    case mode::csi:
      if (length_ == 2) emit_alt('[');
      break;
    case mode::ss3:
      if (length_ == 2) emit_alt('O');
      break;
    case mode::utf8:
      emit_raw_bytes();
      break;
    case mode::csi_linux:
    case mode::discard:
    case mode::scan_code:
      break;
  }
  reset();
}

void key_decoder::finish_utf8() {
  char32_t cp = 0;
  const std::string_view bytes(reinterpret_cast<const char*>(sequence_), length_);
  // Bytes with the right lead and continuation pattern can still be invalid, such as the overlong
  // E0 80 AF; they pass one by one.
  if (utf8_character(bytes, cp) != length_) {
    emit_raw_bytes();
  } else {
    // A character the code page lacks is "?", and keeps its bytes.
    int byte = cp437::from_unicode(cp);
    emit_character(byte >= 0 ? byte : '?', sequence_, length_);
  }
  reset();
}

void key_decoder::finish_csi() {
  // sequence_: ESC '[' parameters final
  unsigned char final_byte = sequence_[length_ - 1];
  int first = 0, second = 0, count = 0;
  // The 3 bytes left out are Escape, "[" and the final byte, which is already appended, so the
  // length cannot wrap.
  bool plain = read_parameters(sequence_ + 2, length_ - 3, first, second, count);
  // Everything needed has been copied out, so resetting now leaves the decoder idle on each return
  // below.
  reset();
  if (!plain) return;  // private or unknown sequence: consumed whole
  // A missing or zero second parameter means no modifier. "1;5" with final "D" gives modifier 5
  // and so Ctrl+Left, 115.
  int modifier = second > 0 ? second : mod_none;
  int scan = cursor_scan(final_byte, modifier);
  if (scan >= 0) {
    emit_extended(scan);
    return;
  }
  if (final_byte >= 'P' && final_byte <= 'S') {
    emit_extended(function_scan(final_byte - 'P', modifier));
    return;
  }
  if (final_byte == 'Z') {
    emit_extended(scan_shift_tab);
    return;
  }
  if (final_byte != '~' && final_byte != '$' && final_byte != '^' && final_byte != '@') return;
  // These final bytes carry the modifier themselves and override one given as a parameter: "23$"
  // is Shift+F11, 135.
  if (final_byte == '$') modifier = mod_shift;
  if (final_byte == '^') modifier = mod_ctrl;
  if (final_byte == '@') modifier = mod_ctrl_shift;
  switch (first) {
    case 1:
    case 7:
      scan = scan_home;
      break;
    case 4:
    case 8:
      scan = scan_end;
      break;
    case 2:
      scan = scan_insert;
      break;
    case 3:
      scan = scan_delete;
      break;
    case 5:
      scan = scan_page_up;
      break;
    case 6:
      scan = scan_page_down;
      break;
    default:
      break;
  }
  if (scan >= 0) {
    emit_extended(modifier == mod_none ? scan : scan_unnamed);
    return;
  }
  int k = -1;
  // The numbers skip 16 and 22, hence three offsets: 15 gives k = 4 (F5), 17 gives 5 (F6), 23
  // gives 10 (F11).
  if (first >= 11 && first <= 15) k = first - 11;
  if (first >= 17 && first <= 21) k = first - 12;
  if (first == 23 || first == 24) k = first - 13;
  if (k >= 0) {
    emit_extended(function_scan(k, modifier));
    return;
  }
  // F13 to F20 of VT220 and rxvt, and the Linux console's shifted keys:
  // Shift+F3 to Shift+F10.
  static constexpr int shifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  // The position in the table counts from Shift+F3: 29 is at i = 3 and gives 84 + 2 + 3 = 89,
  // Shift+F6.
  for (int i = 0; i < 8; ++i) {
    if (shifted[i] == first) {
      emit_extended(modifier == mod_none ? scan_shift_f1 + 2 + i : scan_unnamed);
      return;
    }
  }
}

void key_decoder::finish_ss3() {
  unsigned char final_byte = sequence_[length_ - 1];
  int first = 0, second = 0, count = 0;
  bool plain = read_parameters(sequence_ + 2, length_ - 3, first, second, count);
  reset();
  if (!plain) return;
  // A single parameter is the modifier here, unlike in finish_csi: Escape "O2P" is Shift+F1, 84.
  int modifier = count == 2 ? second : count == 1 ? first : mod_none;
  if (modifier <= 0) modifier = mod_none;
  int scan = cursor_scan(final_byte, modifier);
  if (scan >= 0) {
    emit_extended(scan);
  } else if (final_byte >= 'P' && final_byte <= 'S') {
    emit_extended(function_scan(final_byte - 'P', modifier));
  } else if (final_byte == 'M') {
    emit(13);  // keypad Enter
  } else if (final_byte >= 'a' && final_byte <= 'd') {
    static constexpr int ctrl_cursor[] = {141, 145, 116, 115};  // rxvt Ctrl+arrows
    emit_extended(ctrl_cursor[final_byte - 'a']);
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    // The string follows the order of the final bytes: "j" is "*", and "p", six further on, is
    // "0".
    emit("*+,-./0123456789"[final_byte - 'j']);  // keypad in application mode
  } else if (final_byte == 'X') {
    emit('=');
  }
}

}  // namespace satzpro::platform
