// The file-name dialog: names from the command line where it gives them,
// the missing ones typed at prompts below the title.
#include "dialog/paramin.h"

#include <array>
#include <cstring>
#include <string>

#include "dialog/command_names.h"
#include "dialog/name_editor.h"
#include "dialog/name_words.h"
#include "state/texts.h"

namespace satzpro::dialog {

namespace {

constexpr std::string_view extension_document = ".DOC";
constexpr std::string_view extension_list = ".LST";
constexpr std::string_view extension_error_log = ".FHL";
constexpr int list_default_column = 17;
constexpr int error_default_column = 18;

// The dialog's own record: the command line, what the last word step
// found, and the screen line it started on.
struct dialog_state {
  dialog_state(platform::platform& platform, int& line, int& column)
      : sys(platform), screen_line(line), screen_column(column), start_line(line) {}
  platform::platform& sys;
  int& screen_line;
  int& screen_column;
  int start_line = 0;
  file_name name_field;
  name_text token;
  char flag = flag_none;
  const dialog_mode* mode = nullptr;    // whether typed names are refused
  const file_name* document = nullptr;  // the document name as it stands
};

// Writes `text` at (line, column) and records the column set.
void show(dialog_state& d, int line, int column, std::string_view text) {
  d.sys.set_position(line, column);
  d.screen_column = column;
  d.sys.display_text(text);
}

// Shows a prompt on the screen line, with the default name field for the
// list and error prompts; a blank in column 80 puts the cursor at column 1
// of the next line, where the typing starts.
void show_prompt(dialog_state& d, std::string_view prompt, const file_name* default_name,
                 int default_column) {
  show(d, d.screen_line, 1, prompt);
  if (default_name != nullptr) show(d, d.screen_line, default_column, default_name->view());
  show(d, d.screen_line, 80, " ");
  ++d.screen_line;
}

// Ends the dialog as cancelled: 65 zero bytes in the document name.
int cancel(file_name& document_name, int code) {
  document_name.clear();
  std::memset(document_name.data(), 0, static_cast<std::size_t>(file_name::size()));
  return code;
}

enum class typed { name, keep_default, finish, cancelled, input_ended };

// What a prompt asks for: its text, where its default name stands (0: no
// default shown), the extension a typed name is completed with, and the
// line shown when a typed name is refused.
struct prompt {
  std::string_view text;
  int default_column;
  std::string_view extension;
  asked_name which;
  std::string_view refused_text;
};

constexpr prompt document_prompt{texts::prompt_document, 0, extension_document,
                                 asked_name::document, texts::document_invalid};
constexpr prompt list_prompt{texts::prompt_list, list_default_column, extension_list,
                             asked_name::list, texts::list_refused};
constexpr prompt error_log_prompt{texts::prompt_error, error_default_column, extension_error_log,
                                  asked_name::error_log, texts::error_log_refused};

// Writes a message on the line two below `prompt_line` and a blank in
// column 80; the prompt follows on the next line.
void show_reenter(dialog_state& d, int prompt_line, std::string_view message) {
  d.screen_line = prompt_line + 2;
  show(d, d.screen_line, 1, message);
  show(d, d.screen_line, 80, " ");
  ++d.screen_line;
}

// Takes the first word of the typed field into the field, completed with
// the prompt's extension.
void complete_typed(dialog_state& d, const prompt& p) {
  take_typed_word(d.name_field, d.token, d.flag);
  d.name_field.assign(d.token);
  complete_name(d.name_field, p.extension);
}

// The completed field becomes `name`; a ";" behind it finishes the dialog.
typed take_typed(dialog_state& d, file_name& name) {
  name = d.name_field;
  return d.flag == flag_semicolon ? typed::finish : typed::name;
}

// Prompts for the document name until a name is typed: a field without one
// shows the invalid-name line.
typed ask_for_document(dialog_state& d, const prompt& p, file_name& name) {
  for (;;) {
    show_prompt(d, p.text, nullptr, 0);
    typing_end end = type_name(d.sys, d.name_field, d.screen_line, d.screen_column);
    if (end == typing_end::input_ended) return typed::input_ended;
    if (end == typing_end::escape) return typed::cancelled;
    take_typed_word(d.name_field, d.token, d.flag);
    if (!d.token.empty()) {
      complete_typed(d, p);
      return take_typed(d, name);
    }
    show_reenter(d, d.start_line, p.refused_text);
  }
}

// Prompts for the list or error-log name with its default (the name as it
// stands) shown. A field that starts with ";" finishes the dialog, a blank
// field keeps the default, anything else gives its first word. A refused
// name is asked for again below the line that says why.
typed ask_for_name(dialog_state& d, const prompt& p, file_name& name) {
  const int prompt_line = d.screen_line;
  for (bool again = false;; again = true) {
    file_name shown = derive_name(name, p.extension, true);
    show_prompt(d, p.text, &shown, p.default_column);
    if (again) {  // the refused name typed before is wiped
      show(d, d.screen_line, 1, std::string(file_name::size(), ' '));
      d.sys.set_position(d.screen_line, 1);
    }
    typing_end end = type_name(d.sys, d.name_field, d.screen_line, d.screen_column);
    if (end == typing_end::input_ended) return typed::input_ended;
    if (end == typing_end::escape) return typed::cancelled;
    if (d.name_field.c[0] == ';') return typed::finish;
    if (d.name_field.blank()) return typed::keep_default;
    complete_typed(d, p);
    const dialog_mode* mode = d.mode;
    if (mode == nullptr || !mode->refused || !mode->refused(p.which, d.name_field, *d.document))
      return take_typed(d, name);
    show_reenter(d, prompt_line, p.refused_text);
  }
}

using asker = typed (*)(dialog_state&, const prompt&, file_name&);

// The name of one place: the command line's when it names it, typed at the
// place's prompt when the place is open and the dialog asks; otherwise
// `name` keeps what it holds.
typed fill_place(dialog_state& d, const place_name& place, bool ask, asker ask_for, const prompt& p,
                 file_name& name) {
  if (place.named) {
    name = place.name;
    return typed::name;
  }
  if (!ask || place.reading != name_reading::open) return typed::keep_default;
  return ask_for(d, p, name);
}

}  // namespace

int PARAMIN(platform::platform& sys, const command_names& names, file_name& document_name,
            file_name& list_name, file_name& error_log_name, int& screen_line, int& screen_column,
            dialog_mode* mode) {
  dialog_state d(sys, screen_line, screen_column);
  d.mode = mode;
  d.document = &document_name;
  const bool ask = mode == nullptr || mode->ask;
  const std::array<const prompt*, 3> prompts = {&document_prompt, &list_prompt, &error_log_prompt};
  const std::array<asker, 3> askers = {ask_for_document, ask_for_name, ask_for_name};
  const std::array<file_name*, 3> fields = {&document_name, &list_name, &error_log_name};

  // Nothing to take a document name from.
  if (!ask && !names.names_document()) {
    if (mode != nullptr) mode->input_ended_at = asked_name::document;
    return cancel(document_name, 1);
  }
  for (std::size_t place = 0; place < 3; ++place) {
    const place_name& given = names.places[place];
    if (given.reading == name_reading::derived) return 0;
    const typed result = fill_place(d, given, ask, askers[place], *prompts[place], *fields[place]);
    switch (result) {
      case typed::input_ended:
        if (mode != nullptr) mode->input_ended_at = prompts[place]->which;
        return cancel(document_name, 1);
      case typed::cancelled:
        return cancel(document_name, 0);
      case typed::finish:
      case typed::name:
      case typed::keep_default:
        break;
    }
    // The list file and the error log start from the names derived from
    // the document.
    if (place == 0) {
      list_name = derive_name(document_name, extension_list, false);
      error_log_name = derive_name(document_name, extension_error_log, false);
    }
    if (result == typed::finish) return 0;
  }
  return 0;
}

}  // namespace satzpro::dialog
