/*
 * Turns the arguments of satzpro-pdf into an action and the request that goes with it. The option
 * reader matches argv against the two option tables and passes each option's code and argument to
 * a callback, which stores simple values itself and leaves paper, encoding and texts to small
 * parsers that return false for a value they refuse. Operands are collected meanwhile and judged
 * afterwards, if the action is still to run. The list name then also supplies the output name when
 * none was given.
 */
#include "pdf/command_line.h"

#include <string_view>
#include <vector>

#include "face/command_face.h"
#include "face/messages.h"
#include "platform/utf8_character.h"

namespace satzpro::pdf {

namespace {

constexpr std::string_view program = face::satzpro_pdf;

// Options without a short letter get codes from 256 up, beyond the range of a char, so they cannot
// collide with the letters of short_options.
enum long_only : int { opt_paper = 256, opt_title, opt_author, opt_subject, opt_outline };

// An entry with a short letter returns that letter, so one case in the callback serves both
// spellings. The null entry marks the end of the table and must stay last.
const option long_options[] = {
    {"output", required_argument, nullptr, 'o'},
    {"paper", required_argument, nullptr, opt_paper},
    {"landscape", no_argument, nullptr, 'L'},
    {"encoding", required_argument, nullptr, 'e'},
    {"title", required_argument, nullptr, opt_title},
    {"author", required_argument, nullptr, opt_author},
    {"subject", required_argument, nullptr, opt_subject},
    {"outline", required_argument, nullptr, opt_outline},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// A leading "-": the operands come back in order as code 1.
constexpr const char* short_options = "-o:Le:hV";

// The table carries the enum values as int, which is what makes the cast back to paper_size valid.
// out is left alone when the name is refused.
bool parse_paper(const char* text, std::optional<paper_size>& out) {
  static constexpr face::argument_choice papers[] = {
      {"a4", {}, static_cast<int>(paper_size::a4)},
      {"letter", {}, static_cast<int>(paper_size::letter)},
  };
  int value = 0;
  if (!face::choose_argument(program, text, "paper", papers, value)) return false;
  out = static_cast<paper_size>(value);
  return true;
}

bool parse_encoding(const char* text, std::optional<list_encoding>& out) {
  face::encoding_choice choice = face::encoding_choice::automatic;
  if (!face::encoding_argument(program, text, "encoding", true, choice)) return false;
  // An empty optional means that the encoding is found from the list, so "auto" clears whatever an
  // earlier option stored.
  if (choice == face::encoding_choice::automatic)
    out.reset();
  else
    out = choice == face::encoding_choice::utf8 ? list_encoding::utf8 : list_encoding::cp437;
  return true;
}

// The PDF's metadata is UTF-8.
bool parse_text(const char* text, const char* option_name, std::string& out) {
  std::string_view rest = text;
  char32_t code_point = 0;
  // The text is checked one character at a time, each step dropping the bytes of the character
  // just read; a length of 0 means that no valid character starts here. out is assigned after the
  // whole text has passed, and an empty text passes at once.
  while (!rest.empty()) {
    const std::size_t length = platform::utf8_character(rest, code_point);
    if (length == 0) {
      face::say(program, face::message::argument_not_utf8, {option_name});
      return false;
    }
    rest.remove_prefix(length);
  }
  out = text;
  return true;
}

}  // namespace

pdf_command parse_command_line(int argc, char** argv) {
  pdf_command result;
  pdf_request& r = result.request;
  std::vector<std::string> operands;
  // An empty r.output could mean either no -o or -o with an empty name; this flag tells the two
  // apart, since the first gets a default and the second is an error.
  bool output_given = false;
  face::option_reader reader(program, argc, argv, short_options, long_options);
  result.action = reader.read(operands, [&](int code, const char* argument) {
    switch (code) {
      case 'o':
        r.output = argument;
        output_given = true;
        return true;
      case opt_paper:
        return parse_paper(argument, r.paper);
      case 'L':
        r.landscape = true;
        return true;
      case 'e':
        return parse_encoding(argument, r.encoding);
      case opt_title:
        // emplace makes the title present before its text is checked, so an empty --title= yields
        // a present, empty title rather than none, which would ask for the default.
        return parse_text(argument, "title", r.title.emplace());
      case opt_author:
        return parse_text(argument, "author", r.author);
      case opt_subject:
        return parse_text(argument, "subject", r.subject);
      case opt_outline:
        return face::outline_argument(program, argument, r.outline);
      default:
        return false;
    }
  });
  // Help, version and option errors leave here, before the operands are looked at; otherwise
  // "--help" alone would be answered with a missing list.
  if (result.action != command_action::run) return result;
  using face::message;
  // The checks form one chain, so at most one error is reported here, and operands[1] and
  // operands.front() are reached only when they exist.
  if (operands.empty()) {
    result.action = face::usage_error(program, message::missing_list);
  } else if (operands.size() > 1) {
    result.action = face::usage_error(program, message::extra_operand, {operands[1]});
  } else if (output_given && r.output.empty()) {
    result.action = face::usage_error(program, message::empty_output_name);
  } else {
    r.list = operands.front();
    if (!output_given) r.output = default_output(r.list);
  }
  return result;
}

// Both searches run from the end, and the dot counts only after the first character of the last
// component. In "docs.d/REPORT" the dot is at 4 and base is 7, so ".pdf" is added; in "dir/.LST"
// both are 4, so the leading dot is no extension either; in "a.b.LST" the dot at 3 lies beyond
// base 0, giving "a.b.pdf".
std::string default_output(const std::string& list) {
  if (list == "-") return "-";
  const std::size_t slash = list.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = list.rfind('.');
  if (dot != std::string::npos && dot > base) return list.substr(0, dot) + ".pdf";
  return list + ".pdf";
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file. The option names and defaults told here are
// kept by hand, so a change to long_options or to the callback needs one here too.
const char* const help_text =
    "Usage: satzpro-pdf [OPTION]... LIST\n"
    "Turn the list file LIST (code page 437, or UTF-8 as written with\n"
    "'satzpro --list-encoding=utf-8') into a PDF with one page for every\n"
    "form feed, the rows in DejaVu Sans Mono with a searchable text layer.\n"
    "\n"
    "  -o, --output=FILE    write the PDF to FILE ('-': standard output);\n"
    "                       default: LIST with its extension replaced by .pdf\n"
    "      --paper=PAPER    a4 or letter (default: the locale's paper if it is\n"
    "                       Letter, otherwise A4)\n"
    "  -L, --landscape      turn the paper (for wide rows; it makes the type\n"
    "                       of tall pages smaller)\n"
    "  -e, --encoding=ENC   read LIST as cp437 or utf-8; auto (the default)\n"
    "                       takes UTF-8 when LIST is valid UTF-8 with characters\n"
    "                       beyond ASCII, all of them in code page 437 or its\n"
    "                       glyphs of control bytes (the section sign)\n"
    "      --outline=FILE   FILE is the description that 'satzpro --outline=FILE'\n"
    "                       wrote with LIST: bookmarks of the headings, the\n"
    "                       contents and the index, page labels as SATZPRO\n"
    "                       counted the pages, links on the contents rows and\n"
    "                       index page numbers\n"
    "      --title=TEXT     the PDF's title (default: the first heading of the\n"
    "                       outline, or the list file's name)\n"
    "      --author=TEXT    the PDF's author\n"
    "      --subject=TEXT   the PDF's subject\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "LIST '-' is standard input (then the PDF goes to standard output). One\n"
    "font size serves the whole document: the largest, up to 12 pt, at which\n"
    "the widest row and the tallest page fit inside margins of 36 pt.\n"
    "The PDF's date is SOURCE_DATE_EPOCH when set, otherwise the time of\n"
    "LIST, so the same list gives the same PDF.\n"
    "\n"
    "Exit status: 0 when the PDF was written, 1 otherwise.\n"
    "Print the PDF with:  lp FILE.pdf\n"
    "See satzpro-pdf(1).\n";

}  // namespace satzpro::pdf
