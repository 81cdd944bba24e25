// What keeps the inputs of a run whole, in one place: an output named
// *.DOC does not replace an existing document without --force, a document
// that can be read only once is copied first, and the list file and the
// error log are checked against every file the document includes before
// either is opened. (Whether two names are one file is the platform's to
// say.) Every output is checked once more on the open file itself
// (output/output_check.h) against the inputs noted here.
#pragma once

#include <string>
#include <string_view>

#include "state/program_state.h"

namespace satzpro::run {

// Whether a name ends in ".DOC", in any case.
bool ends_in_doc(std::string_view name);
bool ends_in_doc(const file_name& name);

// A list file, error log or outline file (its name as the system gets it)
// whose name ends in ".DOC" and that would replace an existing file other
// than the document is refused unless --force was given.
bool output_refused(program_state& s, const file_name& document, const file_name& name);
bool output_refused(program_state& s, const file_name& document, const std::string& name);

// The names given on the command line and the outline file: one line on
// standard error per refused name, and false.
bool outputs_allowed(program_state& s, const file_name& document, const file_name* list,
                     const file_name* error_log);

// Reads the document, open for the existence test, for its include commands;
// when the list file, the error log or the outline file names the same file
// as one of them,
// the run ends before anything is created, with that output's I/O failure
// screen (status 9 083) and a line on standard error. Every included file
// found is noted as an input of the run.
void check_outputs_against_includes(program_state& s);

// Before the list file is opened: an error log named by a name that exists
// already is opened, nothing of it changed, and checked against the inputs
// of the run, so that a log that would replace one ends the run before
// anything is created or changed. The log stays open for its first entry;
// a log that does not exist is created only then.
void hold_existing_error_log(program_state& s);

// Copies the document, open for the existence test and not a regular file
// (a pipe, a device, standard input), into a temporary file, from which the
// read-ahead and every copy read it; the copy is noted as an input of the
// run beside the file it was copied from. A document that is a terminal, or a
// copy that cannot be made or written, ends the run before any output is
// opened: a fatal line on the screen and on standard error, the closing
// line, exit 1.
void copy_document(program_state& s);

}  // namespace satzpro::run
