// The list writer's rows: the binding margin's blanks, the first
// width_in_use columns of the page-image row and CR LF, a form feed before
// row 1; rows written one after another lie one after another in the
// buffer, whatever the pieces the copy uses write past a row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "output/list_writer.h"

namespace satzpro::output {
namespace {

TEST(ListWriter, RowsOfEveryWidthAndMarginFollowEachOther) {
  auto s = std::make_unique<program_state>();
  for (int row = 1; row <= 3; ++row)
    for (int c = 1; c <= line_width; ++c)
      s->page.page_image[static_cast<std::size_t>(row - 1)].at(c) =
          static_cast<char>('A' + (c + row) % 26);
  struct setting {
    int width, margin;
  };
  for (const setting t : {setting{1, 0},
                          {16, 0},
                          {74, 0},
                          {79, 3},
                          {80, 0},
                          {81, 0},
                          {80, 17},
                          {160, 5},
                          {255, 0},
                          {255, 40},
                          {74, 99}}) {
    s->page.width_in_use = t.width;
    s->input.binding_margin = t.margin;
    s->io.list.length = 0;
    std::string expected;
    for (int row = 1; row <= 3; ++row) {
      write_list_line(*s, row);
      if (row == 1) expected += '\x0C';
      expected += std::string(static_cast<std::size_t>(t.margin), ' ');
      expected += std::string(s->page.page_image[static_cast<std::size_t>(row - 1)].view().substr(
          0, static_cast<std::size_t>(t.width)));
      expected += "\r\n";
    }
    EXPECT_EQ(std::string(s->io.list.buffer.get(), s->io.list.length), expected)
        << "width " << t.width << " margin " << t.margin;
  }
}

// A row that just fits at the end of the buffer goes there without a
// flush, and nothing is written beyond the buffer (the sanitizer build sees
// a piece that would run past it).
TEST(ListWriter, ARowThatJustFitsEndsTheBuffer) {
  auto s = std::make_unique<program_state>();
  for (int c = 1; c <= line_width; ++c)
    s->page.page_image[4].at(c) = static_cast<char>('a' + c % 26);
  for (const int width : {1, 20, 61, 62, 74, 80}) {
    s->page.width_in_use = width;
    s->input.binding_margin = 0;
    // The room the writer asks for: the row, CR LF and 16 bytes for the
    // margin's last piece.
    const std::size_t need = static_cast<std::size_t>(width) + 2 + 16;
    s->io.list.length = list_buffer_size - need;
    write_list_line(*s, 5);
    ASSERT_EQ(s->io.list.length, list_buffer_size - 16) << "width " << width;
    const std::string tail(s->io.list.buffer.get() + list_buffer_size - need,
                           static_cast<std::size_t>(width) + 2);
    EXPECT_EQ(tail,
              std::string(s->page.page_image[4].view().substr(0, static_cast<std::size_t>(width))) +
                  "\r\n")
        << "width " << width;
  }
}

}  // namespace
}  // namespace satzpro::output
