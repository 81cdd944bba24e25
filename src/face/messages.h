// Every line the two programs write on standard error, in one table: the
// usage errors of their command lines, the fatal lines, the diagnostics,
// the warnings and the hints. A line of the form `named` begins with the
// program's name and ": ", as "satzpro: " or "satzpro-pdf: "; a `bare` line
// stands as it is (the hint to --help, the FILE:LINE: lines editors read);
// a `piece` is part of another line. "{}" in a text is filled with the
// next argument. A new message is a row here and a name in the enum.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace satzpro::face {

// The programs' names: the first word of their named lines and of
// --version.
inline constexpr std::string_view satzpro = "satzpro";
inline constexpr std::string_view satzpro_pdf = "satzpro-pdf";

enum class message : unsigned char {
  // The command lines of both programs, and the printing of their texts.
  try_help,
  invalid_argument,
  valid_arguments,
  valid_argument,
  write_error,
  // The command line of satzpro.
  too_many_names,
  name_too_long,
  quiet_needs_document,
  list_to_stdout_needs_document,
  standard_input_terminal,
  outline_needs_name,
  // The refusals of satzpro's outputs.
  output_over_document,
  the_list_file,
  the_error_log,
  the_outline_file,
  // The causes of satzpro's fatal ends (after the program's name).
  is_a_directory,
  is_the_same_file,
  cannot_open,
  read_failed,
  write_failed,
  close_failed,
  file_status,
  cannot_open_for_copy,
  input_ended,
  asked_document,
  asked_list,
  asked_error_log,
  is_a_terminal,
  cannot_copy,
  stdin_name,
  stdout_name,
  stderr_name,
  // satzpro's include names read as DOS names.
  dos_no_directory,
  dos_no_file,
  dos_more_than_one,
  dos_not_a_directory,
  dos_above_root,
  dos_drive_needs_names,
  dos_drive_form,
  // satzpro's UTF-8 reading and its hint.
  no_utf8_converter,
  replaced_character,
  more_replaced_lines,
  looks_like_utf8,
  // satzpro's error-log entries on standard error.
  log_entry,
  log_entry_columns,
  log_entry_document,
  // satzpro's last line after an orderly run with entries in the error log.
  errors_logged,
  errors_logged_fewer,
  one_error,
  some_errors,
  // The command line of satzpro-pdf.
  missing_list,
  extra_operand,
  empty_output_name,
  argument_not_utf8,
  // satzpro-pdf's conversion.
  standard_input,
  standard_output,
  file_reason,
  empty_list,
  output_is_list,
  list_not_utf8,
  list_position,
  list_row_too_wide,
  list_page_too_tall,
  list_no_form_feed,
  bad_source_date_epoch,
  description_other_list,
  // satzpro-pdf's reading of an outline description: the causes.
  not_json_at_byte,
  not_json,
  the_description,
  not_an_object,
  key_missing,
  not_a_whole_number,
  number_out_of_range,
  not_text,
  not_a_list,
  page_without_rows,
  not_two_columns,
  page_count_differs,
  unknown_page_kind,
  not_an_outline,
  unknown_version,
  font_missing,
  fontconfig_offers,
  freetype_cannot_start,
  font_unreadable,
  font_unsuitable,
  cairo_font,
};

enum class form : unsigned char { named, bare, piece };

struct message_text {
  message id;
  face::form form;
  std::string_view text;
};

