/*
 * Turns the program's arguments into a command_line that says what to do, with which options and
 * on which files. An option reader walks the arguments and hands the options to a callback that
 * fills run_options, while the other arguments collect as operands. Only when the action is still
 * "run" are the operands read as file names and the combinations of options and names checked.
 * Problems are reported on standard error as they are found, and the caller sees them as the
 * action usage_error. Reading the names may depend on which files exist, so the same arguments can
 * give different names in another directory.
 */
#include "cli/options.h"

#include <string_view>

#include "dialog/command_names.h"
#include "face/command_face.h"
#include "face/messages.h"
#include "output/file_names.h"
#include "platform/dos_names.h"
#include "platform/posix_platform.h"

namespace satzpro::cli {

namespace {

constexpr std::string_view program = face::satzpro;

// Codes of the long options without a short form.
enum long_only : int {
  // Counting starts at 256, above the code of any one-byte option letter, so these values cannot
  // collide with 'q' or 'e' in the switch of parse_command_line.
  opt_diagnostics = 256,
  opt_strict,
  opt_force,
  opt_list_encoding,
  opt_dos_names,
  opt_dos_drive,
  opt_outline,
};

// An option with a short form carries its letter as code, so both spellings reach the same case.
// The row of nulls marks the end of the table for getopt_long and must stay last. A new row needs
// a case in the switch and a line in help_text, as neither is derived from this table.
const option long_options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"quiet", no_argument, nullptr, 'q'},
    {"encoding", required_argument, nullptr, 'e'},
    {"list-encoding", required_argument, nullptr, opt_list_encoding},
    {"diagnostics", no_argument, nullptr, opt_diagnostics},
    {"strict", no_argument, nullptr, opt_strict},
    {"force", no_argument, nullptr, opt_force},
    {"dos-names", no_argument, nullptr, opt_dos_names},
    {"dos-drive", required_argument, nullptr, opt_dos_drive},
    {"outline", required_argument, nullptr, opt_outline},
    {nullptr, 0, nullptr, 0},
};

// A leading "-": every argument that is not an option comes back in order
// as the argument of code 1, also when POSIXLY_CORRECT is set.
constexpr const char* short_options = "-hVqe:";

// Writes out only after the text was accepted; a refused one leaves the earlier value. With
// several encodings on the command line the last one therefore stands.
bool encoding_argument(const char* text, const char* option_name, text_encoding& out) {
  face::encoding_choice choice = face::encoding_choice::cp437;
  if (!face::encoding_argument(program, text, option_name, false, choice)) return false;
  out = choice == face::encoding_choice::utf8 ? text_encoding::utf8 : text_encoding::cp437;
  return true;
}

// "--dos-drive=L=DIR": the root of drive L (either case) is DIR; the last
// one for a letter counts.
bool dos_drive_argument(const char* text, run_options& o) {
  // The length is tested first, so a short text is not read past its end. At least three bytes
  // also means that the directory cannot be empty: "C=" is refused, "C=x" is taken. A missing "="
  // and a wrong letter both end as '\0' and share one pair of messages.
  const std::string_view argument = text;
  const char letter =
      argument.size() >= 3 && argument[1] == '=' ? platform::drive_letter(argument[0]) : '\0';
  if (letter == '\0') {
    face::say(program, face::message::invalid_argument, {argument, "dos-drive"});
    face::say(program, face::message::dos_drive_form);
    return false;
  }
  // The index needs a capital letter: "c=alt/c" gives 'C', so place 2 gets "alt/c".
  o.dos_drives[static_cast<std::size_t>(letter - 'A')] = argument.substr(2);
  return true;
}

// A name in a fourth place, or a name that does not fit its field, ends
// the run before anything is shown or opened. Every such name is reported
// with its bytes as given.
bool names_fit(const dialog::command_names& names) {
  // Too many names end the check before the lengths are looked at, so a command line with both
  // problems gets just this message.
  if (names.too_many) {
    face::usage_error(program, face::message::too_many_names);
    return false;
  }
  for (const std::string& name : names.too_long)
    face::say(program, face::message::name_too_long,
              {output::shown_name(name), std::to_string(file_name::size())});
  return names.too_long.empty();
}

}  // namespace

