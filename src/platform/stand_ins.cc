#include "platform/stand_ins.h"

#include <array>

namespace satzpro::platform {

namespace {

struct stand_in_row {
  char32_t code_point;
  int byte;
};

constexpr std::array<stand_in_row, 20> stand_ins = {{
    {0x00AD, no_column},  // soft hyphen
    {0x200B, no_column},  // zero-width space
    {0x2010, '-'},        // hyphen
    {0x2011, '-'},        // non-breaking hyphen
    {0x2012, '-'},        // figure dash
    {0x2013, '-'},        // en dash
    {0x2014, '-'},        // em dash
    {0x2018, '\''},       // left single quotation mark
    {0x2019, '\''},       // right single quotation mark
    {0x201A, '\''},       // single low-9 quotation mark
    {0x201B, '\''},       // single high-reversed-9 quotation mark
    {0x201C, '"'},        // left double quotation mark
    {0x201D, '"'},        // right double quotation mark
    {0x201E, '"'},        // double low-9 quotation mark
    {0x201F, '"'},        // double high-reversed-9 quotation mark
    {0x202F, 0xFF},       // narrow no-break space
    {0x2032, '\''},       // prime
    {0x2033, '"'},        // double prime
    {0x2212, '-'},        // minus sign
    {0xFEFF, no_column},  // zero-width no-break space, the byte order mark
}};

}  // namespace

int stand_in(char32_t code_point) {
  for (const stand_in_row& row : stand_ins)
    if (row.code_point == code_point) return row.byte;
  return -1;
}

}  // namespace satzpro::platform
