// UTF-8 around the readers: the decoder opened for a run that reads UTF-8,
// the lines whose characters were replaced reported on standard error, and
// the watch that tells a user when a file read as CP437 looks like UTF-8.
#pragma once

#include <cstddef>

#include "state/program_state.h"

namespace satzpro::run {

// Opens the decoder when the run reads UTF-8; when the C library cannot
// convert from UTF-8, says so on standard error and returns false.
// `unicode_code` names the code the decoder asks iconv for (default: the
// machine's UCS-4).
bool open_utf8_input(program_state& s, const char* unicode_code = nullptr);

// A reading of `file` begins on `in` (before it is opened): the stream is
// emptied, and in the first copy its replaced characters are reported
// (UTF-8 read) or the file is watched for UTF-8 (CP437 read).
void begin_reading(program_state& s, input_stream& in, platform::file_id file);

// The encoding of a reading of `in` that begins: --encoding's, and without
// it CP437 until a byte order mark at the file's start chooses UTF-8.
void choose_encoding(const program_state& s, input_stream& in);
// A reading without --encoding found a byte order mark at the file's
// start: the file is read as UTF-8, and when `report` its replaced
// characters are reported. False (and CP437 read) without a decoder.
bool read_as_utf8(program_state& s, input_stream& in, platform::file_id file, bool report);

// The current line of `in`, number `line_number`, held a replaced
// character: one line on standard error, the first ten times per reading.
void note_replaced_line(program_state& s, input_stream& in, int line_number);
// The reading of `in` is over: the count of the lines not reported.
void end_replaced_lines(program_state& s, input_stream& in);

// The watch over a block of `n` bytes just read, and at the file's end.
void watch_utf8(platform::utf8_decoder& decoder, utf8_reading& watch, const char* p, std::size_t n);
void end_utf8_watch(program_state& s, input_stream& in, platform::file_id file);

// At the end of the run, after its last screen output: the counts still
// open, then the hint when a file read as CP437 looked like UTF-8.
void finish_utf8_notes(program_state& s);

}  // namespace satzpro::run
