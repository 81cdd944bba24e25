/*
 * Guards a run's files before its passes start. run_passes calls the steps in order:
 * outputs_allowed on the command-line names, copy_document while the document is open and if it is
 * not a regular file, check_outputs_against_includes on the same open document, and
 * hold_existing_error_log once that is closed. Only then are the outline and list files opened. A
 * refused command-line name is reported by a false result; the later steps end the run themselves,
 * leaving what they hold open to the clean-up in run_program.
 */
#include "run/input_guard.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/failure_screens.h"
#include "output/fatal_lines.h"
#include "output/file_names.h"
#include "output/output_check.h"
#include "output/standard_error.h"
#include "platform/dos_names.h"
#include "run/document_reader.h"
#include "run/include_names.h"
#include "run/run_frame.h"

namespace satzpro::run {

using platform::file_id;

namespace {

using face::message;

// Being noreturn, this relies on show_io_failure to leave by an exception or an exit; coming back
// from it would be undefined behaviour.
[[noreturn]] void refuse(program_state& s, output::output_file which, const std::string& output,
                         const std::string& included) {
  output::note_fatal_end(s, face::text(message::is_the_same_file,
                                       {output::shown_name(output), output::shown_name(included)}));
  // No file operation failed here, so the status of a failed open is set by hand before the
  // failure screen.
  s.io.last_file_status = {'9', platform::detail_same_file};
  output::show_io_failure(s, which, output::file_operation::open);
}

// Whether the output `output` is the file an include name that did not
// resolve stands for: its last part matched in any case with the output's
// last part, in the directory its other parts found.
bool would_be_include(program_state& s, const resolved_include& r, const std::string& output) {
  // If an earlier part of the name failed, there is no complete directory in which to look for the
  // output.
  if (!r.last_part_failed) return false;
  const std::size_t slash = output.rfind('/');
  const std::string last = slash == std::string::npos ? output : output.substr(slash + 1);
  if (platform::case_key(last) != platform::case_key(r.last_part)) return false;
  // The output's own spelling is joined to the directory found. With output "out/Main.lst" and
  // last part "MAIN.LST", the keys agree and the directory plus "Main.lst" is compared with the
  // output. No separator is added, so the directory has to bring its own.
  return s.io.sys->same_file(r.directory + last, output);
}

}  // namespace

bool ends_in_doc(std::string_view name) {
  const std::size_t length = name.size();
  // Without this test length - 4 would wrap round, as the type is unsigned. A bare ".DOC" has
  // exactly four characters and passes.
  if (length < 4) return false;
  auto upper = [&](std::size_t i) {
    const char ch = name[i];
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  };
  return upper(length - 4) == '.' && upper(length - 3) == 'D' && upper(length - 2) == 'O' &&
         upper(length - 1) == 'C';
}

bool ends_in_doc(const file_name& name) {
  // The view is cut to the name's length, so that columns after the name cannot hide its ending.
  return ends_in_doc(name.view().substr(0, static_cast<std::size_t>(name_length(name))));
}

bool output_refused(program_state& s, const file_name& document, const std::string& name) {
  // The file system is asked last, and only for a name ending in .DOC without --force; "A.LST" is
  // let through on its name alone.
  return !s.options.force && ends_in_doc(name) &&
         s.io.sys->other_file_exists(name, output::system_name(document));
}

bool output_refused(program_state& s, const file_name& document, const file_name& name) {
  return output_refused(s, document, output::system_name(name));
}

bool outputs_allowed(program_state& s, const file_name& document, const file_name* list,
                     const file_name* error_log) {
  bool allowed = true;
  std::vector<std::pair<std::string, message>> outputs;
  // A null pointer means that the name was not given on the command line; run_passes leaves such a
  // name to the dialog, whose refused callback uses output_refused.
  if (list != nullptr) outputs.emplace_back(output::system_name(*list), message::the_list_file);
  if (error_log != nullptr)
    outputs.emplace_back(output::system_name(*error_log), message::the_error_log);
  if (!s.options.outline_name.empty())
    outputs.emplace_back(s.options.outline_name, message::the_outline_file);
  for (const auto& [bytes, what] : outputs) {
    if (!output_refused(s, document, bytes)) continue;
    output::write_message(s, message::output_over_document,
                          {output::shown_name(bytes), face::text(what)});
    // The loop goes on after a refusal, so that one run reports all the refused names.
    allowed = false;
  }
  return allowed;
}

void check_outputs_against_includes(program_state& s) {
  const std::string list = output::system_name(s, file_id::list);
  const std::string error_log = output::system_name(s, file_id::error_log);
  const std::string outline = output::system_name(s, file_id::outline);
  std::string last_checked;
  bool checked = false;
  read_included_names(s, [&](const file_name& included) {
    // The reader's fields are put back after the read: the include field
    // gives the name as the include's open would take it.
    s.input.included_name = included;
    std::string name = output::system_name(s, file_id::included);
    // Only a repeat directly after the same name is skipped: for A, A, B, A the second A is passed
    // over and the last is checked again. The flag keeps the first name from being taken for a
    // repeat.
    if (checked && name == last_checked) return;
    checked = true;
    std::string path;
    if (included_file_path(s, path)) {
      if (s.io.sys->same_file(path, list)) refuse(s, output::output_file::list, list, name);
      if (s.io.sys->same_file(path, error_log))
        refuse(s, output::output_file::error_log, error_log, name);
      // The outline name is empty when no outline was asked for, and there is then nothing to
      // compare.
      if (!outline.empty() && s.io.sys->same_file(path, outline))
        refuse(s, output::output_file::outline, outline, name);
      output::note_input(s, path);
    } else {
      // The name did not resolve, so there is no path to compare; the outputs are held against
      // what the failed lookup did find.
      const resolved_include& r = resolve_include(s);
      if (would_be_include(s, r, list)) refuse(s, output::output_file::list, list, name);
      if (would_be_include(s, r, error_log))
        refuse(s, output::output_file::error_log, error_log, name);
      if (!outline.empty() && would_be_include(s, r, outline))
        refuse(s, output::output_file::outline, outline, name);
    }
    last_checked = std::move(name);
  });
}

void hold_existing_error_log(program_state& s) {
  // A log on a standard stream, or no log at all, has no named file to hold.
  if (s.run.error_log_place != file_place::named) return;
  const std::string name = output::system_name(s, file_id::error_log);
  // A failed open is not reported here; the run goes on with no log held.
  if (!s.io.sys->open_existing_output(file_id::error_log, name).ok()) return;
  // Set before the check, so that close_all closes the log even if the check ends the run.
  s.references.error_log_held = true;
  output::check_output(s, output::output_file::error_log);
}

void copy_document(program_state& s) {
  platform::temporary_copy& copy = s.run.document_copy;
  const platform::file_status st = s.io.sys->copy_to_temporary(file_id::document, copy);
  if (st.ok()) {
    // On success the document stays open, since check_outputs_against_includes reads it next.
    output::note_input(s, copy.copy, output::system_name(s, file_id::document));
    return;
  }
  s.io.sys->close(file_id::document);
  s.run.document_state = file_state::closed;
  // The screen shows the name in the code page, standard error its bytes.
  auto cause = [&](std::string_view name) {
    return copy.terminal ? face::text(message::is_a_terminal, {name})
                         : face::text(message::cannot_copy,
                                      {name, copy.directory, output::failure_reason(st)});
  };
  const file_name& name = s.run.document_name;
  const std::string system = output::system_name(s, file_id::document);
  // Standard input has no name typed by the user, so the system's name is shown in its place.
  const std::string shown =
      s.run.document_place == file_place::standard_stream
          ? system
          : std::string(name.view().substr(0, static_cast<std::size_t>(name_length(name))));
  s.run.screen_column = 1;
  ++s.run.screen_line;
  output::display_message(s, face::named_line(output::program, cause(shown)));
  ++s.run.screen_line;
  // show_closing throws process_end with this code, so the code and the fatal line must both be
  // set before it is called.
  s.run.return_code = 1;
  output::note_fatal_end(s, cause(output::shown_name(system)));
  show_closing(s);
}

}  // namespace satzpro::run
