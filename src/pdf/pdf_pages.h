// Draws the pages of a list onto cairo's PDF surface: every row at the grid's
// columns in the list font, each character with its text, blanks included,
// so that the PDF can be searched and copied row for row.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "pdf/list_font.h"
#include "pdf/outline_reader.h"
#include "pdf/page_geometry.h"
#include "pdf/row_text.h"

namespace satzpro::pdf {

// What the PDF says about itself.
struct pdf_metadata {
  std::string title;  // none when empty
  std::string author;
  std::string subject;
  std::string creator;
  std::string created;  // ISO 8601
};

// Where the bytes of the PDF go; false when they could not be written.
using pdf_sink = bool (*)(void* target, const unsigned char* data, unsigned int size);

// Writes the pages of the list (measured before: every row decodes) as a
// PDF on sheets of the given size; false, with cairo's reason, when it fails.
// With a description of the list (checked against it before): an outline
// of the last copy's headings and its contents and index, page labels as
// the run counted the pages, and a link on every contents row and index
// page number.
bool write_pdf(std::string_view list, list_encoding encoding, const sheet& paper,
               const grid_layout& grid, list_font& font, const pdf_metadata& metadata,
               const list_description* description, pdf_sink sink, void* target,
               std::string& error);

}  // namespace satzpro::pdf
