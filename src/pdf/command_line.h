// The command line of satzpro-pdf: GNU-style options anywhere until "--",
// and one list file.
#pragma once

#include <optional>
#include <string>

#include "face/command_face.h"
#include "pdf/page_geometry.h"
#include "pdf/row_text.h"

namespace satzpro::pdf {

using face::command_action;

struct pdf_request {
  std::string list;                       // "-": standard input
  std::string output;                     // "-": standard output
  std::optional<paper_size> paper;        // none: the locale's
  std::optional<list_encoding> encoding;  // none: found from the list
  bool landscape = false;
  std::optional<std::string> title;  // none: the first heading, or the list's name
  std::string author;
  std::string subject;
  std::string outline;  // --outline: the description of the list; empty: none
};

struct pdf_command {
  command_action action = command_action::run;
  pdf_request request;
};

// Reads the arguments; a usage error has been reported on standard error
// when the action says so.
pdf_command parse_command_line(int argc, char** argv);

// The PDF written for a list file by default: the list's name with its
// extension (in the last path component, not a leading dot) replaced by
// ".pdf", or ".pdf" added; standard output for standard input.
std::string default_output(const std::string& list);

// The text of "--help".
extern const char* const help_text;

}  // namespace satzpro::pdf
