/*
 * Builds a fontconfig pattern for the upright regular face of font_family, takes the single best
 * match and checks it, since a match may be a quite different font. An accepted match gives its
 * path and face index; a refused one that has a file is described for the caller's message.
 * Strings read from a pattern belong to it, so they are copied before the pattern is destroyed.
 */
#include "pdf/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace satzpro::pdf {

namespace {

const FcChar8* fc_text(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

// A font can carry several family names, for instance in different languages, so each is compared
// until fontconfig has no more.
bool has_family(FcPattern* font) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(family, fc_text(font_family)) == 0) return true;
  return false;
}

// "DejaVu Sans Bold" and the like: the first family and the style.
std::string describe(FcPattern* font) {
  FcChar8* text = nullptr;
  std::string result;
  if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch)
    result = reinterpret_cast<const char*>(text);
  if (FcPatternGetString(font, FC_STYLE, 0, &text) == FcResultMatch)
    result += std::string(result.empty() ? "" : " ") + reinterpret_cast<const char*>(text);
  return result;
}

}  // namespace

bool find_font(font_file& found, std::string& offered) {
  offered.clear();
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  FcPatternAddString(pattern, FC_FAMILY, fc_text(font_family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions complete the pattern and have to run before FcFontMatch, which expects
  // them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) {
    FcFini();
    return false;
  }

  int weight = 0, slant = 0, index = 0;
  FcChar8* path = nullptr;
  // The order matters: weight and slant are compared only after they were read successfully, and
  // path is filled last. Weights somewhat above regular, such as medium, still pass; demibold does
  // not.
  const bool right =
      has_family(font) && FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch &&
      weight < FC_WEIGHT_DEMIBOLD &&
      FcPatternGetInteger(font, FC_SLANT, 0, &slant) == FcResultMatch && slant == FC_SLANT_ROMAN &&
      FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch;
  if (right) {
    found.path = reinterpret_cast<const char*>(path);
    // Without an index the first face of the file is taken.
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    found.index = index;
  } else if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
    offered = describe(font);  // a font file, but not this font
  }
  FcPatternDestroy(font);
  // Nothing asks fontconfig again: its configuration and caches go now.
  FcFini();
  return right;
}

}  // namespace satzpro::pdf
