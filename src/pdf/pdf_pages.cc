#include "pdf/pdf_pages.h"

#include <cairo-pdf.h>

#include <utility>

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

// The visitor of the list's pages and rows that draws them.
class page_painter {
 public:
  page_painter(cairo_t* cr, list_encoding encoding, const grid_layout& grid, list_font& font)
      : cr_(cr), encoding_(encoding), grid_(grid), font_(font) {
    glyphs_.reserve(widest_row_reserve);
    clusters_.reserve(widest_row_reserve);
    utf8_.reserve(4 * widest_row_reserve);
  }

  void page() {
    flush();
    if (pages_ > 0) cairo_show_page(cr_);
    ++pages_;
    row_ = 0;
  }

  void row(std::string_view bytes) {
    const double y = grid_.baseline + row_ * grid_.pitch;
    ++row_;
    decode_row(encoding_, bytes, text_);
    double x = grid_.left;
    for (char32_t c : text_) {
      glyphs_.push_back({font_.glyph(c), x, y});
      const std::size_t before = utf8_.size();
      platform::cp437::append_utf8(utf8_, c);
      clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
      x += grid_.advance;
    }
  }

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
               pdf_sink sink, void* target, std::string& error) {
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
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, grid.font_size);
  cairo_set_source_rgb(cr, 0, 0, 0);

  page_painter painter(cr, encoding, grid, font);
  scan_list(list, painter);
  painter.flush();
  if (painter.pages() > 0) cairo_show_page(cr);

  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
  return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace satzpro::pdf