// Works in three steps: options, names, then the rules that tie them together. The last step needs
// the complete result of the first two, which is why a rule such as --dos-drive needing
// --dos-names is not tested inside the callback.
command_line parse_command_line(int argc, char** argv) {
  command_line result;
  run_options& o = result.options;
  face::option_reader reader(program, argc, argv, short_options, long_options);
  // Remembered apart from the drives themselves, so that --dos-names may stand before or after
  // --dos-drive.
  bool dos_drive_given = false;
  result.action = reader.read(result.operands, [&](int code, const char* argument) {
    switch (code) {
      case 'q':
        o.quiet = true;
        return true;
      case 'e':
        // The value alone cannot tell "-e cp437" from the default, which is cp437 too. The help
        // text promises a look at the byte order mark only as the default, so the flag keeps the
        // two apart.
        o.encoding_given = true;
        return encoding_argument(argument, "encoding", o.document_encoding);
      case opt_list_encoding:
        return encoding_argument(argument, "list-encoding", o.list_encoding);
      case opt_diagnostics:
        o.diagnostics = true;
        return true;
      case opt_strict:
        o.strict = true;
        return true;
      case opt_force:
        o.force = true;
        return true;
      case opt_dos_names:
        o.dos_names = true;
        return true;
      case opt_dos_drive:
        dos_drive_given = true;
        return dos_drive_argument(argument, o);
      case opt_outline:
        return face::outline_argument(program, argument, o.outline_name);
      default:
        // A code without a case is refused in the same way as a bad option argument.
        return false;
    }
  });
  // Help, version and a wrong option leave here with the operands read so far, but with no names
  // worked out.
  if (result.action != command_action::run) return result;
  // The result is built anew with just the action in it; options and operands read so far are
  // dropped.
  if (dos_drive_given && !o.dos_names)
    return {face::usage_error(program, face::message::dos_drive_needs_names), {}, {}, {}};
  // After "--" every argument is a name, taken as it stands.
  result.names = dialog::read_command_names(result.operands, reader.first_after_dashes(),
                                            platform::kind_of_file);
  using place = dialog::command_names::place;
  const bool document_from_stdin = result.names[place::document].standard_stream;
  // A list file named as standard output (/dev/stdout, the file it goes
  // to) is on standard output as "-" is: the screen would write over it.
  auto on_stdout = [](const dialog::place_name& p) {
    // "-" needs no lookup, and an empty place is not looked up at all. Otherwise the name is
    // compared with what descriptor 1, standard output, is open on.
    return p.standard_stream ||
           (p.named && platform::names_open_descriptor(output::system_name(p.name), 1));
  };
  // For the list, "-" means standard output, so on_stdout answers directly. For the error log "-"
  // means standard error, so that case has to be excluded before on_stdout is asked.
  const bool list_to_stdout = on_stdout(result.names[place::list]);
  const bool error_log_on_stdout =
      !result.names[place::error_log].standard_stream && on_stdout(result.names[place::error_log]);
  // Without a dialog the document name must be given.
  if (o.quiet && !result.names.names_document())
    result.action = face::usage_error(program, face::message::quiet_needs_document);
  else if (list_to_stdout && !result.names.names_document())
    result.action = face::usage_error(program, face::message::list_to_stdout_needs_document);
  else if (document_from_stdin && platform::standard_input_is_terminal())
    result.action = face::usage_error(program, face::message::standard_input_terminal);
  else if (!names_fit(result.names))
    result.action = command_action::usage_error;
  // A document from standard input, or a list or error log on standard
  // output, shows no screen and asks for nothing.
  if (document_from_stdin || list_to_stdout || error_log_on_stdout) o.quiet = true;
  // The implied quiet is set after the checks. Set earlier, "-" as the list without a document
  // would be answered with the message about --quiet, which the user did not give. A usage error
  // from these checks comes back with options and names still filled in.
  return result;
}

