/*
 * Turns the file names kept in the program state into the strings the system gets, and picks the
 * one belonging to the current line. The included name is converted from CP437, the others by
 * encode_name.
 */
#include "run/file_names.h"

#include "platform/posix_platform.h"
#include "platform/system_names.h"

namespace satzpro::run {

std::string system_name(const program_state& s, platform::file_id file) {
  using platform::file_id;
  if (file == file_id::included) return platform::utf8_from_cp437(name_of(s.input.included_name));
  const file_name& field = file == file_id::document ? s.run.document_name
                           : file == file_id::list   ? s.run.list_name
                                                     : s.run.error_log_name;
  return platform::encode_name(field.positions(name_length(field)));
}

std::string line_source_name(const program_state& s) {
  if (!s.io.line_from_included) return system_name(s, platform::file_id::document);
  // The reader clears included_name when the included file ends, so a blank one means the name
  // kept in ended_included_name.
  const file_name& field =
      s.input.included_name.blank() ? s.input.ended_included_name : s.input.included_name;
  return platform::utf8_from_cp437(name_of(field));
}

}  // namespace satzpro::run
