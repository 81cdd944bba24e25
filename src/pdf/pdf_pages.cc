/*
 * Turns a list into a PDF by walking its rows and handing cairo glyphs placed on a fixed grid.
 * write_pdf sets up surface and font, then lets scan_list drive page_painter, which collects a
 * page's text and draws it in one go when the next page begins or the scan ends. page_extras adds
 * labels and link areas at the start of a page and the outline after the last one. Both helpers
 * refer to the caller's grid and data, which must outlive the drawing. Errors gather in cairo's
 * status and are read at the end.
 */
#include "pdf/pdf_pages.h"

#include <cairo-pdf.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "pdf/list_scan.h"
#include "platform/cp437.h"

namespace satzpro::pdf {

namespace {

struct sink_closure {
  pdf_sink sink;
  void* target;
};

cairo_status_t write_to_sink(void* closure, const unsigned char* data, unsigned int length) {
  auto* c = static_cast<sink_closure*>(closure);
  return c->sink(c->target, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Where a row of the grid begins, as cairo's link attributes give it: the
// top of its cell.
std::string position(const grid_layout& grid, int page, int row) {
  // With baseline 46 and pitch 10, row 3 starts at 46 + 20 - 8 = 58: four fifths of a pitch count
  // as lying above the baseline. A negative top becomes 0.
  const double top = grid.baseline + (row - 1) * grid.pitch - grid.pitch * 0.8;
  char text[96];
  std::snprintf(text, sizeof text, "page=%d pos=[%.2f %.2f]", page, grid.left, top < 0 ? 0 : top);
  return text;
}

// What the description adds to each page: its label and its links.
class page_extras {
 public:
  // Sorts the links by the page they stand on, so that begin finds them without a search. Link
  // pages count from 1 and must not exceed the number of described pages, as they index links_
  // directly. The stored pointers refer into the description.
  page_extras(const list_description* description, const grid_layout& grid)
      : description_(description), grid_(grid) {
    if (description == nullptr) return;
    links_.resize(description->pages.size());
    for (const described_copy& copy : description->copies)
      for (const described_link& link : copy.links)
        links_[static_cast<std::size_t>(link.page - 1)].push_back(&link);
  }

  // Called when page `page` (from 1) begins.
  void begin(cairo_t* cr, cairo_surface_t* surface, int page) const {
    if (description_ == nullptr || page > static_cast<int>(description_->pages.size())) return;
    const described_page& p = description_->pages[static_cast<std::size_t>(page - 1)];
    // "5", the contents' own "C1", with several copies "2-5".
    std::string label;
    if (description_->copies.size() > 1) {
      label += std::to_string(p.copy);
      label += '-';
    }
    if (p.kind == page_kind::contents) label += 'C';
    label += std::to_string(p.number);
    cairo_pdf_surface_set_page_label(surface, label.c_str());
    for (const described_link* link : links_[static_cast<std::size_t>(page - 1)]) {
      const double x = grid_.left + (link->first_column - 1) * grid_.advance;
      const double y = grid_.baseline + (link->row - 1) * grid_.pitch - grid_.pitch * 0.8;
      // Both columns belong to the link: columns 5 to 7 give a width of three advances.
      const double w = (link->last_column - link->first_column + 1) * grid_.advance;
      char rect[96];
      std::snprintf(rect, sizeof rect, "rect=[%.2f %.2f %.2f %.2f] ", x, y, w, grid_.pitch);
      const std::string attributes = rect + position(grid_, link->target, 1);
      // The rectangle is given explicitly, so nothing needs drawing between begin and end.
      cairo_tag_begin(cr, CAIRO_TAG_LINK, attributes.c_str());
      cairo_tag_end(cr, CAIRO_TAG_LINK);
    }
  }

  // The outline: the headings of the last copy as a tree by level, then the
  // contents and the index.
  void add_outline(cairo_surface_t* surface) const {
    if (description_ == nullptr || description_->copies.empty()) return;
    const described_copy& copy = description_->copies.back();
    std::array<int, 11> parent{};  // the last entry of each level; 0: the root
    for (const described_heading& h : copy.headings) {
      int above = CAIRO_PDF_OUTLINE_ROOT;
      // A skipped level is passed over: a level 3 heading directly after a level 1 heading hangs
      // under that one.
      for (int level = h.level - 1; level >= 1; --level)
        if (parent[static_cast<std::size_t>(level)] != 0) {
          above = parent[static_cast<std::size_t>(level)];
          break;
        }
      const std::string text = h.number.empty() ? h.title : h.number + " " + h.title;
      const int id = cairo_pdf_surface_add_outline(surface, above, text.c_str(),
                                                   position(grid_, h.page, h.row).c_str(),
                                                   cairo_pdf_outline_flags_t{});
      parent[static_cast<std::size_t>(h.level)] = id;
      // Forgets the deeper entries, so with levels 1, 2, 1, 3 the last heading goes under the
      // second level 1, not under the older level 2.
      for (int deeper = h.level + 1; deeper <= 10; ++deeper)
        parent[static_cast<std::size_t>(deeper)] = 0;
    }
    // In the order of their pages.
    std::pair<const described_listing*, const char*> listings[] = {{&copy.contents, "Contents"},
                                                                   {&copy.index, "Index"}};
    // A page of 0 marks an absent listing, which the loop skips whatever the order.
    if (copy.index.page < copy.contents.page) std::swap(listings[0], listings[1]);
    for (const auto& [entry, name] : listings) {
      const described_listing& listing = *entry;
      if (listing.page == 0) continue;
      cairo_pdf_surface_add_outline(
          surface, CAIRO_PDF_OUTLINE_ROOT, listing.title.empty() ? name : listing.title.c_str(),
          position(grid_, listing.page, listing.row).c_str(), cairo_pdf_outline_flags_t{});
    }
  }

 private:
  const list_description* description_;
  const grid_layout& grid_;
  std::vector<std::vector<const described_link*>> links_;
};

// The visitor of the list's pages and rows that draws them.
class page_painter {
 public:
  page_painter(cairo_t* cr, list_encoding encoding, const grid_layout& grid, list_font& font,
               const page_extras& extras)
      : cr_(cr), encoding_(encoding), grid_(grid), font_(font), extras_(extras) {
    glyphs_.reserve(widest_row_reserve);
    clusters_.reserve(widest_row_reserve);
    utf8_.reserve(4 * widest_row_reserve);
  }

  // The page before is finished only now: its collected glyphs must be drawn before
  // cairo_show_page ends it. The last page has no successor, so write_pdf finishes that one.
  void page() {
    flush();
    if (pages_ > 0) cairo_show_page(cr_);
    ++pages_;
    row_ = 0;
    extras_.begin(cr_, cairo_get_target(cr_), pages_);
  }

  // Collects one glyph and one cluster for each character and leaves the drawing to flush.
  // Positions come from the grid and not from the glyphs, which keeps the columns aligned.
  void row(std::string_view bytes) {
    const double y = grid_.baseline + row_ * grid_.pitch;
    ++row_;
    decode_row(encoding_, bytes, text_);
    double x = grid_.left;
    for (char32_t c : text_) {
      glyphs_.push_back({font_.glyph(c), x, y});
      const std::size_t before = utf8_.size();
      platform::cp437::append_utf8(utf8_, c);
      // The cluster ties the character's UTF-8 bytes to its one glyph, for instance three bytes
      // for a box-drawing character, so that copied text matches.
      clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
      x += grid_.advance;
    }
  }

  // The clusters must add up to exactly the bytes and glyphs passed, or cairo sets an error;
  // therefore all three are filled and cleared together. Clearing keeps their memory for the next
  // page.
  void flush() {
    if (glyphs_.empty()) return;
    cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
    glyphs_.clear();
    clusters_.clear();
    utf8_.clear();
  }

  int pages() const { return pages_; }

 private:
  static constexpr std::size_t widest_row_reserve = 400;
  cairo_t* cr_;
  list_encoding encoding_;
  const grid_layout& grid_;
  list_font& font_;
  const page_extras& extras_;
  int pages_ = 0;
  int row_ = 0;
  std::u32string text_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

}  // namespace

bool write_pdf(std::string_view list, list_encoding encoding, const sheet& paper,
               const grid_layout& grid, list_font& font, const pdf_metadata& metadata,
               const list_description* description, pdf_sink sink, void* target,
               std::string& error) {
  // cairo may call the sink until the surface is finished, so the closure must live that long.
  sink_closure closure{sink, target};
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write_to_sink, &closure, paper.width, paper.height);
  const std::pair<cairo_pdf_metadata_t, const std::string&> fields[] = {
      {CAIRO_PDF_METADATA_TITLE, metadata.title},
      {CAIRO_PDF_METADATA_AUTHOR, metadata.author},
      {CAIRO_PDF_METADATA_SUBJECT, metadata.subject},
      {CAIRO_PDF_METADATA_CREATOR, metadata.creator},
      {CAIRO_PDF_METADATA_CREATE_DATE, metadata.created},
  };
  for (const auto& [field, value] : fields)
    if (!value.empty()) cairo_pdf_surface_set_metadata(surface, field, value.c_str());
  cairo_t* cr = cairo_create(surface);

  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting, metrics and outlines scale with the font size instead of snapping to pixels,
  // as the grid's computed positions expect.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, grid.font_size);
  cairo_set_source_rgb(cr, 0, 0, 0);

  const page_extras extras(description, grid);
  page_painter painter(cr, encoding, grid, font, extras);
  // cairo writes the structure elements of links only inside a structure
  // element (without one the PDF refers to objects it never writes).
  if (description != nullptr) cairo_tag_begin(cr, "Document", "");
  scan_list(list, painter);
  painter.flush();
  if (description != nullptr) cairo_tag_end(cr, "Document");
  if (painter.pages() > 0) cairo_show_page(cr);
  extras.add_outline(surface);

  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  // Finishing writes the rest of the PDF, so a sink failure may show only now; an earlier drawing
  // error takes precedence.
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace satzpro::pdf
