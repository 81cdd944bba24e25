// The top of the program: title, dialog, existence test, the passes over
// the document, closing line.
#pragma once

#include "dialog/command_names.h"
#include "output/failure_screens.h"
#include "platform/platform.h"
#include "state/program_state.h"

namespace satzpro::run {

// The whole run on the given platform with the names of the command line;
// returns the exit code.
int run_program(platform::platform& sys, const run_options& options,
                const dialog::command_names& names);
// The same with the names read from the platform's arguments.
int run_program(platform::platform& sys, const run_options& options = {});

void start_pass(program_state& s);
void show_title(program_state& s);
// End-of-document sequence of one pass.
void finish_document(program_state& s);
[[noreturn]] void show_closing(program_state& s);
// Reaction to a failed document operation; ends the process.
[[noreturn]] void report_document_failure(program_state& s, output::file_operation op);

}  // namespace satzpro::run
