/*
 * Keeps the identities of the files the run reads in s.io.inputs and compares each open output
 * with them. Both note_input overloads fill that list, the one taking only a name asking the
 * platform for the identity first. begin_output calls check_output before the platform may cut the
 * file, so an input has to be noted before the output begins.
 */
#include "output/output_check.h"

#include "face/messages.h"
#include "output/fatal_lines.h"
#include "output/file_names.h"

namespace satzpro::output {

using platform::file_id;

namespace {

file_id id_of(output_file which) {
  return which == output_file::list        ? file_id::list
         : which == output_file::error_log ? file_id::error_log
                                           : file_id::outline;
}

}  // namespace

void note_input(program_state& s, const platform::file_identity& id, const std::string& name) {
  if (!id.known) return;
  // Two names of one file leave one entry, and refusals show the name noted first.
  for (const input_file& known : s.io.inputs)
    if (known.identity.same_as(id)) return;
  s.io.inputs.push_back({id, name});
}

void note_input(program_state& s, const std::string& name) {
  note_input(s, s.io.sys->identity_of(name), name);
}

void check_output(program_state& s, output_file which) {
  const file_id file = id_of(which);
  const platform::file_identity id = s.io.sys->identity(file);
  for (const input_file& input : s.io.inputs) {
    if (!input.identity.same_as(id)) continue;
    // The message goes out before show_io_failure, because that call ends the run.
    note_fatal_end(s, face::text(face::message::is_the_same_file,
                                 {message_name(s, file), shown_name(input.name)}));
    s.io.last_file_status = {'9', platform::detail_same_file};
    show_io_failure(s, which, file_operation::open);
  }
}

void begin_output(program_state& s, output_file which) {
  check_output(s, which);
  if (s.io.failed(s.io.sys->begin_output(id_of(which))))
    show_io_failure(s, which, file_operation::open);
}

}  // namespace satzpro::output
