// The pieces of the file-name dialog that work on texts only: splitting the
// command line and a typed field into words, finding where a name's
// extension goes, completing a name and deriving the list-file and
// error-log names from the document name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/file_name.h"

namespace satzpro::dialog {

// The delimiter flag: what ended the last word.
inline constexpr char flag_none = 'N';       // a blank or the end of the text
inline constexpr char flag_semicolon = 'J';  // a ";": the rest takes its defaults
inline constexpr char flag_comma = ',';      // a "," on the command line

inline constexpr int no_extension_position = -1;

// The words of the command line, taken one after the other from the
// program's arguments. An argument without "," and ";" is one word, blanks
// and all, without its leading and trailing blanks (a blank-only argument
// is an empty word). Within an argument that holds "," or ";": leading
// blanks are skipped; a ";" ends the word with flag 'J' and the reading
// stays on it (every later word is empty with 'J' again); a "," ends it
// with flag ',' and is passed; a blank after the word ends it and is
// passed, and so does the end of the argument.
class command_words {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  explicit command_words(std::vector<name_text> arguments);

  // True when the arguments hold nothing but blanks (or there are none).
  bool blank() const;
  // True when every argument has been read.
  bool at_end() const { return argument_ >= arguments_.size(); }
  void take(name_text& token, char& flag);
  // Moves on behind a ";" that ended the last word (to look at what follows
  // it; the dialog never does).
  void pass_semicolon();
  // The index of the argument the next take starts from its beginning, as
  // what is left of the current one is blank; npos when the next word
  // starts inside the current argument or a ";" holds the reading.
  std::size_t argument_ahead() const;
  // Takes that argument as one word, as an argument without "," and ";"
  // is taken (flag 'N').
  void take_whole(name_text& token, char& flag);

 private:
  // Takes the argument at argument_ without its outer blanks, and moves on.
  void take_argument(name_text& token);

  std::vector<name_text> arguments_;
  std::size_t argument_ = 0;  // the argument being read
  std::size_t position_ = 0;  // the next position in it
  bool on_semicolon_ = false;
};

// Takes the first word of a typed name field, reading positions 0 to 63
// only: a "," ends the word (the flag stays 'N'), a ";" ends it with 'J'.
void take_typed_word(const file_name& field, name_text& token, char& flag);

// Where the extension of a name starts: the first "." of its last path
// component (the part after the last "/", "\" or ":"), or the position
// behind the name when it has no "."; no_extension_position when that is
// beyond the field.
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
// The other positions keep the bytes they came from.
file_name derive_name(const file_name& from, std::string_view extension, bool for_display);

}  // namespace satzpro::dialog
