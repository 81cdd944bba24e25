// The list file: page rows go through a 512 KiB buffer to the file layer,
// as CP437 bytes or, when asked for, in UTF-8.
#include "output/list_writer.h"

#include <array>
#include <cstring>
#include <string>

#include "bytes/byte_copy.h"
#include "output/failure_screens.h"
#include "output/file_names.h"
#include "output/output_check.h"
#include "platform/cp437.h"

namespace satzpro::output {

using platform::file_id;

void open_list_file(program_state& s) {
  if (s.io.failed(open_file(s, file_id::list, platform::direction::output)))
    show_io_failure(s, output_file::list, file_operation::open);
  begin_output(s, output_file::list);
  s.io.list.open = true;
  s.io.list.length = 0;
  s.io.sys->guard_output(file_id::list, s.io.list.buffer.get(), &s.io.list.length);
}

void flush_list(program_state& s) {
  output_stream& out = s.io.list;
  if (!out.open || out.length == 0) return;
  // The count goes to 0 first: a signal during the write must not write
  // these bytes a second time.
  const std::size_t n = out.length;
  out.length = 0;
  s.outline.list_bytes += n;
  if (s.io.failed(s.io.sys->write(file_id::list, out.buffer.get(), n)))
    show_io_failure(s, output_file::list, file_operation::write);
}

void close_list_file(program_state& s) {
  flush_list(s);
  s.io.list.open = false;
  if (s.io.failed(s.io.sys->close(file_id::list)))
    show_io_failure(s, output_file::list, file_operation::close);
}

namespace {

// The UTF-8 form of every CP437 byte of the page (control bytes as their
// glyphs): its length, then its bytes.
struct utf8_forms {
  std::array<std::array<char, 4>, 256> form{};
  utf8_forms() {
    for (int b = 0; b < 256; ++b) {
      const std::string u = platform::cp437::utf8_of_text(std::string(1, static_cast<char>(b)));
      auto& f = form[static_cast<std::size_t>(b)];
      f[0] = static_cast<char>(u.size());
      for (std::size_t k = 0; k < u.size(); ++k) f[k + 1] = u[k];
    }
  }
};

// The row as write_list_line writes it, each byte in its UTF-8 form (form
// feed, blanks, CR and LF are single bytes in both). Out of line: the
// usual row takes the plain copy below.
[[gnu::noinline]] void write_list_line_utf8(program_state& s, int row) {
  static const utf8_forms forms;
  output_stream& out = s.io.list;
  const int margin = s.input.binding_margin;
  const int width = s.page.width_in_use;
  const std::size_t need = 1 + static_cast<std::size_t>(margin + 3 * width) + 2;
  if (out.length + need > list_buffer_size) flush_list(s);
  char* p = out.buffer.get() + out.length;
  if (row == 1) *p++ = '\x0C';
  std::memset(p, ' ', static_cast<std::size_t>(margin));
  p += margin;
  const char* text = s.page.page_image[static_cast<std::size_t>(row - 1)].data();
  for (int i = 0; i < width; ++i) {
    const auto& f = forms.form[static_cast<unsigned char>(text[i])];
    if (f[0] == 1) {
      *p++ = f[1];
    } else {
      std::memcpy(p, f.data() + 1, static_cast<std::size_t>(f[0]));
      p += f[0];
    }
  }
  *p++ = '\r';
  *p++ = '\n';
  out.length = static_cast<std::size_t>(p - out.buffer.get());
}

}  // namespace

void write_list_line(program_state& s, int row) {
  if (s.options.list_encoding == text_encoding::utf8) {
    write_list_line_utf8(s, row);
    return;
  }
  output_stream& out = s.io.list;
  const int margin = s.input.binding_margin;
  const int width = s.page.width_in_use;
  // Room for the row and for the last 16-byte piece of the margin's blanks.
  const std::size_t need = 1 + static_cast<std::size_t>(margin + width) + 2 + 16;
  if (out.length + need > list_buffer_size) flush_list(s);
  char* p = out.buffer.get() + out.length;
  if (row == 1) *p++ = '\x0C';
  // The margin in whole pieces of blanks; what a piece writes past it is
  // overwritten by the row.
  for (int i = 0; i < margin; i += 16) blank_fixed<16>(p + i);
  p += margin;
  // The usual row of up to 80 columns in one fixed copy of 80 bytes, where
  // the buffer has room for it: what it writes past the row is overwritten
  // by the CR LF and the next row, or lies beyond the buffered bytes.
  const char* text = s.page.page_image[static_cast<std::size_t>(row - 1)].data();
  if (width <= 80 && out.buffer.get() + list_buffer_size - p >= 80)
    copy_fixed<80>(p, text);
  else
    copy_bytes(p, text, static_cast<std::size_t>(width));
  p += width;
  std::memcpy(p, "\r\n", 2);
  p += 2;
  out.length = static_cast<std::size_t>(p - out.buffer.get());
}

}  // namespace satzpro::output
