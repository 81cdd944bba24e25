#include "run/utf8_input.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "bytes/byte_scan.h"
#include "output/file_names.h"
#include "output/standard_error.h"

namespace satzpro::run {

using platform::file_id;

namespace {

constexpr int reported_lines = 10;  // per reading of a file; the rest are counted

// A two-byte character whose bytes are, in code page 437, a line piece and
// a corner or joint to its right ("═╗" is CD BB): a CP437 frame, not
// evidence of UTF-8.
bool box_pair(const unsigned char* p, int length) {
  return length == 2 && p[0] >= 0xC4 && p[1] >= 0xB0;
}

}  // namespace

bool open_utf8_input(program_state& s, const char* unicode_code) {
  if (s.options.document_encoding != text_encoding::utf8) return true;
  if (s.io.utf8.open(unicode_code)) return true;
  const int error = errno;
  output::write_message(s, face::message::no_utf8_converter, {std::strerror(error)});
  return false;
}

void choose_encoding(const program_state& s, input_stream& in) {
  in.encoding = s.options.document_encoding;
  if (in.encoding == text_encoding::cp437 && !s.options.encoding_given)
    in.before_line |= input_stream::look_for_mark;
}

bool read_as_utf8(program_state& s, input_stream& in, file_id file, bool report) {
  if (!s.io.utf8.open()) return false;
  in.encoding = text_encoding::utf8;
  utf8_reading& u = in.utf8;
  u.watching = u.evidence = false;
  u.carry_length = 0;
  u.reporting = report && s.run.pass_number == 1;
  if (u.reporting) u.name = output::shown_name(output::system_name(s, file));
  return true;
}

void begin_reading(program_state& s, input_stream& in, file_id file) {
  in.restart();
  choose_encoding(s, in);
  utf8_reading& u = in.utf8;
  const bool first_copy = s.run.pass_number == 1;
  const bool utf8 = s.options.document_encoding == text_encoding::utf8;
  u.reporting = first_copy && utf8;
  u.watching = first_copy && !utf8;
  u.evidence = false;
  u.replaced_lines = 0;
  u.last_line = 0;
  if (u.reporting) u.name = output::message_name(s, file);
}

void note_replaced_line(program_state& s, input_stream& in, int line_number) {
  utf8_reading& u = in.utf8;
  u.line_replaced = false;
  if (!u.reporting || line_number == u.last_line) return;  // each physical line once
  u.last_line = line_number;
  if (++u.replaced_lines > reported_lines) return;
  output::write_message(s, face::message::replaced_character,
                        {u.name, std::to_string(line_number)});
}

void end_replaced_lines(program_state& s, input_stream& in) {
  utf8_reading& u = in.utf8;
  if (!u.reporting) return;
  u.reporting = false;
  if (u.replaced_lines > reported_lines)
    output::write_message(s, face::message::more_replaced_lines,
                          {u.name, std::to_string(u.replaced_lines - reported_lines)});
}

void watch_utf8(platform::utf8_decoder& decoder, utf8_reading& watch, const char* p,
                std::size_t n) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(p);
  std::size_t i = 0;
  if (watch.carry_length > 0) {
    // The character cut by the end of the last block, with this block's
    // first bytes.
    unsigned char joined[4];
    const std::size_t held = static_cast<std::size_t>(watch.carry_length);
    const std::size_t taken = n < 4 - held ? n : 4 - held;
    std::memcpy(joined, watch.carry.data(), held);
    std::memcpy(joined + held, bytes, taken);
    const platform::utf8_decoder::character c = decoder.decode(joined, held + taken);
    if (c.length < 0) {
      watch.watching = false;
      return;
    }
    if (c.length == 0) {  // a block shorter than the rest of the character
      std::memcpy(watch.carry.data() + held, bytes, taken);
      watch.carry_length += static_cast<int>(taken);
      return;
    }
    if (!box_pair(joined, c.length)) watch.evidence = true;
    watch.carry_length = 0;
    i = static_cast<std::size_t>(c.length) - held;
  }
  if (!decoder.is_open() && scan::first_high(p + i, n - i) < n - i && !decoder.open()) {
    watch.watching = false;  // no decoder, no hint
    return;
  }
  // One character at `at`; false when the watch is over for this block.
  const auto take = [&](std::size_t at) {
    const platform::utf8_decoder::character c = decoder.decode(bytes + at, n - at);
    if (c.length < 0) {
      watch.watching = false;
      return false;
    }
    if (c.length == 0) {
      watch.carry_length = static_cast<int>(n - at);
      std::memcpy(watch.carry.data(), bytes + at, n - at);
      i = n;
      return false;
    }
    if (!box_pair(bytes + at, c.length)) watch.evidence = true;
    i = at + static_cast<std::size_t>(c.length);
    return true;
  };
  // From one byte of 0x80 or above to the next: the stretches of ASCII
  // between them cost one test of their high bits per 64 bytes.
  for (;;) {
    i += scan::first_high(p + i, n - i);
    if (i >= n || !take(i)) return;
  }
}

void end_utf8_watch(program_state& s, input_stream& in, file_id file) {
  utf8_reading& u = in.utf8;
  if (!u.watching) return;
  u.watching = false;
  if (!u.evidence || u.carry_length > 0) return;
  if (file == file_id::document)
    s.io.utf8_document = true;
  else if (s.io.utf8_included.empty())
    s.io.utf8_included = output::message_name(s, file);
}

void finish_utf8_notes(program_state& s) {
  end_replaced_lines(s, s.io.document);
  end_replaced_lines(s, s.io.included);
  const std::string name =
      s.io.utf8_document ? output::message_name(s, file_id::document) : s.io.utf8_included;
  if (!name.empty()) output::write_message(s, face::message::looks_like_utf8, {name});
}

}  // namespace satzpro::run
