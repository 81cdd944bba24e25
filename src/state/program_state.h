// The one program-state record: a sub-record per subsystem. Every table and
// field lives for the whole process. A record's fields that start afresh
// with every pass (every copy of "..AK=") are its base, NAME_pass, with
// their initial values; start_pass gives each base a fresh value. The fields
// declared in the record itself are kept across passes, but for the two
// large tables that start_pass renews in place (the contents and the
// keyword index).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/utf8_decoder.h"
#include "state/counter.h"
#include "state/file_name.h"
#include "state/lazy_table.h"
#include "state/outline.h"
#include "state/resolved_names.h"
#include "state/run_options.h"

namespace satzpro {

// Settings record of the page layout: these values at every pass start,
// changed by the format commands and the header/footer capture.
struct layout_settings {
  char border_char = ' ';            // frame character; blank = no frame
  counter<3> page_width = 74;        // columns written per list line
  counter<3> header_line_count = 0;  // header rows
  counter<3> body_rows = 69;         // body rows of a page
  counter<3> footer_line_count = 0;  // footer rows
  counter<3> left_margin = 1;        // fill-mode left edge; 1 = not given
  counter<3> right_margin = 999;     // fill-mode right edge; 999 = not given
  counter<3> fill_left_plain = 1;
  counter<3> fill_left_framed = 5;
  counter<3> verbatim_left_plain = 1;
  counter<3> verbatim_left_framed = 2;
  counter<3> fill_right_plain = 74;
  counter<3> fill_right_framed = 72;
  counter<3> verbatim_right_plain = 74;
  counter<3> verbatim_right_framed = 73;
  counter<3> page_break_level = 999;  // highest heading digit with a new page; 999 = none
};

enum class phase_kind { format, text, end };  // "FI", "TV", "TA"

// The switches of the records: one byte each, whose value is the letter of
// the record layout, so that the records keep their size.
// Filled text ("..TA") or verbatim text ("..TW").
enum class text_mode : char { filled = 'A', verbatim = 'W' };
// The document or the included file within a pass: not opened yet, open
// (or being opened), closed.
enum class file_state : char { not_opened = ' ', open = 'O', closed = 'C' };
// Where the next line comes from.
enum class input_source : char { document = '1', included = '2' };
// Whether the reader has found the end of the document.
enum class document_end : char { not_reached = '0', reached = '9' };
// A header or footer definition block: not begun, open ("..FKA", "..FFA"),
// closed ("..FKE", "..FFE").
enum class definition_state : char { not_begun = ' ', open = 'A', closed = 'E' };
// "..RRA=J" and "..RRA=N".
enum class justification : char { on = 'J', off = 'N' };
// Whether the table of contents or the keyword index is listed ("..IVA=",
// "..SWA=").
enum class wanted : char { no = 'N', yes = 'J' };
// Whether the keyword scan of a text line is inside a marked keyword.
enum class marking : char { outside = ' ', inside = 'A' };

// Run frame: names, screen position, passes, modes, date texts.
struct run_pass {
  file_state document_state = file_state::not_opened;
  counter<2> copies = 1;  // passes asked for by "..AK="
  phase_kind phase = phase_kind::format;
  satzpro::text_mode text_mode = satzpro::text_mode::filled;
  std::array<char, 6> current_date{};      // YYMMDD, read at the pass start
  std::array<char, 8> date_day_first{};    // DD.MM.YY, day zero blanked
  std::array<char, 8> date_month_first{};  // MM.DD.YY, month zero blanked
};

// Where a file of the run is: the file its name names, a standard stream
// (a "-" on the command line), or nowhere (the error log of a document read
// from standard input, unless one is named: its entries go to standard
// error only).
enum class file_place : std::uint8_t { named, standard_stream, nowhere };

struct run_record : run_pass {
  // Kept across passes:
  file_name document_name;  // 65 zero bytes = dialog cancelled
  file_name list_name;
  file_name error_log_name;
  file_place document_place = file_place::named;
  file_place list_place = file_place::named;
  file_place error_log_place = file_place::named;
  // The error log is standard error ("-", or a name of it such as
  // /dev/stderr): its records are the entries there.
  bool error_log_on_standard_error = false;
  // A document that is not a regular file is read from a temporary copy:
  // the identities of the copy and of the file it was made of.
  platform::temporary_copy document_copy;
  int screen_line = 1;  // 1..25 (may pass 25: the screen scrolls)
  int screen_column = 1;
  int pass_number = 1;     // 1..100, never wraps
  int return_code = 0;     // dialog result
  std::string fatal_line;  // why the run ended fatally, for standard error
};

// Document and included-file readers.
struct input_pass {
  document_end end_of_document = document_end::not_reached;
  counter<6> document_line_number = 0;
  counter<6> included_line_number = 0;
  // The same two counts without their wrap after 999999 lines: what tells
  // one problem from another.
  std::uint64_t document_lines = 0;
  std::uint64_t included_lines = 0;
  file_state included_state = file_state::not_opened;
  satzpro::input_source input_source = satzpro::input_source::document;
  bool line_from_included = false;  // the current line came from the included file
  counter<2> binding_margin = 0;    // blanks before every list line ("..BR=")
};

// The last position (from 0) a line of the reader fills: column 255.
constexpr int line_index_limit = line_width - 1;

struct input_record : input_pass {
  // Kept across passes:
  // The current line, kept until the reader starts the next one.
  line line_buffer;
  int line_length = 0;  // columns after this one are blank (0..255);
                        // the reader sets it, writers keep within it
  int line_index = 0;   // next position 0..254 while reading
  // Columns 6-70 of the current line with the bytes the document gave each,
  // kept while a UTF-8 document is read, for a line that begins "..ED=":
  // the name of an include command reaches the system as those bytes.
  bool name_bytes_kept = false;
  std::array<name_char, 65> name_bytes{};
  // The name of the last "..ED=" until its file has ended.
  file_name included_name;
  // The included file that ended last: an unterminated last line is
  // processed after included_name is cleared.
  file_name ended_included_name;
  bool abandon_line = false;  // the reader dropped the current line
  // The current line goes on a physical line cut in fill mode: it is text,
  // never a command.
  bool continuation = false;
  int physical_line = 0;  // the file's line (counted by line feeds) the current line began on
  // What the reader saw while copying the current line: bit 0 = it may hold
  // an ampersand, bit 1 = it may hold noted_marker (the keyword marker when
  // the line was read). A clear bit is sure; set bits are the safe default.
  unsigned line_notes = 3;
  char noted_marker = '\0';
};

// Command language: parameters and the switches the commands set.
struct command_pass {
  justification justify_switch = justification::on;
  char keyword_marker = '_';
  wanted contents_wanted = wanted::no;
  wanted index_wanted = wanted::no;
  title_text contents_title;
  title_text index_title;
  definition_state header_definition_state = definition_state::not_begun;
  definition_state footer_definition_state = definition_state::not_begun;
  int header_fill_offset = 0;  // byte offset of the next free slot
  int footer_fill_offset = 0;
};

struct command_record : command_pass {
  // Kept across passes:
  static constexpr int header_offset_limit = 2805;  // the last slot that takes a line
  static constexpr int footer_offset_limit = 2805;
  // The numbers in columns 6 and 7 of the current command line.
  counter<3> param_col6 = 0;
  counter<3> param_col7 = 0;
  // Stored definitions, at most 12: a pass stores its own from the first
  // slot on, and shows only the rows it stored.
  std::array<line, 16> header_lines;
  std::array<line, 16> footer_lines;
};

// Where the page-number fields and heading references of the header and
// footer rows stand, found by the page set-up of a pass so that a printed
// page only writes their values (codes/running_head_fields.cc).
struct running_head_field {
  std::uint8_t column = 0;   // its first column
  std::uint8_t columns = 0;  // how many columns its value fills
  char kind = ' ';           // '1' '2' ("&S1" "&S2"), 'N' 'T' ("&INd" "&ITd")
  std::uint8_t level = 0;    // d of "&INd" "&ITd"
};

struct running_head_row {
  std::uint8_t first = 0;           // its first entry in `fields`
  std::uint8_t page_fields = 0;     // that many "&S" fields,
  std::uint8_t heading_fields = 0;  // then that many heading references
};

struct running_head_fields {
  static constexpr int row_count = 24;  // header rows 1..12, footer rows 1..12
  static constexpr int field_count = 48;
  int pass_found = 0;  // the pass whose set-up found them; 0 = none
  std::array<running_head_row, row_count> rows{};
  std::array<running_head_field, field_count> fields{};
};

// Page composition.
struct page_pass {
  layout_settings current;  // the layout of this pass
  line pending_line;
  counter<3> first_body_line = 1;
  counter<3> page_number = 999;     // page printed last
  bool numbering_started = false;   // false = no page begun in this pass
  counter<3> next_page_number = 1;  // page being composed; 0 after the end
  bool page_just_filled = false;    // the last emit printed a full page
};

struct page_record : page_pass {
  // Kept across passes:
  // Rows 1..160. Never cleared between passes: the set-up of a pass writes
  // its frame and running heads over it, and a body row is cleared once it
  // has been printed.
  std::array<line, 160> page_image;
  running_head_fields head_fields;  // of the rows the last set-up drew
  // Set by the page set-up and the margins of each pass; a pass that sets
  // up no page keeps those of the pass before.
  counter<3> page_line = 0;
  counter<3> last_body_line = 0;
  counter<3> lines_per_page = 0;
  counter<3> text_left = 1;
  counter<3> text_right = 74;
  int current_column = 1;  // next free column of the pending line
  counter<3> width_in_use = 74;
  char border_in_use = ' ';
  counter<3> index_page_column = 42;  // text_left + 41
  // The justification's work table: the widths of the gaps of a line, by
  // gap number from 1.
  std::array<int, 256> gap_widths{};
};

// Headings and the table of contents.
struct contents_entry {
  text_field<35> number;
  text_field<65> text;
  std::array<char, 6> page{' ', ' ', ' ', ' ', ' ', ' '};
};

struct heading_pass {
  std::array<counter<3>, 10> heading_counters{};
  int number_width = 0;
  std::array<text_field<35>, 10> level_numbers;
  int contents_count = 0;  // entries of `contents` written in this pass (at most 250)
};

struct heading_record : heading_pass {
  // Starts afresh with every pass too, renewed in place by start_pass (a
  // fresh copy of a base is built on the stack first). Made at the first
  // heading: a document without headings never touches its 26 KB.
  lazy_table<contents_entry, 250> contents;
  // Kept across passes:
  text_field<35> heading_number;  // built anew by every heading
  // The titles of the current headings: the running heads of a pass show
  // those of the pass before until its headings replace them.
  std::array<text_field<65>, 10> level_titles;
  char previous_group_char = ' ';  // of the contents entry listed last
};

// Keyword index. An entry is its keyword with its count of page references
// and the page recorded last, looked at by every keyword recorded, and apart
// from them the page numbers (0..999) of its references in the order they
// were recorded, looked at only when a page is added; the listing edits
// them. Kept apart, the keywords of a manual's index stay in the cache
// while the text streams through it.
struct index_entry {
  text_field<40> keyword;       // all blanks = free entry
  std::uint16_t ref_count = 0;  // pages[0 .. ref_count - 1] are in use
  std::uint16_t last_page = 0;  // pages[ref_count - 1]
};

// The pages of an entry: two bytes a page instead of its four characters.
using index_pages = std::array<std::uint16_t, 50>;

// The entries and their pages, entry by entry alike.
struct keyword_table {
  lazy_table<index_entry, 351> entries;  // entry 351 = exchange buffer
  lazy_table<index_pages, 351> pages;
  void renew() {
    entries.renew();
    pages.renew();
  }
  bool made() const { return entries.made(); }
};

// Keyword -> entry of keyword_index, for the search of register_keyword:
// open addressing over 1024 slots, each the entry number + 1 (0 = free).
// The table never holds more than 350 keywords, so a search ends quickly.
struct keyword_lookup {
  std::array<std::int16_t, 1024> slot;
  keyword_lookup() { clear(); }
  void clear() { slot.fill(0); }
};

struct index_pass {
  int index_used = 0;
  marking mark_state = marking::outside;
  keyword_lookup lookup;  // keyword -> entry
};

struct index_record : index_pass {
  // Starts afresh with every pass too, renewed by start_pass. Its storage is
  // taken at the first keyword recorded and each entry is made when the
  // table first reaches it: a document without an index never touches its
  // 50 KB, one with 300 keywords touches 43 KB of it.
  keyword_table keyword_index;
  // Kept across passes:
  text_field<40> keyword_entry;  // the keyword of "..SWE=" being recorded
  text_field<40> mark_buffer;    // the marked keyword being collected
  char mark_prev_char = ' ';     // the column before, also across lines
};

// Counter codes and the error log.
struct reference_pass {
  std::array<counter<5>, 10> text_counters{};
  counter<3> error_serial = 0;
};

struct reference_record : reference_pass {
  // Kept across passes:
  bool error_log_open = false;  // closed at the end of every pass
  bool error_log_held = false;  // an existing log opened and checked before the list, not begun
  bool entries_logged = false;  // the error log received an entry in this run
  // The problems reported in any pass, each once (a later copy repeats the
  // first one's): document line; included-file line and error number (in
  // its low 16 bits). Sorted and unique up to problems_merged; behind it the
  // new ones of the pass problems_pass, merged in when another pass reports
  // or they are counted.
  std::vector<std::array<std::uint64_t, 2>> problems;
  std::size_t problems_merged = 0;
  int problems_pass = 0;
  int log_entries = 0;  // entries the error log holds now
};

// Buffered byte streams of the files (no system call per byte).
constexpr std::size_t stream_buffer_size = 1 << 16;

// What a stream keeps about UTF-8: the lines with replaced characters while
// UTF-8 is read, the watch for the hint while CP437 is read.
struct utf8_reading {
  std::uint64_t offset = 0;    // file offset of buffer[0]
  bool reporting = false;      // lines with replaced characters go to standard error
  bool line_replaced = false;  // the current line holds a "?" for a character
  int replaced_lines = 0;      // such lines in this reading of the file
  int last_line = 0;           // the physical line of the last of them
  std::string name;            // the file's name for those messages
  bool watching = false;       // every block read is checked for UTF-8
  bool evidence = false;       // a multi-byte character that is no pair of box pieces
  int carry_length = 0;        // bytes of a character cut by the end of a block
  std::array<unsigned char, 4> carry{};
};

struct input_stream {
  std::unique_ptr<char[]> buffer{new char[stream_buffer_size]};
  std::size_t position = 0;                       // next byte in buffer
  std::size_t length = 0;                         // bytes in buffer
  bool ended = false;                             // the file layer reported the end
  text_encoding encoding = text_encoding::cp437;  // of this reading of the file
  int line_feeds = 0;                             // the line feeds that ended the lines read so far
  // What the start of the next line must do first, 0 (the usual case) or:
  static constexpr unsigned char look_for_mark = 1;  // a byte order mark would choose UTF-8
  static constexpr unsigned char carry_on = 2;       // a physical line cut in fill mode goes on
  unsigned char before_line = 0;
  // With carry_on the next line is a continuation and begins with the
  // carried_length characters of carried.
  int carried_length = 0;
  std::array<char, 255> carried{};
  bool literal_cuts = false;  // every long line is cut after column 255 (the read-ahead)
  utf8_reading utf8;
  // Empty, before the first read of a newly opened file.
  void restart() {
    position = length = 0;
    ended = false;
    line_feeds = 0;
    before_line = 0;
    carried_length = 0;
    literal_cuts = false;
    utf8.offset = 0;
    utf8.line_replaced = false;
    utf8.carry_length = 0;
  }
};

// The list file is written in pieces of up to 512 KiB: to a file on disk
// this took 10 to 28 % less time than 64 KiB pieces, and larger ones gained
// nothing more (bench/README.md).
constexpr std::size_t list_buffer_size = 1 << 19;

struct output_stream {
  std::unique_ptr<char[]> buffer{new char[list_buffer_size]};
  std::size_t length = 0;
  bool open = false;
};

// A file the run reads, as the system tells files apart, and its name for a
// refusal.
struct input_file {
  platform::file_identity identity;
  std::string name;  // the system's name
};

// Kept for the whole run: the files and their buffers.
struct io_record {
  platform::platform* sys = nullptr;
  input_stream document;
  input_stream included;
  output_stream list;
  platform::utf8_decoder utf8;  // opened when UTF-8 is read or watched for
  bool utf8_document = false;   // the document read as CP437 looks like UTF-8
  std::string utf8_included;    // the first included file that does, or empty
  // The status of the last file operation: what the failure screens and
  // the fatal line show.
  platform::file_status last_file_status;

  // Keeps `status` as the last file operation's; true when it failed.
  bool failed(platform::file_status status) {
    last_file_status = status;
    return status.failed();
  }
  // The files the run reads: the document and every file the read-ahead
  // found for its include commands, each once. No output may be one of them
  // (output/output_check.h).
  std::vector<input_file> inputs;
};

// Thrown to end the process from deep inside a pass; the run frame closes
// the files and returns the code.
struct process_end {
  int code;
};

struct program_state {
  run_options options;  // what the command line asked for; fixed for the run
  io_record io;
  run_record run;
  input_record input;
  command_record commands;
  page_record page;
  heading_record headings;
  index_record index;
  reference_record references;
  resolved_names dos_names;  // filled only under --dos-names
  outline_record outline;    // kept across passes
};

}  // namespace satzpro
