// The pieces of the file-name dialog that work on texts only: splitting the
// command line and a typed field into words, finding where a name's
// extension goes, completing a name and deriving the list-file and
// error-log names from the document name.
#pragma once

#include <string>
#include <string_view>

#include "state/line.h"

namespace satzpro::dialog {

using command_text = text_field<255>;

// The delimiter flag: what ended the last word.
inline constexpr char flag_none = 'N';       // a blank or the end of the text
inline constexpr char flag_semicolon = 'J';  // a ";": the rest takes its defaults
inline constexpr char flag_comma = ',';      // a "," on the command line

inline constexpr int no_extension_position = -1;

// Takes the next word of the command-line text from `position` (0-based),
// reading no further than position 253. Leading blanks are skipped; a ";"
// ends the word with flag 'J' and the position stays on it (so every later
// call gives an empty word and 'J' again); a "," ends it with flag ',' and
// is passed; a blank after the word ends it and is passed.
void take_command_line_word(const command_text& text, int& position, std::string& token,
                            char& flag);

// Takes the first word of a typed name field, reading positions 0 to 63
// only: a "," ends the word (the flag stays 'N'), a ";" ends it with 'J'.
void take_typed_word(const file_name& field, std::string& token, char& flag);

// Where the extension of a name starts: the first "." or blank of its last
// path component (the part after the last "/", "\" or ":"), or
// no_extension_position when the field holds neither there.
int locate_extension(const file_name& name);

// Completes a name that has no extension: writes `extension` (four
// characters) at the extension position when the character there is a
// blank and at least four positions are left; otherwise the name stays as
// it is.
void complete_name(file_name& name, std::string_view extension);

// The name derived from `from` with the four characters of `extension`
// written from the first "." of its last path component, or from position
// 61 when there is no such "." or it stands after position 61. With
// `for_display`, "]:" follows the extension as far as the field reaches.
file_name derive_name(const file_name& from, std::string_view extension, bool for_display);

}  // namespace satzpro::dialog
