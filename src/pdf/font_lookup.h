// The one font of the PDF, DejaVu Sans Mono (regular), found through
// fontconfig.
#pragma once

#include <string>

namespace satzpro::pdf {

constexpr const char* font_family = "DejaVu Sans Mono";
constexpr const char* font_package = "fonts-dejavu-core";

struct font_file {
  std::string path;
  int index = 0;  // of the face in the file
};

// Asks fontconfig for the font. fontconfig answers every question with some
// font, so the answer is taken only when it is the family asked for, upright
// and not bold; otherwise false, with what was offered instead (or empty) in
// offered. Asks fontconfig once: it is closed again at the end.
bool find_font(font_file& found, std::string& offered);

}  // namespace satzpro::pdf
