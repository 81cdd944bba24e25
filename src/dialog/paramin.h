// The file-name dialog: takes the document, list-file and error-log names
// from the command line, asks for the missing ones on the screen, and
// derives the defaults (".DOC", ".LST", ".FHL").
#pragma once

#include "platform/platform.h"
#include "state/line.h"

namespace satzpro::dialog {

// Fills the three names; a cancelled dialog leaves 65 zero bytes in
// document_name. screen_line is the line of the first prompt on entry and
// the line below the last line used on return; screen_column is left as the
// dialog last set it. Returns the run's return code: 0, also for a dialog
// cancelled with Escape, and 1 when the keyboard input ended (the dialog is
// then cancelled too).
int PARAMIN(platform::platform& sys, file_name& document_name, file_name& list_name,
            file_name& error_log_name, int& screen_line, int& screen_column);

}  // namespace satzpro::dialog
