/*
 * Loads a scalable fixed-width font with FreeType, wraps it for cairo, and takes glyph numbers and
 * measurements from that same face. open must succeed first, as glyph and measure work on the face
 * it loads. Glyph numbers are looked up at first use and kept, in a table for low characters and a
 * map for the rest.
 */
#include "pdf/list_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "face/messages.h"
#include "pdf/row_text.h"

namespace satzpro::pdf {

namespace {

// One FreeType library for the life of the program.
FT_Library freetype() {
  // The initializer runs once, so a failed start is remembered as null and not tried again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }();
  return library;
}

// cairo identifies user data by the address of its key; the contents do not matter.
const cairo_user_data_key_t face_key = {};

void release_face(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}

// The characters below this have a slot in the glyph table: all that a row
// in code page 437 shows.
constexpr std::size_t table_size = 0x2700;

}  // namespace

list_font::~list_font() {
  // Exactly one of the two branches may free the FreeType face: with a cairo face present,
  // release_face does it when cairo lets go.
  if (face_ != nullptr) {
    cairo_font_face_destroy(face_);  // releases the FreeType face with it
  } else if (ft_face_ != nullptr) {
    FT_Done_Face(ft_face_);
  }
}

bool list_font::open(const font_file& file, std::string& error) {
  FT_Library library = freetype();
  if (library == nullptr) {
    error = face::text(face::message::freetype_cannot_start);
    return false;
  }
  if (FT_New_Face(library, file.path.c_str(), file.index, &ft_face_) != 0) {
    ft_face_ = nullptr;
    error = face::text(face::message::font_unreadable, {file.path});
    return false;
  }
  if (!FT_IS_SCALABLE(ft_face_) || !FT_IS_FIXED_WIDTH(ft_face_) ||
      FT_Select_Charmap(ft_face_, FT_ENCODING_UNICODE) != 0) {
    error = face::text(face::message::font_unsuitable, {file.path});
    return false;
  }
  face_ = cairo_ft_font_face_create_for_ft_face(ft_face_, 0);
  // From here on the cairo face owns the FreeType face. If attaching fails, face_ goes back to
  // null, so that the destructor frees ft_face_ directly.
  if (cairo_font_face_set_user_data(face_, &face_key, ft_face_, release_face) !=
      CAIRO_STATUS_SUCCESS) {
    error = face::text(face::message::cairo_font);
    cairo_font_face_destroy(face_);
    face_ = nullptr;
    return false;
  }
  glyphs_.assign(table_size, unknown);
  return true;
}

unsigned long list_font::glyph(char32_t character) {
  if (character < glyphs_.size()) {
    std::uint32_t& slot = glyphs_[character];
    if (slot == unknown) slot = FT_Get_Char_Index(ft_face_, character);
    return slot;
  }
  // try_emplace searches and inserts in one step; a character the font lacks is kept too, as glyph
  // 0.
  auto [it, added] = other_glyphs_.try_emplace(character, 0);
  if (added) it->second = FT_Get_Char_Index(ft_face_, character);
  return it->second;
}

font_metrics list_font::measure(const std::u32string& other_characters) const {
  const double em = ft_face_->units_per_EM;
  FT_Pos advance = 0;
  if (FT_Load_Glyph(ft_face_, FT_Get_Char_Index(ft_face_, '0'), FT_LOAD_NO_SCALE) == 0)
    advance = ft_face_->glyph->metrics.horiAdvance;
  const FT_Pos ascent = ft_face_->ascender;
  // FreeType gives the descender as a negative number below the baseline; here it is turned into a
  // positive depth.
  const FT_Pos descent = -ft_face_->descender;

  std::u32string characters = other_characters;
  std::u32string row;
  // Decoding each of the 256 byte values brings in whatever a code page 437 row can show, besides
  // the characters passed in.
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    decode_row(list_encoding::cp437, std::string_view(&byte, 1), row);
    characters += row;
  }
  // The ink box starts as the character cell and can only grow, so no overhang is negative. With
  // 2000 units per em and a glyph starting 50 units left of its origin, ink_left becomes 0.025.
  FT_Pos left = 0, right = advance, top = ascent, bottom = -descent;
  for (char32_t c : characters) {
    if (FT_Load_Glyph(ft_face_, FT_Get_Char_Index(ft_face_, c), FT_LOAD_NO_SCALE) != 0) continue;
    const FT_Glyph_Metrics& m = ft_face_->glyph->metrics;
    if (m.width == 0 || m.height == 0) continue;  // no ink
    left = std::min(left, m.horiBearingX);
    right = std::max(right, m.horiBearingX + m.width);
    top = std::max(top, m.horiBearingY);
    bottom = std::min(bottom, m.horiBearingY - m.height);
  }
  font_metrics metrics;
  metrics.advance = advance / em;
  metrics.ascent = ascent / em;
  metrics.descent = descent / em;
  metrics.ink_left = -left / em;
  metrics.ink_right = (right - advance) / em;
  metrics.ink_above = (top - ascent) / em;
  metrics.ink_below = (-descent - bottom) / em;
  return metrics;
}

}  // namespace satzpro::pdf
