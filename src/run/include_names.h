// The file an include command names. Without --dos-names that is the name
// as the document writes it; with it the name is read as DOS read it
// (drive, "\" or "/", any case) and resolved once per run, at its first
// use: the read-ahead's check of the outputs, or the first open. Every
// later open and pass takes that same result.
#pragma once

#include <string>

#include "state/program_state.h"

namespace satzpro::run {

// The resolution of the current include name (input.included_name) under
// --dos-names: looked up part by part from the drive's root, an exact
// match taken first, else the one name of the directory that matches in
// any case (the directory listed once per run); no backtracking.
const resolved_include& resolve_include(program_state& s);

// The system's name the include open takes for the current include name,
// into `path`; false when the name does not resolve (an include failure).
bool included_file_path(program_state& s, std::string& path);

// After the 003 line on standard error of an include whose name did not
// resolve: the line that names the part that failed. Written only when the
// 003 line was (--diagnostics or -q, first copy).
void explain_unresolved_include(program_state& s);

}  // namespace satzpro::run
