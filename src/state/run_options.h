// What the command-line options ask of a run. Every default is what a run
// without that option does.
#pragma once

#include <array>
#include <string>

namespace satzpro {

// The encoding of the documents read, or of the list file and error log
// written.
enum class text_encoding { cp437, utf8 };

struct run_options {
  bool quiet = false;        // no screen output and no dialog
  bool diagnostics = false;  // error-log entries also on standard error
  bool strict = false;       // an orderly run with entries exits 2
  bool force = false;        // an output may replace an existing ".DOC" file
  text_encoding document_encoding = text_encoding::cp437;
  bool encoding_given = false;  // --encoding was given: a byte order mark chooses nothing
  text_encoding list_encoding = text_encoding::cp437;
  // Include names read as DOS wrote them: drive, "\" and any case.
  bool dos_names = false;
  // The root directory of each drive A..Z; an empty one is the current
  // directory.
  std::array<std::string, 26> dos_drives;
  std::string outline_name;  // --outline: the system's name; empty: none
};

}  // namespace satzpro
