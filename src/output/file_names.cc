#include "output/file_names.h"

#include "output/standard_error.h"
#include "platform/cp437.h"
#include "platform/system_names.h"

namespace satzpro::output {

std::string system_name(const file_name& name) {
  return platform::encode_name(name.positions(name_length(name)));
}

std::string system_name(const program_state& s, platform::file_id file) {
  using platform::file_id;
  if (file == file_id::included) return platform::cp437::utf8_of(name_of(s.input.included_name));
  return system_name(file == file_id::document ? s.run.document_name
                     : file == file_id::list   ? s.run.list_name
                                               : s.run.error_log_name);
}

namespace {

bool ends_in_doc(const file_name& name) {
  const int length = name_length(name);
  if (length < 4) return false;
  auto upper = [&](int i) {
    const char ch = name.c[static_cast<std::size_t>(i)];
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
  };
  return upper(length - 4) == '.' && upper(length - 3) == 'D' && upper(length - 2) == 'O' &&
         upper(length - 1) == 'C';
}

}  // namespace

bool outputs_allowed(program_state& s, const file_name& document, const file_name* list,
                     const file_name* error_log) {
  if (s.options.force) return true;
  bool allowed = true;
  const std::string document_bytes = system_name(document);
  for (const file_name* name : {list, error_log}) {
    if (name == nullptr || !ends_in_doc(*name)) continue;
    const std::string bytes = system_name(*name);
    if (!s.io.sys->other_file_exists(bytes, document_bytes)) continue;
    write_message(s, face::message::output_over_document,
                  {bytes, face::text(name == list ? face::message::the_list_file
                                                  : face::message::the_error_log)});
    allowed = false;
  }
  return allowed;
}

std::string line_source_name(const program_state& s) {
  if (!s.input.line_from_included) return system_name(s, platform::file_id::document);
  const file_name& field =
      s.input.included_name.blank() ? s.input.ended_included_name : s.input.included_name;
  return platform::cp437::utf8_of(name_of(field));
}

}  // namespace satzpro::output
