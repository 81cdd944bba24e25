// The error log: created on the first problem of a pass with its boxed
// header, then one 72-character record per problem.
#pragma once

#include "state/program_state.h"
#include "state/texts.h"

namespace satzpro::output {

// Appends one entry for error `n` with the current line numbers, the first
// 15 characters of line_buffer and the text of the number.
void log_error(program_state& s, error_number n);
// Whether an entry logged now is also written to standard error: with
// --diagnostics or -q, or where there is no error log, in the first copy;
// never when the error log is standard error itself.
bool entries_on_standard_error(const program_state& s);
// Closes the error log if it is open.
void close_error_log(program_state& s);

// Whether an orderly end is to write the summary below: not with -q or
// --diagnostics, nor when the entries are on standard error already (the
// log itself there, or no log). Only then are the problems kept to count.
bool summary_wanted(const program_state& s);
// The run's last word for a user at the terminal, after an orderly end
// with problems reported: "satzpro: N errors in DOC; see the error log
// LOG", or "satzpro: N errors in DOC (M in the error log LOG)" when the log
// (rewritten by a later copy) holds fewer. N counts each problem once
// however many copies reported it. Nothing when there were none.
void write_log_summary(program_state& s);

}  // namespace satzpro::output
