// Include names as DOS wrote them, and the case rule by which a part of
// such a name finds its file among a directory's names: pure functions
// over the system's bytes of names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace satzpro::platform {

// A name read as DOS read it: an optional drive (a letter and ":"), an
// optional leading "\" or "/", then the parts between "\" and "/". Empty
// parts are left out; "." and ".." stay parts.
struct dos_path {
  char drive = '\0';  // 'A'..'Z', or '\0' without a drive
  std::vector<std::string_view> parts;
};
dos_path split_dos_path(std::string_view bytes);

// The drive of a letter in either case, 'A'..'Z', or '\0' for any other
// byte.
char drive_letter(char ch);

// The other case of a code-page character that has both cases (A-Z, the
// accented letters such as ä and Ä, Σ and σ), or the character itself.
char other_case(char code_page_character);

// The key of a name under the case rule: the name's positions as
// decode_name finds them, a letter of the code page that has both cases
// standing for either case, every other position for its own bytes. Two
// names match in any case exactly when their keys are equal.
std::string case_key(std::string_view name);

// The names of one directory, found by their keys: the names that match a
// part in any case, in byte order.
class case_index {
 public:
  explicit case_index(const std::vector<std::string>& names);
  std::vector<std::string> variants(std::string_view part) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> by_key_;
};

}  // namespace satzpro::platform
