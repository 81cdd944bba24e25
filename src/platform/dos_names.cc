#include "platform/dos_names.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/system_names.h"

namespace satzpro::platform {

dos_path split_dos_path(std::string_view bytes) {
  dos_path out;
  if (bytes.size() >= 2 && bytes[1] == ':' && drive_letter(bytes[0]) != '\0') {
    out.drive = drive_letter(bytes[0]);
    bytes.remove_prefix(2);
  }
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\\/");
    const std::string_view part = bytes.substr(0, end);
    if (!part.empty()) out.parts.push_back(part);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return out;
}

char drive_letter(char ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
  return ch >= 'A' && ch <= 'Z' ? ch : '\0';
}

namespace {

// The code point of the other case, for the scripts the code page holds
// letters of: Latin (ASCII and Latin-1) and Greek, whose capitals lie 0x20
// below their small letters; 0 when there is none.
char32_t other_case_point(char32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ||
      (cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2))
    return cp + 0x20;
  if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) ||
      (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2))
    return cp - 0x20;
  return 0;
}

// For each code-page byte the byte of its other case, or itself.
std::array<char, 256> make_other_cases() {
  std::array<char, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const char32_t other = other_case_point(cp437::to_unicode[static_cast<std::size_t>(b)]);
    const int mapped = other == 0 ? -1 : cp437::from_unicode(other);
    t[static_cast<std::size_t>(b)] = static_cast<char>(mapped >= 0 ? mapped : b);
  }
  return t;
}

const std::array<char, 256> other_cases = make_other_cases();

}  // namespace

char other_case(char code_page_character) {
  return other_cases[static_cast<unsigned char>(code_page_character)];
}

std::string case_key(std::string_view name) {
  std::string key;
  for (const name_char& ch : decode_name(name)) {
    const char other = other_case(ch.shown);
    if (other != ch.shown) {
      // A letter with both cases: a tag of 0 and its smaller byte.
      key.push_back('\0');
      key.push_back(static_cast<unsigned char>(other) < static_cast<unsigned char>(ch.shown)
                        ? other
                        : ch.shown);
    } else {
      // Any other position: the count of its bytes and the bytes.
      key.push_back(static_cast<char>(ch.size));
      key.append(ch.bytes.data(), ch.size);
    }
  }
  return key;
}

case_index::case_index(const std::vector<std::string>& names) {
  for (const std::string& name : names) by_key_[case_key(name)].push_back(name);
  for (auto& [key, found] : by_key_) std::sort(found.begin(), found.end());
}

std::vector<std::string> case_index::variants(std::string_view part) const {
  const auto it = by_key_.find(case_key(part));
  return it == by_key_.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace satzpro::platform