// Adjacent literals join into one string, which is why SATZPRO_EXAMPLES_DIR has to be a macro that
// expands to a string literal. The defaults and limits named here are plain text and must be kept
// in step with the code by hand.
const char* const help_text =
    "Usage: satzpro [OPTION]... [DOCUMENT [LIST [ERRORLOG]]]\n"
    "  or:  satzpro [OPTION]... - [LIST [ERRORLOG]]\n"
    "Format DOCUMENT (a text file whose command lines begin with \"..\") into\n"
    "the list file LIST and record every problem in the error log ERRORLOG.\n"
    "\n"
    "  -q, --quiet              no screen output and no dialog; names not given\n"
    "                           take their derived defaults (DOCUMENT required)\n"
    "      --diagnostics        also write the error-log entries of the first\n"
    "                           copy to standard error as FILE:LINE: error NNN:\n"
    "                           text [columns] (on with -q)\n"
    "      --strict             exit with status 2 when the run ended in order\n"
    "                           but the error log received entries\n"
    "  -e, --encoding=ENC       the document and its included files are in ENC:\n"
    "                           cp437 or utf-8 (default: utf-8 for a file that\n"
    "                           begins with a byte order mark, else cp437)\n"
    "      --list-encoding=ENC  write the list file and the error log in ENC:\n"
    "                           cp437 (default) or utf-8\n"
    "      --force              allow a list file, error log or outline file\n"
    "                           named *.DOC to replace an existing file\n"
    "      --dos-names          read included file names as DOS wrote them:\n"
    "                           C:\\TEXTE\\KAP1.DOC finds texte/kap1.doc\n"
    "      --dos-drive=L=DIR    the drive L: is the directory DIR (default: the\n"
    "                           current directory for every drive)\n"
    "      --outline=FILE       also write FILE, a JSON description of the\n"
    "                           pages, headings, contents and index printed\n"
    "                           (for satzpro-pdf --outline=FILE)\n"
    "  -h, --help               show this help and exit\n"
    "  -V, --version            show the version and exit\n"
    "      --                   end of the options: the rest are file names\n"
    "\n"
    "Each argument is one file name, blanks included (at most three names of\n"
    "at most 65 characters). An argument holding \",\" or \";\" is read as in\n"
    "the dialog: blanks and commas separate names, an empty name before a \",\"\n"
    "keeps its default (TEST,,PROT), a \";\" takes the derived names for the\n"
    "rest without asking (quote it in the shell: 'MANUAL;'); but it is one name\n"
    "when that file exists (the document also with .DOC added), and always\n"
    "after -- (use -- in scripts). Missing names are asked for in a dialog.\n"
    "\"-\" is standard input as DOCUMENT (no screen, the list on standard\n"
    "output, the entries on standard error), standard output as LIST (no\n"
    "screen), standard error as ERRORLOG. LIST and ERRORLOG are written over,\n"
    "but not an existing *.DOC other than DOCUMENT (unless --force). Devices,\n"
    "FIFOs and /dev/stdout, /dev/fd/N get no extension. Default extensions:\n"
    "  .DOC  document (added when the name has no extension)\n"
    "  .LST  list file (CP437, form feed before every page, CR LF line ends)\n"
    "  .FHL  error log (written only when a problem is found)\n"
    "\n"
    "Exit status: 0 after an orderly end (also with error-log entries unless\n"
    "--strict, and when the dialog is cancelled with Escape); 1 after a fatal\n"
    "end, a usage error or a refused name; 2 with --strict when the error log\n"
    "received entries.\n"
    "\n"
    "View a list file:   write it with --list-encoding=utf-8, then less FILE.LST\n"
    "                    (iconv -f CP437 -t UTF-8 FILE.LST shows a section\n"
    "                    sign as ^U)\n"
    "Print it as PDF:    satzpro-pdf FILE.LST\n"
    "As a filter:        satzpro - < FILE.DOC | satzpro-pdf - -o FILE.pdf\n"
    "See satzpro(1) and the manual " SATZPRO_EXAMPLES_DIR "/MANUAL.DOC.\n";

}  // namespace satzpro::cli
