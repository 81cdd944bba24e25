// satzpro-pdf: a list file in, a PDF out, one PDF page for every page of the
// list.
#include <sys/stat.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include "face/command_face.h"
#include "face/messages.h"
#include "pdf/command_line.h"
#include "pdf/creation_date.h"
#include "pdf/font_lookup.h"
#include "pdf/list_font.h"
#include "pdf/list_input.h"
#include "pdf/list_shape.h"
#include "pdf/outline_reader.h"
#include "pdf/page_geometry.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_pages.h"
#include "platform/utf8_character.h"

namespace {

using namespace satzpro::pdf;
namespace face = satzpro::face;
using face::message;

constexpr std::string_view program = face::satzpro_pdf;

int fail(message m, std::initializer_list<std::string_view> args) {
  face::say(program, m, args);
  return 1;
}

// A cause found by a part of the conversion.
int fail(std::string_view cause) {
  face::write_line(face::named_line(program, cause));
  return 1;
}

std::string input_name(const std::string& name) {
  return name == "-" ? face::text(message::standard_input) : name;
}

std::string output_name(const std::string& name) {
  return name == "-" ? face::text(message::standard_output) : name;
}

// A length of 0 marks bytes that are not a character; any other length shortens the text, so the
// loop ends. Empty text is valid.
bool valid_utf8(std::string_view text) {
  char32_t code_point = 0;
  while (!text.empty()) {
    const std::size_t length = satzpro::platform::utf8_character(text, code_point);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// A page that is too tall is reported by its number alone, since no single row is at fault. The
// none case returns 0, the status of success, so convert calls this only after it has seen a
// fault.
int fail_check(const std::string& list_name, const list_check& check) {
  const std::string page = std::to_string(check.page);
  const std::string where = face::text(message::list_position, {page, std::to_string(check.row)});
  switch (check.fault) {
    case list_fault::invalid_utf8:
      return fail(message::list_not_utf8, {list_name, where});
    case list_fault::row_too_wide:
      return fail(message::list_row_too_wide,
                  {list_name, where, std::to_string(check.count), std::to_string(widest_list_row)});
    case list_fault::page_too_tall:
      return fail(message::list_page_too_tall,
                  {list_name, page, std::to_string(tallest_list_page)});
    case list_fault::none:
      break;
  }
  return 0;
}

// True when both names are one file.
bool same_file(const std::string& a, const std::string& b) {
  // stat follows symbolic links, so a link to the list counts as the list. An output that does not
  // exist yet fails stat and is no match.
  struct stat sa = {};
  struct stat sb = {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The list, its description and the font are checked before the output is opened, so a refusal up
// to there leaves the output alone. The view list points into text, which must therefore live
// until write_pdf returns.
int convert(const pdf_request& request) {
  const std::string list_name = input_name(request.list);
  list_text text;
  std::string error;
  if (!read_list(request.list, text, error)) return fail(message::file_reason, {list_name, error});
  // Must come before front(), which needs at least one byte.
  if (text.empty()) return fail(message::empty_list, {list_name});
  const std::string_view list = text.view();
  if (list.front() != '\f') return fail(message::list_no_form_feed, {list_name});

  if (request.list != "-" && request.output != "-" && same_file(request.list, request.output))
    return fail(message::output_is_list, {request.output});

  const list_encoding encoding = request.encoding ? *request.encoding : detect_encoding(list);
  list_shape shape;
  // Comes before all use of the shape and the rows: fit_grid and the font need the shape, and
  // list_rows then decodes only rows that passed this check.
  const list_check check = measure_list(list, encoding, shape);
  if (check.fault != list_fault::none) return fail_check(list_name, check);

  list_description description;
  if (!request.outline.empty()) {
    list_text json;
    if (!read_list(request.outline, json, error))
      return fail(message::file_reason, {request.outline, error});
    // The strings are copied into description, so the text in json may go at the end of this
    // block.
    switch (read_description(json.view(), list_rows(list, encoding), description, error)) {
      case description_fault::other_list:
        return fail(message::description_other_list, {request.outline, list_name});
      case description_fault::malformed:
        return fail(message::file_reason, {request.outline, error});
      case description_fault::none:
        break;
    }
  }

  font_file file;
  std::string offered;
  if (!find_font(file, offered))
    return fail(
        message::font_missing,
        {font_family,
         offered.empty() ? std::string() : face::text(message::fontconfig_offers, {offered}),
         font_package});
  list_font font;
  if (!font.open(file, error)) return fail(error);

  const sheet paper = sheet_of(request.paper.value_or(locale_paper()), request.landscape);
  // One grid serves all pages, because it is fitted to the tallest page and the widest row.
  const grid_layout grid =
      fit_grid(paper, shape.rows, shape.columns, font.measure(shape.other_characters));

  pdf_metadata metadata;
  const std::optional<std::time_t> created =
      creation_time(std::getenv("SOURCE_DATE_EPOCH"), text.modified, std::time(nullptr), error);
  if (!created) return fail(error);
  metadata.created = iso8601_utc(*created);
  // The title given in the request wins, even an empty one; then the first heading of the last
  // copy; then the file name without its directories, if it is UTF-8. A list from standard input
  // without headings gets no title here.
  if (request.title) {
    metadata.title = *request.title;
  } else if (!description.copies.empty() && !description.copies.back().headings.empty()) {
    metadata.title = description.copies.back().headings.front().title;
  } else if (request.list != "-" && valid_utf8(request.list)) {
    metadata.title = base_name(request.list);
  }
  metadata.author = request.author;
  metadata.subject = request.subject;
  metadata.creator = "satzpro-pdf " SATZPRO_VERSION;

  pdf_output output;
  if (!output.open(request.output, error))
    return fail(message::file_reason, {request.output, error});
  if (!write_pdf(list, encoding, paper, grid, font, metadata,
                 request.outline.empty() ? nullptr : &description, pdf_output::write, &output,
                 error)) {
    // When output holds the system's reason for a failed write, that is reported; otherwise error
    // tells what went wrong.
    const std::string system_reason = output.write_failure();
    return fail(message::file_reason,
                {output_name(request.output), system_reason.empty() ? error : system_reason});
  }
  // Reached only after write_pdf has succeeded; every earlier failure returns without a commit.
  if (!output.commit(error))
    return fail(message::file_reason, {output_name(request.output), error});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Must run before locale_paper and the messages: nl_langinfo answers for the locale set here,
  // and without this call the program stays in the C locale.
  std::setlocale(LC_ALL, "");
  // A file size limit fails the write with EFBIG, which is reported and
  // removes the temporary file, instead of ending the program by its signal.
  std::signal(SIGXFSZ, SIG_IGN);
  const pdf_command command = parse_command_line(argc, argv);
  // When a code comes back the program ends with it and the request is not used.
  if (const auto code = face::exit_without_run(program, command.action, help_text)) return *code;
  return convert(command.request);
}
