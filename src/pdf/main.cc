// satzpro-pdf: a list file in, a PDF out, one PDF page for every page of the
// list.
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "pdf/command_line.h"
#include "pdf/font_lookup.h"
#include "pdf/list_font.h"
#include "pdf/list_input.h"
#include "pdf/list_shape.h"
#include "pdf/page_geometry.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_pages.h"

namespace {

using namespace satzpro::pdf;

int fail(const std::string& message) {
  std::fprintf(stderr, "satzpro-pdf: %s\n", message.c_str());
  return 1;
}

std::string input_name(const std::string& name) {
  return name == "-" ? "(standard input)" : name;
}

std::string output_name(const std::string& name) {
  return name == "-" ? "(standard output)" : name;
}

// next_utf8 moves pos past each character it accepts, so the loop has no step of its own; an empty
// text is valid.
bool valid_utf8(const std::string& text) {
  char32_t code_point = 0;
  for (std::size_t pos = 0; pos < text.size();)
    if (!next_utf8(text, pos, code_point)) return false;
  return true;
}

// Gives the text that follows the list's name in a message. For page_too_tall it names the limit
// and leaves out the row and the count; for none it is empty.
std::string describe(const list_check& check) {
  const std::string where =
      "page " + std::to_string(check.page) + ", row " + std::to_string(check.row);
  switch (check.fault) {
    case list_fault::invalid_utf8:
      return "not valid UTF-8 (" + where + "); try --encoding=cp437";
    case list_fault::row_too_wide:
      return "not a list file (" + where + " has " + std::to_string(check.count) +
             " columns; a list row has at most " + std::to_string(widest_list_row) + ")";
    case list_fault::page_too_tall:
      return "not a list file (page " + std::to_string(check.page) + " has more than " +
             std::to_string(tallest_list_page) + " rows)";
    case list_fault::none:
      break;
  }
  return {};
}

// True when both names are one file.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa = {};
  struct stat sb = {};
  // Device and inode together identify a file, so links and different spellings of a path are seen
  // through. An output that does not exist yet fails stat and counts as another file.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string base_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The checks that can reject the list or the font run before output.open, so those failures leave
// an existing output file as it was. Returns the exit status.
int convert(const pdf_request& request) {
  const std::string list_name = input_name(request.list);
  std::string list, error;
  if (!read_list(request.list, list, error)) return fail(list_name + ": " + error);
  if (list.empty()) return fail(list_name + ": empty list file");

  // Committing renames the new PDF over the output name, which would replace the list.
  if (request.list != "-" && request.output != "-" && same_file(request.list, request.output))
    return fail(request.output + ": is the list file itself; name another with -o");

  const list_encoding encoding = request.encoding ? *request.encoding : detect_encoding(list);
  list_shape shape;
  // The page painter ignores decoding errors, so a list goes on to write_pdf only after this check
  // found that its rows decode.
  const list_check check = measure_list(list, encoding, shape);
  if (check.fault != list_fault::none) return fail(list_name + ": " + describe(check));

  font_file file;
  std::string offered;
  if (!find_font(file, offered))
    return fail(std::string("the font ") + font_family + " was not found" +
                (offered.empty() ? "" : " (fontconfig offers " + offered + ")") +
                "; install the package " + font_package);
  list_font font;
  if (!font.open(file, error)) return fail(error);

  const sheet paper = sheet_of(request.paper.value_or(locale_paper()), request.landscape);
  const grid_layout grid =
      fit_grid(paper, shape.rows, shape.columns, font.measure(shape.other_characters));

  pdf_output output;
  if (!output.open(request.output, error)) return fail(request.output + ": " + error);
  pdf_metadata metadata;
  // A file name may be any bytes, while metadata set through cairo must be UTF-8; without a usable
  // name the title stays empty and is left out.
  if (request.list != "-" && valid_utf8(request.list)) metadata.title = base_name(request.list);
  metadata.creator = "satzpro-pdf " SATZPRO_VERSION;
  if (!write_pdf(list, encoding, paper, grid, font, metadata, pdf_output::write, &output, error)) {
    // cairo reports a failed sink just as a write error; the errno kept by the output says why.
    // Returning without commit lets the destructor remove the temporary file.
    const std::string system_reason = output.write_failure();
    return fail(output_name(request.output) + ": " +
                (system_reason.empty() ? error : system_reason));
  }
  if (!output.commit(error)) return fail(output_name(request.output) + ": " + error);
  return 0;
}

// Writes text to standard output; when not all of it was written, the
// system's reason goes to standard error.
bool print_text(const char* text) {
  const std::size_t size = std::strlen(text);
  // A short text stays in the stdio buffer, so a full disk may show first at the flush.
  if (std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0) return true;
  std::fprintf(stderr, "satzpro-pdf: write error: %s\n", std::strerror(errno));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The program starts in the C locale; locale_paper reads LC_PAPER and needs the user's settings
  // in force first.
  std::setlocale(LC_ALL, "");
  const pdf_command command = parse_command_line(argc, argv);
  switch (command.action) {
    case command_action::help:
      return print_text(help_text) ? 0 : 1;
    case command_action::version:
      return print_text(version_text().c_str()) ? 0 : 1;
    case command_action::usage_error:
      return 1;
    case command_action::convert:
      break;
  }
  return convert(command.request);
}
