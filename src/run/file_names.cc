#include "run/file_names.h"

#include "platform/posix_platform.h"

namespace satzpro::run {

std::string system_name(const program_state& s, platform::file_id file) {
  using platform::file_id;
  const file_name& field = file == file_id::document    ? s.run.document_name
                           : file == file_id::list      ? s.run.list_name
                           : file == file_id::error_log ? s.run.error_log_name
                                                        : s.input.included_name;
  return platform::utf8_from_cp437(name_of(field));
}

std::string line_source_name(const program_state& s) {
  if (!s.io.line_from_included) return system_name(s, platform::file_id::document);
  const file_name& field =
      s.input.included_name.blank() ? s.input.ended_included_name : s.input.included_name;
  return platform::utf8_from_cp437(name_of(field));
}

}  // namespace satzpro::run
