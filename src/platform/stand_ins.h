// The typographic characters that editors and word processors put into a
// text on their own and that code page 437 lacks: read from UTF-8 as a
// one-column stand-in of the code page, or as nothing.
#pragma once

namespace satzpro::platform {

// The answer for a character that takes no column: it is left out.
constexpr int no_column = -2;

// The stand-in of a code point: "'" for the single quotes and the prime,
// '"' for the double quotes and the double prime, "-" for the hyphens, the
// dashes and the minus sign, 0xFF (the no-break space) for the narrow
// no-break space, no_column for the soft hyphen, the zero-width space and
// the zero-width no-break space (U+FEFF); -1 for every other character.
int stand_in(char32_t code_point);

}  // namespace satzpro::platform
