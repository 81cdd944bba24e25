// The file-name dialog: names from the command line where it gives them,
// the missing ones typed at prompts below the title.
#include "dialog/paramin.h"

#include <cstring>
#include <string>

#include "dialog/name_editor.h"
#include "dialog/name_words.h"
#include "platform/system_names.h"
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
      : sys(platform),
        screen_line(line),
        screen_column(column),
        command_line(read_arguments(platform.arguments())),
        start_line(line) {}
  platform::platform& sys;
  int& screen_line;
  int& screen_column;
  command_words command_line;
  int start_line = 0;
  file_name name_field;
  name_text token;
  char flag = flag_none;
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

// Writes a message on the line two below the first prompt and a blank in
// column 80; the prompt follows on the next line.
void show_reenter(dialog_state& d, int prompt_line, std::string_view message) {
  d.screen_line = prompt_line + 2;
  show(d, d.screen_line, 1, message);
  show(d, d.screen_line, 80, " ");
  ++d.screen_line;
}

// Prompts for the list or error-log name and types it. A field that starts
// with ";" finishes the dialog, a blank field keeps the default, anything
// else gives its first word, completed with `extension`, in `name`. A
// refused name is asked for again below the message that says why.
typed ask_for_name(dialog_state& d, asked_name which, std::string_view prompt, int default_column,
                   std::string_view extension, file_name& name, const dialog_mode* mode,
                   const file_name& document) {
  const int prompt_line = d.screen_line;
  for (bool again = false;; again = true) {
    file_name shown = derive_name(name, extension, true);
    show_prompt(d, prompt, &shown, default_column);
    if (again) {  // the refused name typed before is wiped
      show(d, d.screen_line, 1, std::string(file_name::size(), ' '));
      d.sys.set_position(d.screen_line, 1);
    }
    typing_end end = type_name(d.sys, d.name_field, d.screen_line, d.screen_column);
    if (end == typing_end::input_ended) return typed::input_ended;
    if (end == typing_end::escape) return typed::cancelled;
    if (d.name_field.c[0] == ';') return typed::finish;
    if (d.name_field.blank()) return typed::keep_default;
    take_typed_word(d.name_field, d.token, d.flag);
    d.name_field.assign(d.token);
    complete_name(d.name_field, extension);
    if (mode == nullptr || !mode->refused || !mode->refused(which, d.name_field, document)) {
      name = d.name_field;
      return typed::name;
    }
    show_reenter(d, prompt_line,
                 which == asked_name::list ? texts::list_refused : texts::error_log_refused);
  }
}

}  // namespace

command_words read_arguments(const std::vector<std::string>& arguments) {
  std::vector<name_text> decoded;
  decoded.reserve(arguments.size());
  for (const std::string& argument : arguments) decoded.push_back(platform::decode_name(argument));
  return command_words(std::move(decoded));
}

given_names names_given(const std::vector<std::string>& arguments) {
  given_names given;
  command_words words = read_arguments(arguments);
  name_text word;
  char flag = flag_none;
  if (words.blank()) return given;
  words.take(word, flag);
  if (!word.empty() || flag != flag_none) {
    given.document.assign(word);
    complete_name(given.document, extension_document);
    given.document_given = true;
  }
  if (flag == flag_semicolon) return given;
  words.take(word, flag);
  if (!word.empty()) {
    given.list_name.assign(word);
    complete_name(given.list_name, extension_list);
    given.list_given = true;
  }
  if (flag == flag_semicolon) return given;
  words.take(word, flag);
  if (!word.empty()) {
    given.error_log_name.assign(word);
    complete_name(given.error_log_name, extension_error_log);
    given.error_log_given = true;
  }
  return given;
}

int PARAMIN(platform::platform& sys, file_name& document_name, file_name& list_name,
            file_name& error_log_name, int& screen_line, int& screen_column, dialog_mode* mode) {
  dialog_state d(sys, screen_line, screen_column);
  const bool ask = mode == nullptr || mode->ask;
  // The keyboard input ended while `name` was asked for: cancelled, code 1.
  auto input_ended = [&](asked_name name) {
    if (mode != nullptr) mode->input_ended_at = name;
    return cancel(document_name, 1);
  };

  // Document name: the first word of the command line; an empty word
  // without a separator (nothing given, or a blank argument first) is asked
  // for.
  if (!d.command_line.blank()) d.command_line.take(d.token, d.flag);
  if (!d.token.empty() || d.flag != flag_none) {
    d.name_field.assign(d.token);
  } else if (!ask) {
    return input_ended(asked_name::document);  // nothing to take a name from
  } else {
    for (;;) {
      show_prompt(d, texts::prompt_document, nullptr, 0);
      typing_end end = type_name(sys, d.name_field, d.screen_line, d.screen_column);
      if (end == typing_end::input_ended) return input_ended(asked_name::document);
      if (end == typing_end::escape) return cancel(document_name, 0);
      take_typed_word(d.name_field, d.token, d.flag);
      d.name_field.assign(d.token);
      if (!d.name_field.blank()) break;
      show_reenter(d, d.start_line, texts::document_invalid);
    }
  }
  complete_name(d.name_field, extension_document);
  document_name = d.name_field;
  list_name = derive_name(document_name, extension_list, false);
  error_log_name = derive_name(document_name, extension_error_log, false);
  if (d.flag == flag_semicolon) return 0;

  // List-file name.
  d.command_line.take(d.token, d.flag);
  if (!d.token.empty()) {
    d.name_field.assign(d.token);
    complete_name(d.name_field, extension_list);
    list_name = d.name_field;
  } else if (ask && d.flag != flag_comma) {
    switch (ask_for_name(d, asked_name::list, texts::prompt_list, list_default_column,
                         extension_list, list_name, mode, document_name)) {
      case typed::input_ended:
        return input_ended(asked_name::list);
      case typed::cancelled:
        return cancel(document_name, 0);
      case typed::finish:
        return 0;
      case typed::name:
      case typed::keep_default:
        break;
    }
  }
  if (d.flag == flag_semicolon) return 0;

  // Error-log name.
  d.command_line.take(d.token, d.flag);
  if (!d.token.empty()) {
    d.name_field.assign(d.token);
    complete_name(d.name_field, extension_error_log);
    error_log_name = d.name_field;
    return 0;
  }
  if (d.flag == flag_semicolon || d.flag == flag_comma || !ask) return 0;
  switch (ask_for_name(d, asked_name::error_log, texts::prompt_error, error_default_column,
                       extension_error_log, error_log_name, mode, document_name)) {
    case typed::input_ended:
      return input_ended(asked_name::error_log);
    case typed::cancelled:
      return cancel(document_name, 0);
    case typed::finish:
    case typed::name:
    case typed::keep_default:
      break;
  }
  return 0;
}

}  // namespace satzpro::dialog
