// The file-name dialog: takes the document, list-file and error-log names
// the command line gives, asks for the open ones on the screen, and derives
// the defaults (".DOC", ".LST", ".FHL").
#pragma once

#include <functional>

#include "dialog/command_names.h"
#include "platform/platform.h"
#include "state/file_name.h"

namespace satzpro::dialog {

// The name a prompt asks for.
enum class asked_name { none, document, list, error_log };

// How the dialog runs, and how its typing ended.
struct dialog_mode {
  // false: no prompt at all; the names the command line does not give take
  // their derived defaults, as after a ";".
  bool ask = true;
  // Set when the keyboard input ended while this name was being asked for.
  asked_name input_ended_at = asked_name::none;
  // Whether a typed list-file or error-log name (completed, with the
  // document's name) is refused: its prompt then shows why and asks again.
  std::function<bool(asked_name, const file_name& name, const file_name& document)> refused;
};

// Fills the three names: those the command line gives from `names`, the
// open ones typed at their prompts (when the mode asks); a cancelled dialog leaves 65 zero bytes in
// document_name. screen_line is the line of the first prompt on entry and
// the line below the last line used on return; screen_column is left as the
// dialog last set it. Returns the run's return code: 0, also for a dialog
// cancelled with Escape, and 1 when the keyboard input ended (the dialog is
// then cancelled too, and `mode` tells at which prompt).
int PARAMIN(platform::platform& sys, const command_names& names, file_name& document_name,
            file_name& list_name, file_name& error_log_name, int& screen_line, int& screen_column,
            dialog_mode* mode = nullptr);

}  // namespace satzpro::dialog