inline constexpr message_text message_texts[] = {
    {message::try_help, form::bare, "Try '{} --help' for more information."},
    {message::invalid_argument, form::named, "invalid argument '{}' for '--{}'"},
    {message::valid_arguments, form::bare, "Valid arguments are:"},
    {message::valid_argument, form::bare, "  - {}"},
    {message::write_error, form::named, "write error: {}"},

    {message::too_many_names, form::named,
     "too many file names (at most three: DOCUMENT LIST ERRORLOG)"},
    {message::name_too_long, form::named, "{}: file name longer than {} characters"},
    {message::quiet_needs_document, form::named, "--quiet needs a document name"},
    {message::list_to_stdout_needs_document, form::named,
     "a list on standard output needs a document name"},
    {message::standard_input_terminal, form::named,
     "standard input is a terminal; give a file or a pipe"},
    {message::outline_needs_name, form::named, "--outline needs a file name ('{}' is none)"},

    {message::output_over_document, form::named,
     "{}: refusing to write the {} over a document (.DOC); use --force if you mean it"},
    {message::the_list_file, form::piece, "list file"},
    {message::the_error_log, form::piece, "error log"},
    {message::the_outline_file, form::piece, "outline file"},

    {message::is_a_directory, form::piece, "{}: is a directory"},
    {message::is_the_same_file, form::piece, "{}: is the same file as {}"},
    {message::cannot_open, form::piece, "{}: cannot open: {}"},
    {message::read_failed, form::piece, "{}: read failed: {}"},
    {message::write_failed, form::piece, "{}: write failed: {}"},
    {message::close_failed, form::piece, "{}: close failed: {}"},
    {message::file_status, form::piece, "file status {} {}"},
    {message::cannot_open_for_copy, form::piece, "{}: cannot open at the start of copy {}: {}"},
    {message::input_ended, form::piece, "end of input while asking for the {}"},
    {message::asked_document, form::piece, "document name"},
    {message::asked_list, form::piece, "list file name"},
    {message::asked_error_log, form::piece, "error log name"},
    {message::is_a_terminal, form::piece, "{}: is a terminal; give a file or a pipe"},
    {message::cannot_copy, form::piece, "{}: cannot copy to a temporary file in {}: {}"},
    {message::stdin_name, form::piece, "<stdin>"},
    {message::stdout_name, form::piece, "<stdout>"},
    {message::stderr_name, form::piece, "<stderr>"},

    {message::dos_no_directory, form::named, "{}: no directory {} in {} in any case"},
    {message::dos_no_file, form::named, "{}: no file {} in {} in any case"},
    {message::dos_more_than_one, form::named, "{}: more than one name for {} in {}: {}"},
    {message::dos_not_a_directory, form::named, "{}: {} in {} is not a directory"},
    {message::dos_above_root, form::named, "{}: \"..\" above the drive's root {}"},
    {message::dos_drive_needs_names, form::named, "--dos-drive needs --dos-names"},
    {message::dos_drive_form, form::bare,
     "The argument is L=DIR: a drive letter A-Z, \"=\" and a directory."},

    {message::no_utf8_converter, form::named,
     "cannot read UTF-8: iconv_open from UTF-8 failed: {}"},
    {message::replaced_character, form::bare,
     "{}:{}: warning: character not in code page 437 replaced by '?'"},
    {message::more_replaced_lines, form::named, "{}: {} more lines with replaced characters"},
    {message::looks_like_utf8, form::named, "{} looks like UTF-8; use --encoding=utf-8"},

    {message::log_entry, form::bare, "{}:{}: error {}: {}{}"},
    {message::log_entry_columns, form::piece, " [{}]"},
    {message::log_entry_document, form::bare, "{}: error {}: {}"},

    {message::errors_logged, form::named, "{} in {}; see the error log {}"},
    {message::errors_logged_fewer, form::named, "{} in {} ({} in the error log {})"},
    {message::one_error, form::piece, "1 error"},
    {message::some_errors, form::piece, "{} errors"},

    {message::missing_list, form::named, "missing list file"},
    {message::extra_operand, form::named, "extra operand '{}'"},
    {message::empty_output_name, form::named, "empty output name"},
    {message::argument_not_utf8, form::named, "the argument of '--{}' is not valid UTF-8"},

    {message::standard_input, form::piece, "(standard input)"},
    {message::standard_output, form::piece, "(standard output)"},
    {message::file_reason, form::named, "{}: {}"},
    {message::empty_list, form::named, "{}: empty list file"},
    {message::output_is_list, form::named, "{}: is the list file itself; name another with -o"},
    {message::list_not_utf8, form::named, "{}: not valid UTF-8 ({}); try --encoding=cp437"},
    {message::list_position, form::piece, "page {}, row {}"},
    {message::list_row_too_wide, form::named,
     "{}: not a list file ({} has {} columns; a list row has at most {})"},
    {message::list_page_too_tall, form::named,
     "{}: not a list file (page {} has more than {} rows)"},
    {message::list_no_form_feed, form::named,
     "{}: not a list file (it does not start with a form feed); format it with satzpro first"},
    {message::bad_source_date_epoch, form::piece,
     "SOURCE_DATE_EPOCH '{}' is not a count of seconds since 1970-01-01 00:00:00 UTC"},
    {message::description_other_list, form::named,
     "{} does not describe {} (it was made for another run)"},

    {message::not_json_at_byte, form::piece, "not valid JSON (at byte {})"},
    {message::not_json, form::piece, "not valid JSON ({})"},
    {message::the_description, form::piece, "the description"},
    {message::not_an_object, form::piece, "{} is not an object"},
    {message::key_missing, form::piece, "the key {} is missing"},
    {message::not_a_whole_number, form::piece, "{} is not a whole number"},
    {message::number_out_of_range, form::piece, "{} is {}, not from {} to {}"},
    {message::not_text, form::piece, "{} is not text"},
    {message::not_a_list, form::piece, "{} is not a list"},
    {message::page_without_rows, form::piece, "{} is {}, a page without rows"},
    {message::not_two_columns, form::piece, "{} is not two columns"},
    {message::page_count_differs, form::piece, "pages lists {} pages, the list has {}"},
    {message::unknown_page_kind, form::piece,
     "{} is \"{}\", not \"text\", \"index\" or \"contents\""},
    {message::not_an_outline, form::piece, "format is not \"satzpro outline\""},
    {message::unknown_version, form::piece,
     "version {} is not known (this satzpro-pdf reads version 1)"},
    {message::font_missing, form::named, "the font {} was not found{}; install the package {}"},
    {message::fontconfig_offers, form::piece, " (fontconfig offers {})"},
    {message::freetype_cannot_start, form::piece, "FreeType cannot start"},
    {message::font_unreadable, form::piece, "{}: FreeType cannot read the font"},
    {message::font_unsuitable, form::piece,
     "{}: not a scalable monospaced font with Unicode character codes"},
    {message::cairo_font, form::piece, "cairo cannot use the font"},
};

// Row n of the table is message n.
constexpr bool rows_in_order() {
  int n = 0;
  for (const message_text& row : message_texts)
    if (static_cast<int>(row.id) != n++) return false;
  return n == static_cast<int>(message::cairo_font) + 1;
}
static_assert(rows_in_order());

// The text of `m`, each "{}" filled with the next of `args` (an argument
// is not searched for "{}" itself; a missing one leaves nothing).
std::string text(message m, std::initializer_list<std::string_view> args = {});

// `text` begun with the program's name and ": ".
std::string named_line(std::string_view program, std::string_view text);

// The line of `m` as `program` writes it: named or bare as its row says.
std::string line(std::string_view program, message m,
                 std::initializer_list<std::string_view> args = {});

// Writes `line` and a line end to standard error (the lines of the command
// line and of satzpro-pdf; a run of satzpro writes through its platform).
void write_line(std::string_view line);

// Writes the line of `m` to standard error.
void say(std::string_view program, message m, std::initializer_list<std::string_view> args = {});

}  // namespace satzpro::face
