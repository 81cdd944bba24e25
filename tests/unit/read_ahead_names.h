// For tests of the read-ahead of the include names: the names it finds in
// a document on the test platform, each as the include's open would take
// it (the system's bytes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "output/file_names.h"
#include "platform/fake_platform.h"
#include "run/document_reader.h"
#include "run/utf8_input.h"

namespace satzpro {

// The names the read-ahead finds in `document` read `chunk` bytes a read,
// with `scans`, in order.
inline std::vector<std::string> names_read_ahead(
    const std::string& document, std::size_t chunk = 65536,
    run::read_ahead_scans scans = run::read_ahead_scans::fastest, const run_options& options = {}) {
  platform::fake_platform ahead;
  ahead.add_file("T.DOC", document);
  ahead.set_read_chunk(chunk);
  auto s = std::make_unique<program_state>();
  s->io.sys = &ahead;
  s->options = options;
  std::vector<std::string> found;
  if (!run::open_utf8_input(*s)) return found;
  if (!ahead.open(platform::file_id::document, "T.DOC", platform::direction::input).ok())
    return found;
  run::choose_read_ahead_scans(scans);
  // The reader's fields are put back after the read.
  run::read_included_names(*s, [&](const file_name& name) {
    s->input.included_name = name;
    found.push_back(output::system_name(*s, platform::file_id::included));
  });
  run::choose_read_ahead_scans(run::read_ahead_scans::fastest);
  return found;
}

}  // namespace satzpro
