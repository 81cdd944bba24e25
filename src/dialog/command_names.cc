#include "dialog/command_names.h"

#include "dialog/name_words.h"
#include "platform/system_names.h"

namespace satzpro::dialog {

namespace {

constexpr std::array<std::string_view, 3> extensions = {".DOC", ".LST", ".FHL"};

// The place's reading of a word and the flag that ended it. The document
// takes an empty word before a separator as its name; the list file is
// asked for unless a "," keeps its default; the error log unless a "," or
// a ";" does.
place_name read_place(int place, const name_text& word, char flag) {
  place_name out;
  if (!word.empty()) {
    out.reading = name_reading::given;
  } else if (flag == flag_comma || (flag == flag_semicolon && place != command_names::list)) {
    out.reading = name_reading::empty;
  } else {
    return out;  // open
  }
  out.named = out.reading == name_reading::given || place == command_names::document;
  if (out.named) {
    out.name.assign(word);
    complete_name(out.name, extensions[static_cast<std::size_t>(place)]);
  }
  return out;
}

}  // namespace

command_names read_command_names(const std::vector<std::string>& operands) {
  command_names names;
  std::vector<name_text> decoded;
  decoded.reserve(operands.size());
  for (const std::string& operand : operands) decoded.push_back(platform::decode_name(operand));
  command_words words(std::move(decoded));
  // Nothing but blanks: every place is open.
  if (words.blank()) return names;

  name_text word;
  char flag = flag_none;
  for (int place = 0; place < 3 || !words.at_end(); ++place) {
    words.take(word, flag);
    if (place >= 3 && !word.empty()) names.too_many = true;
    if (word.size() > static_cast<std::size_t>(file_name::size()))
      names.too_long.push_back(platform::encode_name(word));
    if (names.semicolon_place > 0) {
      if (!word.empty()) names.after_semicolon.push_back(platform::encode_name(word));
    } else if (place < 3) {
      names.places[static_cast<std::size_t>(place)] = read_place(place, word, flag);
      if (flag == flag_semicolon) {
        names.semicolon_place = place + 1;
        for (int later = place + 1; later < 3; ++later)
          names.places[static_cast<std::size_t>(later)].reading = name_reading::derived;
      }
    }
    // The reading goes on behind a ";" for the checks of every name.
    if (flag == flag_semicolon) words.pass_semicolon();
  }
  return names;
}

}  // namespace satzpro::dialog
