/*
 * Finds the name or standard stream behind each file of the run, for opening it and for messages.
 * place_of makes the choice, and both system_name and open_file follow it, so a stream's label
 * such as "<stdin>" is not opened as a name. message_name adds the masking of control bytes on
 * top.
 */
#include "output/file_names.h"

#include "face/messages.h"
#include "platform/cp437.h"
#include "platform/system_names.h"

namespace satzpro::output {

std::string system_name(const file_name& name) {
  return platform::encode_name(name.positions(name_length(name)));
}

file_place place_of(const program_state& s, platform::file_id file) {
  using platform::file_id;
  // The outline and the included file have no place field here and count as named.
  return file == file_id::document    ? s.run.document_place
         : file == file_id::list      ? s.run.list_place
         : file == file_id::error_log ? s.run.error_log_place
                                      : file_place::named;
}

std::string shown_name(std::string name) {
  // Compared as unsigned, since UTF-8 bytes from 0x80 up are negative in a signed char and would
  // become "?" too.
  for (char& ch : name)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return name;
}

std::string system_name(const program_state& s, platform::file_id file) {
  using platform::file_id;
  if (file == file_id::included) {
    const file_name& name = s.input.included_name;
    int length = 0;
    while (length < file_name::size() && name.c[static_cast<std::size_t>(length)] != ' ') ++length;
    return platform::encode_name(name.positions(length));
  }
  // Must come before the choices below, whose last branch is the error log's name.
  if (file == file_id::outline) return s.options.outline_name;
  if (place_of(s, file) == file_place::standard_stream)
    return face::text(file == file_id::document ? face::message::stdin_name
                      : file == file_id::list   ? face::message::stdout_name
                                                : face::message::stderr_name);
  return system_name(file == file_id::document ? s.run.document_name
                     : file == file_id::list   ? s.run.list_name
                                               : s.run.error_log_name);
}

platform::file_status open_file(program_state& s, platform::file_id file, platform::direction dir) {
  if (place_of(s, file) == file_place::standard_stream) return s.io.sys->open_standard(file);
  return s.io.sys->open(file, system_name(s, file), dir);
}

std::string message_name(const program_state& s, platform::file_id file) {
  return shown_name(system_name(s, file));
}

std::string line_source_name(const program_state& s) {
  if (!s.input.line_from_included) return system_name(s, platform::file_id::document);
  // A blank field means that the included file has ended, so the name kept from it is used.
  const file_name& field =
      s.input.included_name.blank() ? s.input.ended_included_name : s.input.included_name;
  return platform::cp437::utf8_of(name_of(field));
}

}  // namespace satzpro::output
