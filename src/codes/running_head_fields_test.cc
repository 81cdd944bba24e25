// The fields of the running heads written from what the page set-up found,
// against the scans of every page: a table of header and footer rows with
// codes, printed over a run of pages whose numbers and headings change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codes/codes.h"

namespace satzpro::codes {
namespace {

line row_of(std::string_view text) {
  line l;
  l.assign(text);
  return l;
}

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// A page: its number, the next one, and the current headings.
struct page_values {
  int page, next;
  std::vector<std::string> numbers, titles;  // levels 1.. as far as given
};

// Page numbers across 9/10, 99/100 and 999/0 (0 shows as blanks), headings
// long, short, missing and all blank; a row left blank stays blank on the
// pages after.
const std::vector<page_values> pages = {
    {1, 2, {}, {}},
    {9, 10, {"1"}, {"Einleitung"}},
    {10, 11, {"1", "1.1"}, {"Einleitung", "Vom Aufbau"}},
    {99, 100, {"2"}, {std::string(65, 'T')}},
    {100, 101, {"2", "2.3", "2.3.1"}, {"Lang", std::string(70, 'U'), "kurz"}},
    {998, 999, {"", "", ""}, {"", "Nur Titel"}},
    {999, 0, {"4"}, {"Anhang"}},
    {0, 0, {"3"}, {""}},
};

void set_page(program_state& s, const page_values& v) {
  s.page.page_number = v.page;
  s.page.next_page_number = v.next;
  for (std::size_t k = 0; k < 10; ++k) {
    s.headings.level_numbers[k].assign(k < v.numbers.size() ? v.numbers[k] : "");
    s.headings.level_titles[k].assign(k < v.titles.size() ? v.titles[k] : "");
  }
}

// A page of `header` header rows, 5 body rows and `footer` footer rows of
// page width `width`, its running heads drawn into the page image as the
// set-up draws them.
void set_up(program_state& s, int width, const std::vector<line>& header,
            const std::vector<line>& footer) {
  page_record& p = s.page;
  p.width_in_use = width;
  p.first_body_line = static_cast<int>(header.size()) + 1;
  p.last_body_line = static_cast<int>(header.size()) + 5;
  p.lines_per_page = p.last_body_line + static_cast<int>(footer.size());
  for (std::size_t i = 0; i < header.size(); ++i)
    p.page_image[i] = s.commands.header_lines[i] = header[i];
  for (std::size_t i = 0; i < footer.size(); ++i)
    p.page_image[static_cast<std::size_t>(p.last_body_line) + i] = s.commands.footer_lines[i] =
        footer[i];
}

void fill_heads(program_state& s) {
  const page_record& p = s.page;
  for (int n = 1; n <= p.lines_per_page; ++n)
    if (n < p.first_body_line || n > p.last_body_line)
      fill_running_head_row(s, n, n < p.first_body_line);
}

// Prints every page of `pages` twice over the same rows: once from what the
// set-up found, once by the scans of every page; the rows must agree after
// every page.
void expect_same_rows(int width, const std::vector<line>& header, const std::vector<line>& footer,
                      bool found) {
  auto fast = std::make_unique<program_state>();
  auto general = std::make_unique<program_state>();
  set_up(*fast, width, header, footer);
  set_up(*general, width, header, footer);
  find_running_head_fields(*fast);
  EXPECT_EQ(fast->page.head_fields.pass_found != 0, found) << "width " << width;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    set_page(*fast, pages[k]);
    set_page(*general, pages[k]);
    fill_heads(*fast);
    fill_heads(*general);
    for (int n = 1; n <= fast->page.lines_per_page; ++n)
      ASSERT_EQ(fast->page.page_image[static_cast<std::size_t>(n - 1)].view(),
                general->page.page_image[static_cast<std::size_t>(n - 1)].view())
          << "width " << width << " page " << k << " row " << n;
  }
}

TEST(RunningHeadFields, RowsMatchTheScansOfEveryPage) {
  const std::vector<line> header = {
      row_of("Handbuch der Textverarbeitung      Stand 05.03.92        Seite &S1"),
      row_of("Kapitel &IN0   &IT0"),
      row_of("Abschnitt &IN1   &IT1"),
      row_of(""),
      // A title running on over a long run of blanks, and codes that are
      // none.
      row_of("&IT2" + blanks(80) + "|"),
      row_of("&&S1 &S&S2 &S3 &I&IN1 &IX1 &INx &IT"),
      // Codes at the right edge of the narrower pages.
      row_of(blanks(64) + "&IN2 &S2"),
      row_of(blanks(68) + "&S1&IT3"),
      // Only codes: blank once the values are blank.
      row_of("&S2"),
      row_of("&IN0&S2"),
      row_of("&IN1"),
  };
  const std::vector<line> footer = {
      row_of("gedruckt am 05.03.92                            weiter auf Seite &S2"),
      row_of("&IN1"),
      row_of("   &IT0 &IN9 &IT9 &S1"),
  };
  for (const int width : {60, 67, 70, 72, 74, 76, 100, 255})
    expect_same_rows(width, header, footer, true);
}

TEST(RunningHeadFields, RowsWithMoreCodesThanTheTableLeaveThemToTheScans) {
  std::string many;
  for (int k = 0; k < 60; ++k) many += k % 2 == 0 ? "&S1 " : "&IN1";
  expect_same_rows(255, {row_of(many)}, {row_of("&S2")}, false);
}

// Written out by hand: page 10 of chapter 1, section 1.1 "Vom Aufbau".
TEST(RunningHeadFields, FillsTheFieldsOfAPage) {
  auto s = std::make_unique<program_state>();
  set_up(*s, 74, {row_of("Seite &S1 von &S2"), row_of("&IN1 &IT1")}, {row_of("Kapitel &IN0|")});
  find_running_head_fields(*s);
  set_page(*s, pages[2]);
  fill_heads(*s);
  EXPECT_EQ(s->page.page_image[0].view(), row_of("Seite  10 von  11").view());
  EXPECT_EQ(s->page.page_image[1].view(), row_of("1.1  Vom Aufbau").view());
  // "&IN0" takes the number of level 1 over its four columns; "|" stops it.
  EXPECT_EQ(s->page.page_image[7].view(), row_of("Kapitel 1   |").view());
}

// A pass that sets up no page prints with the rows of the pass before: what
// that set-up found is not taken for the definitions of this pass.
TEST(RunningHeadFields, APassWithoutSetUpScansItsRows) {
  auto fast = std::make_unique<program_state>();
  auto general = std::make_unique<program_state>();
  set_up(*fast, 74, {row_of("Seite &S1")}, {});
  find_running_head_fields(*fast);
  for (program_state* s : {fast.get(), general.get()}) {
    s->run.pass_number = 2;
    set_up(*s, 74, {row_of("&IT0 Seite &S1")}, {});
    set_page(*s, pages[2]);
  }
  fill_heads(*fast);
  fill_heads(*general);
  EXPECT_EQ(fast->page.page_image[0].view(), general->page.page_image[0].view());
  EXPECT_EQ(fast->page.page_image[0].view(), row_of("EinleSeite  10").view());
}

}  // namespace
}  // namespace satzpro::codes
