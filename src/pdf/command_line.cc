/*
 * Turns the arguments into a pdf_command by running getopt_long over a rebuilt argument vector.
 * Options write straight into the request as they are met, while operands are collected in order
 * and counted after the loop. Help and version return at once, so arguments behind them are not
 * looked at. Each error path goes through one helper that sets the action and prints the hint, and
 * an output name that was not given is derived from the list name at the end.
 */
#include "pdf/command_line.h"

#include <getopt.h>
#include <strings.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace satzpro::pdf {

namespace {

constexpr const char* program = "satzpro-pdf";

// Starts above the range of a character, so this code cannot collide with a short option letter or
// with code 1 for operands.
enum long_only : int { opt_paper = 256 };

const option long_options[] = {
    {"output", required_argument, nullptr, 'o'},
    {"paper", required_argument, nullptr, opt_paper},
    {"landscape", no_argument, nullptr, 'L'},
    {"encoding", required_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// A leading "-": the operands come back in order as code 1.
constexpr const char* short_options = "-o:Le:hV";

// Returns false in every case, so a parser can report and fail in one return statement. The text
// in valid must bring its own line breaks.
bool invalid_argument(const char* text, const char* option_name, const char* valid) {
  std::fprintf(stderr, "%s: invalid argument '%s' for '--%s'\nValid arguments are:\n%s", program,
               text, option_name, valid);
  return false;
}

// Upper and lower case are equal here, so "A4" and "a4" give the same size. On a wrong name out
// keeps its former value.
bool parse_paper(const char* text, std::optional<paper_size>& out) {
  if (strcasecmp(text, "a4") == 0) {
    out = paper_size::a4;
  } else if (strcasecmp(text, "letter") == 0) {
    out = paper_size::letter;
  } else {
    return invalid_argument(text, "paper", "  - 'a4'\n  - 'letter'\n");
  }
  return true;
}

bool parse_encoding(const char* text, std::optional<list_encoding>& out) {
  if (strcasecmp(text, "cp437") == 0) {
    out = list_encoding::cp437;
  } else if (strcasecmp(text, "utf-8") == 0 || strcasecmp(text, "utf8") == 0) {
    out = list_encoding::utf8;
  } else if (strcasecmp(text, "auto") == 0) {
    // An empty optional means the encoding is found from the list, so a later "auto" also cancels
    // an earlier "cp437".
    out.reset();
  } else {
    return invalid_argument(text, "encoding", "  - 'auto'\n  - 'cp437'\n  - 'utf-8', 'utf8'\n");
  }
  return true;
}

}  // namespace

pdf_command parse_command_line(int argc, char** argv) {
  pdf_command result;
  // getopt names the program by argv[0] in its messages.
  std::vector<char*> args;
  // getopt_long wants pointers to modifiable characters, so the name is copied into a string,
  // which must live as long as args points into it.
  std::string name = program;
  args.push_back(name.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  // Leaves out the closing null pointer, as argc does.
  const int count = static_cast<int>(args.size()) - 1;

  std::vector<std::string> operands;
  // An empty output name alone cannot tell "-o ''" from no -o at all: the first is an error, the
  // second asks for the default name.
  bool output_given = false;
  // message: what is wrong, or empty when it has been written.
  auto usage_error = [&result](std::string_view message) {
    // An empty message means that getopt or a value parser has already written the reason, so just
    // the hint follows.
    if (!message.empty())
      std::fprintf(stderr, "%s: %.*s\n", program, static_cast<int>(message.size()), message.data());
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    result.action = command_action::usage_error;
    return result;
  };

  // In glibc, 0 rather than 1 restarts the scan completely and reads the leading "-" of
  // short_options again. Without it a second call in the same process would go on from the state
  // of the first.
  optind = 0;
  opterr = 1;
  for (;;) {
    const int code = getopt_long(count, args.data(), short_options, long_options, nullptr);
    if (code == -1) break;
    switch (code) {
      case 1:
        operands.emplace_back(optarg);
        break;
      case 'o':
        // A repeated -o overwrites the earlier name, so the last one counts.
        result.request.output = optarg;
        output_given = true;
        break;
      case opt_paper:
        if (!parse_paper(optarg, result.request.paper)) return usage_error({});
        break;
      case 'L':
        result.request.landscape = true;
        break;
      case 'e':
        if (!parse_encoding(optarg, result.request.encoding)) return usage_error({});
        break;
      case 'h':
        result.action = command_action::help;
        return result;
      case 'V':
        result.action = command_action::version;
        return result;
      default:  // getopt has written its message
        return usage_error({});
    }
  }
  // getopt stops at "--" and does not hand out what follows it; optind then points there. For "--
  // -L" the loop collects nothing and "-L" is added here as an operand.
  for (int i = optind; i < count; ++i) operands.emplace_back(args[static_cast<std::size_t>(i)]);
  if (operands.empty()) return usage_error("missing list file");
  // The joined string is a temporary, but it lives until the call has returned, long enough for
  // the string_view parameter.
  if (operands.size() > 1) return usage_error("extra operand '" + operands[1] + "'");
  if (output_given && result.request.output.empty()) return usage_error("empty output name");
  result.request.list = operands.front();
  if (!output_given) result.request.output = default_output(result.request.list);
  return result;
}

// A dot counts as the start of an extension only behind the first character of the last path
// component. In "docs.d/REPORT" the dot is at 4 and the component starts at 7, so ".pdf" is added;
// in "dir/.LST" both are at 4, with the same result. In "a.b.LST" the dot at 3 is the last one,
// which gives "a.b.pdf".
std::string default_output(const std::string& list) {
  if (list == "-") return "-";
  const std::size_t slash = list.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = list.rfind('.');
  if (dot != std::string::npos && dot > base) return list.substr(0, dot) + ".pdf";
  return list + ".pdf";
}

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
    "  -L, --landscape      turn the paper\n"
    "  -e, --encoding=ENC   read LIST as cp437 or utf-8; auto (the default)\n"
    "                       takes UTF-8 when LIST is valid UTF-8 with characters\n"
    "                       beyond ASCII, all of them in code page 437\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "LIST '-' is standard input (then the PDF goes to standard output). One\n"
    "font size serves the whole document: the largest, up to 12 pt, at which\n"
    "the widest row and the tallest page fit inside margins of 36 pt.\n"
    "\n"
    "Exit status: 0 when the PDF was written, 1 otherwise.\n"
    "Print the PDF with:  lp FILE.pdf\n"
    "See satzpro-pdf(1).\n";

const std::string& version_text() {
  // Built on the first call and kept, so the returned reference stays valid. SATZPRO_VERSION must
  // be a string literal, because it is joined with its neighbours at compile time.
  static const std::string text = std::string(program) +
                                  " " SATZPRO_VERSION
                                  "\n"
                                  "Copyright (C) 2026 the SATZPRO developers\n"
                                  "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                  "This is free software: you are free to change and "
                                  "redistribute it.\n"
                                  "There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

}  // namespace satzpro::pdf
