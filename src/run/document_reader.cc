// The document and included-file readers. Bytes come through a 64 KiB
// buffer; lines are cut at LF (a CR is dropped), at 0x1A and after 255
// characters; a tab moves to the next stop. A UTF-8 document is turned into
// CP437 here, character by character, before any of this counts a column.
// The read-ahead of the include names takes the document through the same
// buffer, the same conversion and the same line cutting.
#include "run/document_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "bytes/byte_copy.h"
#include "bytes/byte_scan.h"
#include "commands/commands.h"
#include "output/error_log.h"
#include "output/failure_screens.h"
#include "output/file_names.h"
#include "platform/stand_ins.h"
#include "run/include_names.h"
#include "run/rest_includes.h"
#include "run/run_frame.h"
#include "run/utf8_input.h"

namespace satzpro::run {

using platform::file_id;
using platform::file_status;

int next_tab_index(int line_index) {
  int column = line_index + 1;
  for (int stop = 1; stop <= 255; stop += 8)
    if (stop > column) return stop - 1;
  return line_index;  // a tab in column 249 or later is ignored
}

namespace {

enum class read_result { byte, end, failure };

// Reads the next block of a stream through the platform. The bytes from
// `keep_from` on (a character cut by the end of the block) move to the
// front and the new bytes follow them; by default nothing is kept.
read_result fill_buffer(program_state& s, input_stream& in, file_id file,
                        std::size_t keep_from = SIZE_MAX) {
  if (in.ended) return read_result::end;
  if (keep_from > in.length) keep_from = in.length;
  const std::size_t keep = in.length - keep_from;
  if (keep > 0) std::memmove(in.buffer.get(), in.buffer.get() + keep_from, keep);
  in.utf8.offset += keep_from;
  in.position = 0;
  in.length = keep;
  std::size_t got = 0;
  const file_status st =
      s.io.sys->read(file, in.buffer.get() + keep, stream_buffer_size - keep, got);
  if (s.io.failed(st)) return read_result::failure;
  if (st.at_end() || got == 0) {
    in.ended = true;
    if (in.utf8.watching) end_utf8_watch(s, in, file);
    return read_result::end;
  }
  if (in.utf8.watching) watch_utf8(s.io.utf8, in.utf8, in.buffer.get() + keep, got);
  in.length = keep + got;
  return read_result::byte;
}

// Next byte of a stream, refilling its buffer through the platform.
inline read_result next_byte(program_state& s, input_stream& in, file_id file,
                             unsigned char& byte) {
  if (in.position == in.length) {
    const read_result r = fill_buffer(s, in, file);
    if (r != read_result::byte) return r;
  }
  byte = static_cast<unsigned char>(in.buffer[in.position++]);
  return read_result::byte;
}

constexpr int character_dropped = -1;  // a character that takes no column
constexpr int character_failed = -2;   // the read of the character's rest failed

// The CP437 byte of the UTF-8 character whose first byte was just taken
// from the stream; in.position moves past the character, whose bytes begin
// at `first`. A character the code page lacks, and each byte that begins no
// valid character, give "?"; a typographic character, its stand-in or
// nothing.
inline int take_character(program_state& s, input_stream& in, file_id file, std::size_t& first) {
  std::size_t at = in.position - 1;
  platform::utf8_decoder::character c{};
  for (;;) {
    c = s.io.utf8.decode(reinterpret_cast<const unsigned char*>(in.buffer.get() + at),
                         in.length - at);
    if (c.length != 0) break;
    if (in.ended) {
      c.length = -1;  // cut short by the end of the file
      break;
    }
    const read_result r = fill_buffer(s, in, file, at);
    if (r == read_result::failure) return character_failed;
    at = 0;
  }
  first = at;
  if (c.length < 0) {
    in.position = at + 1;
    in.utf8.line_replaced = true;
    return '?';
  }
  in.position = at + static_cast<std::size_t>(c.length);
  if (c.byte >= 0) return c.byte;
  if (c.byte == platform::no_column) return character_dropped;
  in.utf8.line_replaced = true;
  return '?';
}

enum class line_result { complete, end, failure };

// line_buffer holds 255 characters of a physical line. In fill mode
// outside a header or footer definition, when column 255 holds a
// non-blank, the line ends after its last blank in columns 1-254 (after
// column 254 when they hold none) and the characters after the cut are
// carried into the next line; in any case the next line is then a
// continuation, text that reading goes on with. Elsewhere, as in verbatim
// text, the line ends after column 255 and the next line is one of its own;
// so does every long line of the read-ahead of the include names, which
// cannot know the mode (it finds the includes of both cuts). Not the
// per-byte path: once per 255 characters.
line_result end_full_line(program_state& s, input_stream& in) {
  input_record& ip = s.input;
  ip.line_index = 0;
  ip.line_length = 255;
  const bool filled = s.run.text_mode == text_mode::filled &&
                      s.commands.header_definition_state != definition_state::open &&
                      s.commands.footer_definition_state != definition_state::open;
  if (in.literal_cuts || !filled) return line_result::complete;
  in.before_line |= input_stream::carry_on;
  in.carried_length = 0;
  char* buf = ip.line_buffer.data();
  if (buf[254] == ' ') return line_result::complete;
  int cut = 254;  // the length of the line: after the last blank, or 254
  while (cut > 0 && buf[cut - 1] != ' ') --cut;
  if (cut == 0) cut = 254;
  in.carried_length = 255 - cut;
  std::memcpy(in.carried.data(), buf + cut, static_cast<std::size_t>(in.carried_length));
  std::memset(buf + cut, ' ', static_cast<std::size_t>(in.carried_length));
  ip.line_length = cut;
  return line_result::complete;
}

// The positions of the name of an include command in a line: columns 6-70.
constexpr int name_start = 5;
constexpr int name_end = name_start + file_name::size();

// The name column at line_index keeps the bytes of the character `shown`:
// `count` bytes at `bytes`, or without them (an ASCII byte) that byte.
inline void keep_name_bytes(input_record& ip, char shown, const char* bytes, std::size_t count) {
  name_char& kept = ip.name_bytes[static_cast<std::size_t>(ip.line_index - name_start)];
  kept.shown = shown;
  if (bytes == nullptr) {
    bytes = &shown;
    count = 1;
  }
  kept.size = static_cast<std::uint8_t>(count);
  std::memcpy(kept.bytes.data(), bytes, count);
}

// Reads one line into line_buffer from line_index on; `started` becomes
// true when any byte of the line is taken (stored or a tab expanded) before
// an end. Runs of ordinary bytes are copied sixteen at a time, noting
// ampersands and keyword markers. With `utf8`, each character of 0x80 and
// above becomes its CP437 byte before it takes a column, and the name
// columns (6-70) of a line that begins "..ED=" are taken a character at a
// time and keep the bytes each came from. Out of line: the readers call it
// through the small choice of the encoding below.
//
// With `rest`, a piece of the rest of a long line for the read-ahead, where
// an include may begin in any column: a tab is one blank (in the name
// columns of an include, where the reading loop's line would have it, a tab
// always ends the name, wherever the line began), and with `utf8` each
// character taken by itself keeps its bytes in `kept`; only the two-byte
// characters whose CP437 byte gives back their bytes are copied in whole
// runs.
template <bool utf8, bool rest = false>
[[gnu::noinline]] line_result read_line(program_state& s, input_stream& in, file_id file,
                                        bool& started,
                                        [[maybe_unused]] kept_characters* kept = nullptr) {
  input_record& ip = s.input;
  char* buf = ip.line_buffer.data();
  bool keeping = false;         // the name columns keep their bytes
  const char* bytes = nullptr;  // the bytes of the character stored next
  std::size_t byte_count = 0;
  for (;;) {
    unsigned char b = 0;
    if constexpr (utf8 && !rest) {
      if (ip.line_index == name_start && !ip.name_bytes_kept && !ip.continuation &&
          std::memcmp(buf, "..ED=", 5) == 0) {
        keeping = ip.name_bytes_kept = true;
        ip.name_bytes.fill({});
      }
      if (keeping && ip.line_index >= name_end) keeping = false;
    }
    if (in.position < in.length && !keeping) {
      std::size_t room = static_cast<std::size_t>(line_index_limit + 1 - ip.line_index);
      std::size_t n = in.length - in.position;
      const char* from = in.buffer.get() + in.position;
      std::size_t k = 0, written = 0;
      if constexpr (utf8 && rest) {
        k = scan::copy_utf8_to_control(buf + ip.line_index, room, from, n,
                                       s.io.utf8.round_trip_pairs(), '&', ip.noted_marker,
                                       ip.line_notes, written);
      } else if constexpr (utf8) {
        // A line that may begin "..ED=" is copied up to its name columns
        // first, so that they can keep their bytes.
        const bool short_room = ip.line_index < name_start && (ip.line_index > 0 || *from == '.');
        if (short_room) room = static_cast<std::size_t>(name_start - ip.line_index);
        k = scan::copy_utf8_to_control(buf + ip.line_index, room, from, n, s.io.utf8.pair_bytes(),
                                       '&', ip.noted_marker, ip.line_notes, written);
        if (short_room && written == room) {
          ip.line_index += static_cast<int>(written);
          in.position += k;
          started = true;
          continue;
        }
      } else {
        if (n > room) n = room;
        k = written = scan::copy_to_control(buf + ip.line_index, from, n, '&', ip.noted_marker,
                                            ip.line_notes);
      }
      if (k > 0) {
        ip.line_index += static_cast<int>(written);
        in.position += k;
        started = true;
        if (ip.line_index > line_index_limit) return end_full_line(s, in);
      }
      if (k == n) continue;  // the buffer is used up: refill below
      b = static_cast<unsigned char>(from[k]);
      ++in.position;
      // The usual line end, CR LF: the CR is dropped and the LF ends the line.
      if (b == 0x0D && in.position < in.length && in.buffer[in.position] == 0x0A) {
        ++in.position;
        ++in.line_feeds;
        ip.line_length = ip.line_index;
        ip.line_index = 0;
        return line_result::complete;
      }
    } else {
      read_result r = next_byte(s, in, file, b);
      if (r == read_result::failure) {
        ip.line_length = ip.line_index;
        return line_result::failure;
      }
      if (r == read_result::end) {
        ip.line_length = ip.line_index;
        return line_result::end;
      }
    }
    if constexpr (utf8) {
      if (b >= 0x80) {
        std::size_t first = 0;
        const int byte = take_character(s, in, file, first);
        if (byte == character_failed) {
          ip.line_length = ip.line_index;
          return line_result::failure;
        }
        if (byte == character_dropped) continue;
        // Never a tab, line end or 0x1A: stored like any other byte below.
        b = static_cast<unsigned char>(byte);
        bytes = in.buffer.get() + first;
        byte_count = in.position - first;
      } else {
        bytes = nullptr;
      }
    }
    switch (b) {
      case 0x0A:
        ++in.line_feeds;
        [[fallthrough]];
      case 0x1A:  // ends a line, but an editor's line goes on
        ip.line_length = ip.line_index;
        ip.line_index = 0;
        return line_result::complete;
      case 0x0D:
        break;  // dropped
      case 0x09:
        started = true;
        if constexpr (rest) {
          if (++ip.line_index > line_index_limit) return end_full_line(s, in);
        } else {
          ip.line_index = next_tab_index(ip.line_index);
        }
        break;
      default:
        if (b == '&') ip.line_notes |= 1U;
        if (static_cast<char>(b) == ip.noted_marker) ip.line_notes |= 2U;
        if constexpr (utf8 && rest) {
          if (bytes != nullptr) kept->add(ip.line_index, static_cast<char>(b), bytes, byte_count);
        }
        if (keeping) keep_name_bytes(ip, static_cast<char>(b), bytes, byte_count);
        buf[ip.line_index++] = static_cast<char>(b);
        started = true;
        if (ip.line_index > line_index_limit) return end_full_line(s, in);
    }
  }
}

// Before the first line of a reading that --encoding does not fix: a file
// that begins with a UTF-8 byte order mark is read as UTF-8 (the mark is
// dropped as a character that takes no column). False when a read failed.
bool look_for_byte_order_mark(program_state& s, input_stream& in, file_id file, bool report) {
  in.before_line &= static_cast<unsigned char>(~input_stream::look_for_mark);
  while (in.length < 3 && !in.ended)
    if (fill_buffer(s, in, file, 0) == read_result::failure) return false;
  if (in.length >= 3 && std::memcmp(in.buffer.get(), "\xEF\xBB\xBF", 3) == 0)
    read_as_utf8(s, in, file, report);
  return true;
}

// A continuation begins with the characters carried from the cut.
void begin_continuation(input_record& ip, input_stream& in, bool& started) {
  in.before_line &= static_cast<unsigned char>(~input_stream::carry_on);
  ip.continuation = true;
  const int n = in.carried_length;
  std::memcpy(ip.line_buffer.data(), in.carried.data(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (in.carried[static_cast<std::size_t>(i)] == '&') ip.line_notes |= 1U;
    if (in.carried[static_cast<std::size_t>(i)] == ip.noted_marker) ip.line_notes |= 2U;
  }
  ip.line_index = n;
  in.carried_length = 0;
  if (n > 0) started = true;
}

// The work before_line asks for: the look for a byte order mark, the start
// of a continuation. False when a read failed. Kept out of line, so that
// the usual line start stays a single test.
[[gnu::noinline]] bool prepare_line(program_state& s, input_stream& in, file_id file,
                                    bool& started) {
  if ((in.before_line & input_stream::look_for_mark) != 0 &&
      !look_for_byte_order_mark(s, in, file, true)) {
    s.input.line_length = s.input.line_index;
    return false;
  }
  if ((in.before_line & input_stream::carry_on) != 0) begin_continuation(s.input, in, started);
  return true;
}

// The one line path of every reading: the document, the included file and
// the read-ahead of the include names. `started` (false on entry) tells
// whether the line holds anything taken from the file.
line_result read_line(program_state& s, input_stream& in, file_id file, bool& started) {
  if (in.before_line != 0 && !prepare_line(s, in, file, started)) return line_result::failure;
  if (in.encoding == text_encoding::utf8) return read_line<true>(s, in, file, started);
  return read_line<false>(s, in, file, started);
}

// The next piece of the rest of a long line, for the read-ahead: as
// read_line, with `rest` (see there); of a UTF-8 document, the characters
// that keep their bytes are in `kept`.
line_result read_rest_piece(program_state& s, input_stream& in, kept_characters& kept,
                            bool& started) {
  if (in.encoding != text_encoding::utf8)
    return read_line<false, true>(s, in, file_id::document, started);
  kept.count = 0;
  return read_line<true, true>(s, in, file_id::document, started, &kept);
}

void report_included_failure(program_state& s) {
  end_replaced_lines(s, s.io.included);
  output::log_error(s, error_number::included_file_name);
  s.input.input_source = input_source::document;
  s.input.included_line_number = 0;
  s.input.included_lines = 0;
  s.input.abandon_line = true;
  if (s.input.included_state == file_state::open) {
    // Closed, so that a later include command opens its file anew.
    s.io.sys->close(file_id::included);
    s.input.included_state = file_state::closed;
  }
}

// A fresh line_buffer for the next line.
void start_line(program_state& s) {
  input_record& ip = s.input;
  ip.name_bytes_kept = false;
  ip.line_index = 0;
  ip.line_buffer.clear();
  ip.line_length = 0;
  ip.continuation = false;
  ip.line_notes = 0;
  ip.noted_marker = s.commands.keyword_marker;
}

}  // namespace

void read_document_line(program_state& s) {
  input_record& ip = s.input;
  ++ip.document_line_number;
  ++ip.document_lines;
  start_line(s);
  s.input.line_from_included = false;
  ip.physical_line = s.io.document.line_feeds + 1;
  bool started = false;
  line_result r = read_line(s, s.io.document, file_id::document, started);
  if (r == line_result::failure) report_document_failure(s, output::file_operation::read);
  if (r == line_result::end && !started) {
    ip.end_of_document = document_end::reached;
    end_replaced_lines(s, s.io.document);
    return;
  }
  if (s.io.document.utf8.line_replaced) note_replaced_line(s, s.io.document, ip.physical_line);
  // An unterminated last line is processed like any other line.
  ip.line_index = 0;
}

void read_included_line(program_state& s) {
  input_record& ip = s.input;
  ip.abandon_line = false;
  if (ip.included_state != file_state::open) {
    begin_reading(s, s.io.included, file_id::included);
    std::string path;
    const bool resolved = included_file_path(s, path);
    if (!resolved ||
        s.io.failed(s.io.sys->open(file_id::included, path, platform::direction::input))) {
      report_included_failure(s);
      if (!resolved) explain_unresolved_include(s);
      return;
    }
    ip.input_source = input_source::included;
    ip.included_state = file_state::open;
  }
  ++ip.included_line_number;
  ++ip.included_lines;
  start_line(s);
  s.input.line_from_included = true;
  ip.physical_line = s.io.included.line_feeds + 1;
  bool started = false;
  line_result r = read_line(s, s.io.included, file_id::included, started);
  if (r == line_result::failure) {
    report_included_failure(s);
    return;
  }
  if (s.io.included.utf8.line_replaced) note_replaced_line(s, s.io.included, ip.physical_line);
  if (r == line_result::end) {
    ip.ended_included_name = ip.included_name;
    end_replaced_lines(s, s.io.included);
    ip.included_name.clear();
    ip.input_source = input_source::document;
    const bool failed = s.io.failed(s.io.sys->close(file_id::included));
    ip.included_state = file_state::closed;
    if (failed) {
      ip.included_state = file_state::not_opened;
      report_included_failure(s);
      return;
    }
    ip.included_line_number = 0;
    ip.included_lines = 0;
    ip.line_index = 0;
  }
}

namespace {

// Whether the line at p (`available` bytes of it in the buffer) may be an
// include command: it begins with "..ED=", or too little of it is there to
// tell. Read from UTF-8 also a line that begins with "." or with a byte of
// a character and holds such a byte among its first five: a character that
// takes no column (a byte order mark, a soft hyphen) may stand there.
bool may_be_include(const char* p, std::size_t available, bool utf8) {
  const auto high = [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; };
  if (*p != '.' && !(utf8 && high(*p))) return false;
  if (available < 5 || std::memcmp(p, "..ED=", 5) == 0) return true;
  return utf8 && (high(p[0]) || high(p[1]) || high(p[2]) || high(p[3]) || high(p[4]));
}

// Whether a line that starts at p may be an include command to the
// reader, that cuts it: as may_be_include, and also a line with a CR among
// its first five bytes (a CR takes no column), but not the empty line of a
// CR LF.
inline bool may_begin_include(const char* p, std::size_t available, bool utf8) {
  const auto high = [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; };
  if (*p == '\r') return available < 2 || p[1] != '\n';
  if (utf8 && high(*p)) return true;
  if (*p != '.') return false;
  if (available < 8) {
    if (available < 5 || std::memcmp(p, "..ED=", 5) == 0) return true;
    for (int i = 1; i < 5; ++i)
      if (p[i] == '\r' || (utf8 && high(p[i]))) return true;
    return false;
  }
  // The first five bytes as one word: "..ED=", or a CR (or with UTF-8 a
  // byte 0x80 or above) among the four after the full stop.
  const std::uint64_t x = scan::load8(p);
  constexpr std::uint64_t first_five = 0xFFFFFFFFFFULL, after_stop = 0x8080808000ULL;
  if ((x & first_five) == 0x3D44452E2EULL) return true;
  const std::uint64_t y = x ^ (0x0D * scan::byte_ones);
  const std::uint64_t crs = ~(((y & scan::byte_lows) + scan::byte_lows) | y) & after_stop;
  return crs != 0 || (utf8 && (x & after_stop) != 0);
}

// The start of the line after the last line end in the 64 bytes at
// `end_chunk` or, when they hold none, in the 64 bytes before them; `start`
// when end_chunk is SIZE_MAX (no line end passed).
std::size_t line_start_before(const char* b, std::size_t start, std::size_t end_chunk) {
  if (end_chunk == SIZE_MAX) return start;
  for (std::size_t at = end_chunk;; at -= 64) {
    const std::uint64_t ends = scan::start_marks64(b + at).ends;
    if (ends != 0) return at + static_cast<std::size_t>(64 - std::countl_zero(ends));
  }
}

// The bytes a step of pass_plain_lines looks at.
constexpr std::size_t pass_step = 128;

// The scans a pass takes its steps with: 16-byte pieces (8 without SSE2)
// and, on a machine that has AVX2, 32-byte pieces.
struct narrow_steps {
  template <bool high>
  static unsigned hints(const char* p) {
    return scan::start_hints128<high>(p);
  }
  template <bool high>
  static std::uint64_t starts(const char* p) {
    return scan::start_bits64<high>(p);
  }
};

#if defined(SATZPRO_WIDE_SCANS)
struct wide_steps {
  template <bool high>
  [[gnu::target("avx2")]] static unsigned hints(const char* p) {
    return scan::start_hints128_wide<high>(p);
  }
  template <bool high>
  [[gnu::target("avx2")]] static std::uint64_t starts(const char* p) {
    return scan::start_bits64_wide<high>(p);
  }
};
#endif

// From the line start at in.position, passes over the lines that the reader
// cuts exactly at their line ends (no tab, at most 255 bytes) and that do
// not begin "..ED=", 128 bytes a step: a step that holds no line end followed
// by a byte that may begin ".." and no tab is passed over as a whole; in the
// others only such line starts and tabs are looked at. Stops at the start of
// the first line that may be an include command, holds a tab or may be
// longer than 255 bytes, or of the line that reaches the buffer's last bytes.
template <bool utf8, class steps>
[[gnu::always_inline]] inline void pass_plain_lines(input_stream& in) {
  const char* b = in.buffer.get();
  const std::size_t length = in.length;
  const std::size_t start = in.position;
  if (start >= length || may_begin_include(b + start, length - start, utf8)) return;
  std::size_t end_chunk = SIZE_MAX;  // the last line end passed: see line_start_before
  // Whether a line ended in the step before: without one, a line that goes
  // on may be longer than 255 bytes.
  bool ended = true;
  for (std::size_t at = start; ended && at + pass_step + 1 <= length; at += pass_step) {
    const unsigned hints = steps::template hints<utf8>(b + at);
    ended = (hints & 5U) == 1U;  // a line feed among them, in one of the two halves
    if (ended) end_chunk = at + 64;
    if ((hints & 14U) == 0) continue;
    if ((hints & 4U) == 0) {
      // Line starts to look at, and no tab.
      std::uint64_t first = (hints & 2U) != 0 ? steps::template starts<utf8>(b + at) : 0;
      std::uint64_t second = (hints & 8U) != 0 ? steps::template starts<utf8>(b + at + 64) : 0;
      while ((first | second) != 0) {
        std::size_t p = at + 1;
        if (first != 0) {
          p += static_cast<std::size_t>(std::countr_zero(first));
          first &= first - 1;
        } else {
          p += 64 + static_cast<std::size_t>(std::countr_zero(second));
          second &= second - 1;
        }
        if (may_begin_include(b + p, length - p, utf8)) {
          in.position = p;
          return;
        }
      }
      continue;
    }
    // A tab, or another byte below 0x0A: the line ends and tabs of each half.
    for (std::size_t half = at; half < at + pass_step; half += 64) {
      const scan::start_marks m = scan::start_marks64(b + half);
      const int tab = m.tabs != 0 ? std::countr_zero(m.tabs) : 64;
      const std::uint64_t before = tab < 64 ? (1ULL << tab) - 1 : ~0ULL;
      std::uint64_t starts = 0;
      if ((hints & (half == at ? 2U : 8U)) != 0) starts = steps::template starts<utf8>(b + half);
      for (starts &= before; starts != 0; starts &= starts - 1) {
        const std::size_t p = half + static_cast<std::size_t>(std::countr_zero(starts)) + 1;
        if (may_begin_include(b + p, length - p, utf8)) {
          in.position = p;
          return;
        }
      }
      if (tab < 64) {
        const std::uint64_t ends = m.ends & before;
        in.position = ends != 0 ? half + static_cast<std::size_t>(64 - std::countl_zero(ends))
                                : line_start_before(b, start, end_chunk);
        return;
      }
      if (m.ends != 0) {
        end_chunk = half;
        ended = true;
      }
    }
  }
  in.position = line_start_before(b, start, end_chunk);
}

[[gnu::noinline]] void pass_plain_lines_narrow(input_stream& in, bool utf8) {
  if (utf8)
    pass_plain_lines<true, narrow_steps>(in);
  else
    pass_plain_lines<false, narrow_steps>(in);
}

#if defined(SATZPRO_WIDE_SCANS)
[[gnu::target("avx2"), gnu::noinline]] void pass_plain_lines_wide(input_stream& in, bool utf8) {
  if (utf8)
    pass_plain_lines<true, wide_steps>(in);
  else
    pass_plain_lines<false, wide_steps>(in);
}
#endif

read_ahead_scans chosen_scans = read_ahead_scans::fastest;

void pass_plain_lines(input_stream& in, bool utf8) {
#if defined(SATZPRO_WIDE_SCANS)
  static const bool wide = scan::wide_scans_run();
  if (wide && chosen_scans == read_ahead_scans::fastest) {
    pass_plain_lines_wide(in, utf8);
    return;
  }
#endif
  pass_plain_lines_narrow(in, utf8);
}

}  // namespace

void choose_read_ahead_scans(read_ahead_scans scans) {
  chosen_scans = scans;
}

void read_included_names(program_state& s, const std::function<void(const file_name&)>& found) {
  const input_record kept = s.input;
  input_stream& in = s.io.document;
  in.restart();
  in.utf8.reporting = in.utf8.watching = false;  // the reading of the first copy does that
  choose_encoding(s, in);
  in.literal_cuts = true;
  if ((in.before_line & input_stream::look_for_mark) != 0 &&
      !look_for_byte_order_mark(s, in, file_id::document, false))
    report_document_failure(s, output::file_operation::read);
  const bool utf8 = in.encoding == text_encoding::utf8;
  file_name name;
  rest_includes rest;
  kept_characters rest_kept;  // of the piece of a rest read last
  bool after_cut = false;     // the line read next goes on a physical line cut after 255 columns
  for (;;) {
    // Here a line starts.
    if (in.position == in.length) {
      const read_result r = fill_buffer(s, in, file_id::document);
      if (r == read_result::failure) report_document_failure(s, output::file_operation::read);
      if (r == read_result::end) break;
    }
    // Lines that are no include command and that end (LF, CR LF or 0x1A)
    // within 255 plain bytes are passed over without being cut; every
    // other line is cut by the reader's own code, and so is the rest of a
    // cut line. (Bytes converted before they are cut must keep this: an
    // ASCII byte stays itself, and no byte becomes more than one character.)
    if (!after_cut) pass_plain_lines(in, utf8);
    if (in.position == in.length) continue;
    const char* p = in.buffer.get() + in.position;
    const std::size_t available = in.length - in.position;
    if (!after_cut && !may_be_include(p, available, utf8)) {
      const std::size_t k = scan::first_control(p, available < 256 ? available : 256);
      if (k < available && k <= 255) {
        const char end = p[k];
        if (end == '\n' || end == '\x1A') {
          in.position += k + 1;
          continue;
        }
        if (end == '\r' && k + 1 < available && p[k + 1] == '\n') {
          in.position += k + 2;
          continue;
        }
      }
    }
    start_line(s);
    bool started = false;
    const line_result r = after_cut ? read_rest_piece(s, in, rest_kept, started)
                                    : read_line(s, in, file_id::document, started);
    if (r == line_result::failure) report_document_failure(s, output::file_operation::read);
    if (r == line_result::end && !started) {
      if (after_cut) rest.add(nullptr, 0, nullptr, false, found);
      break;
    }
    // A line of 255 columns was cut there: its physical line goes on.
    const bool cut = r == line_result::complete && s.input.line_length == 255;
    if (!after_cut) {
      if (commands::names_included_file(s.input, name)) found(name);
    } else {
      rest.add(s.input.line_buffer.data(), s.input.line_length, utf8 ? &rest_kept : nullptr, cut,
               found);
    }
    after_cut = cut;
    if (r == line_result::end) break;
  }
  in.literal_cuts = false;
  s.input = kept;
}

}  // namespace satzpro::run
