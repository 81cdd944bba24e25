#include "dialog/command_names.h"

#include "dialog/name_words.h"
#include "platform/system_names.h"

namespace satzpro::dialog {

namespace {

constexpr std::array<std::string_view, 3> extensions = {".DOC", ".LST", ".FHL"};

bool digits_only(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

bool holds_separator(const name_text& word) {
  for (const name_char& ch : word)
    if (ch.shown == ',' || ch.shown == ';') return true;
  return false;
}

file_kind kind_of(const file_probe& probe, const std::string& bytes) {
  return probe ? probe(bytes) : file_kind::missing;
}

file_name completed(const name_text& word, int place) {
  file_name name;
  name.assign(word);
  complete_name(name, extensions[static_cast<std::size_t>(place)]);
  return name;
}

std::string bytes_of(const file_name& name) {
  return platform::encode_name(name.positions(name_length(name)));
}

// The place's reading of a word and the flag that ended it. The document
// takes an empty word before a separator as its name; the list file is
// asked for unless a "," keeps its default; the error log unless a "," or
// a ";" does.
place_name read_place(int place, const name_text& word, char flag, const file_probe& probe) {
  place_name out;
  if (!word.empty()) {
    out.reading = name_reading::given;
  } else if (flag == flag_comma || (flag == flag_semicolon && place != command_names::list)) {
    out.reading = name_reading::empty;
  } else {
    return out;  // open
  }
  out.named = out.reading == name_reading::given || place == command_names::document;
  if (!out.named) return out;
  const std::string bytes = platform::encode_name(word);
  out.standard_stream = bytes == "-";
  if (out.standard_stream || names_a_descriptor(bytes) ||
      (!word.empty() && kind_of(probe, bytes) == file_kind::other))
    out.name.assign(word);
  else
    out.name = completed(word, place);
  return out;
}

}  // namespace

bool names_a_descriptor(std::string_view bytes) {
  if (bytes == "/dev/stdin" || bytes == "/dev/stdout" || bytes == "/dev/stderr") return true;
  for (std::string_view directory :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/")})
    if (bytes.substr(0, directory.size()) == directory &&
        digits_only(bytes.substr(directory.size())))
      return true;
  return false;
}

command_names read_command_names(const std::vector<std::string>& operands, std::size_t first_whole,
                                 const file_probe& probe) {
  command_names names;
  std::vector<name_text> decoded;
  decoded.reserve(operands.size());
  for (const std::string& operand : operands) decoded.push_back(platform::decode_name(operand));
  // An argument with "," or ";" is one name where it names an existing
  // file (not a directory) in this place.
  auto exists = [&](const std::string& bytes) {
    const file_kind kind = kind_of(probe, bytes);
    return kind == file_kind::regular || kind == file_kind::other;
  };
  auto takes_whole = [&](std::size_t argument, int place) {
    if (argument >= first_whole) return true;
    const name_text& text = decoded[argument];
    if (!holds_separator(text)) return false;
    command_words one({text});
    name_text word;
    char flag = flag_none;
    one.take_whole(word, flag);
    return exists(platform::encode_name(word)) ||
           (place == command_names::document && exists(bytes_of(completed(word, place))));
  };
  command_words words(decoded);
  // Nothing but blanks: every place is open.
  if (words.blank()) return names;

  name_text word;
  char flag = flag_none;
  for (int place = 0; place < 3 || !words.at_end(); ++place) {
    const std::size_t ahead = words.argument_ahead();
    if (ahead != command_words::npos && takes_whole(ahead, place))
      words.take_whole(word, flag);
    else
      words.take(word, flag);
    if (place >= 3 && !word.empty()) names.too_many = true;
    if (word.size() > static_cast<std::size_t>(file_name::size()))
      names.too_long.push_back(platform::encode_name(word));
    if (names.semicolon_place > 0) {
      if (!word.empty()) names.after_semicolon.push_back(platform::encode_name(word));
    } else if (place < 3) {
      names.places[static_cast<std::size_t>(place)] = read_place(place, word, flag, probe);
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
