// The end of a full pending line in fill mode: justified into the page image.
#pragma once

#include "state/program_state.h"

namespace satzpro::page {

// Justifies the pending line and emits it, as justify_line followed by
// emit_pending_line do; the usual line goes straight into its page-image row.
void emit_justified_line(program_state& s);

}  // namespace satzpro::page
