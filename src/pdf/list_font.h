// The font file opened with FreeType: its measures, the glyph of every
// character, and the face cairo draws with.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/font_lookup.h"
#include "pdf/page_geometry.h"

using FT_Face = struct FT_FaceRec_*;

namespace satzpro::pdf {

class list_font {
 public:
  list_font() = default;
  list_font(const list_font&) = delete;
  list_font& operator=(const list_font&) = delete;
  ~list_font();

  // Opens the font; false, with the reason, when FreeType cannot read it or
  // it is not a scalable monospaced font with Unicode character codes.
  bool open(const font_file& file, std::string& error);

  // The measures of the font, the ink reaching over the glyphs of every
  // character a row in code page 437 shows and of the others given.
  font_metrics measure(const std::u32string& other_characters) const;

  // The glyph of a character (0, the font's "missing" glyph, when it has
  // none).
  unsigned long glyph(char32_t character);

  // The face for cairo; the font keeps a reference.
  cairo_font_face_t* face() const { return face_; }

 private:
  FT_Face ft_face_ = nullptr;
  cairo_font_face_t* face_ = nullptr;
  static constexpr std::uint32_t unknown = 0xFFFFFFFF;
  std::vector<std::uint32_t> glyphs_;  // by character, below glyphs_.size()
  std::unordered_map<char32_t, std::uint32_t> other_glyphs_;
};

}  // namespace satzpro::pdf
