// The top of the program: title, dialog, existence test, the passes over
// the document, closing line.
#pragma once

#include "platform/platform.h"
#include "state/program_state.h"

namespace satzpro::run {

// The whole run on the given platform; returns the exit code.
int run_program(platform::platform& sys, const run_options& options = {});

void start_pass(program_state& s);
void show_title(program_state& s);
// End-of-document sequence of one pass.
void finish_document(program_state& s);
[[noreturn]] void show_closing(program_state& s);

}  // namespace satzpro::run
