// The names of the command line, read once: for each of the three places
// (document, list file, error log) what stands there and the completed
// name, what a ";" left unread, and which names cannot be taken. Options
// validation, the refusal before the title and the dialog all work from
// this one reading.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "state/file_name.h"

namespace satzpro::dialog {

inline constexpr std::size_t command_words_npos = static_cast<std::size_t>(-1);

// What stands in one place of the command line.
enum class name_reading : std::uint8_t {
  given,    // a name
  empty,    // an empty name before a "," (or a ";"): the derived default, not asked for
  derived,  // a ";" in an earlier place: the derived default, never asked for
  open,     // nothing: asked for in the dialog, else the derived default
};

struct place_name {
  name_reading reading = name_reading::open;
  // True when `name` is the place's name: a given name, or the document
  // place's empty name (".DOC").
  bool named = false;
  // The given name is "-": standard input for the document, standard
  // output for the list file, standard error for the error log.
  bool standard_stream = false;
  // Completed with the place's extension when `named`, unless it is "-" or
  // names a device, a FIFO, a socket or a descriptor.
  file_name name;
};

struct command_names {
  enum place : std::uint8_t { document = 0, list = 1, error_log = 2 };
  std::array<place_name, 3> places;
  // The place (1 to 3) whose name a ";" ended, 0 when none did; the names
  // that stood behind it, as given (the dialog never reads them).
  int semicolon_place = 0;
  std::vector<std::string> after_semicolon;
  // A name stands in a fourth place (behind a ";" too).
  bool too_many = false;
  // Every name longer than a name field, as given (behind a ";" too).
  std::vector<std::string> too_long;

  const place_name& operator[](place p) const { return places[p]; }
  // True when the command line gives the document name: the dialog then
  // never asks for it.
  bool names_document() const { return places[document].named; }
};

using platform::file_kind;
// What a name given on the command line names on the system.
using file_probe = std::function<file_kind(const std::string& bytes)>;

// Reads the program's arguments that are not options. An argument without
// "," and ";" is one name, blanks and all, and so is every argument from
// index `first_whole` on (those after "--"), and an argument that names an
// existing file that is not a directory, by `probe` (in the document's
// place also with ".DOC" added as the dialog adds it); any other argument
// that holds "," or ";" is read word by word as the dialog reads its
// command line (see command_words). A name that `probe` finds to be neither
// a regular file nor a directory, and a name of a descriptor (/dev/stdin,
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), keeps its name
// without an extension. Without a probe no file exists.
command_names read_command_names(const std::vector<std::string>& operands,
                                 std::size_t first_whole = command_words_npos,
                                 const file_probe& probe = {});

// True for the names of a process's own descriptors listed above.
bool names_a_descriptor(std::string_view bytes);

}  // namespace satzpro::dialog
