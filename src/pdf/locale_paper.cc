#include <langinfo.h>

#include <cstdint>

#include "pdf/page_geometry.h"

namespace satzpro::pdf {

namespace {

// glibc gives the paper of LC_PAPER in millimetres (210 x 297 for A4, 216 x
// 279 for Letter) as a word in the low 32 bits of what nl_langinfo returns.
unsigned paper_millimetres(nl_item item) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item)));
}

}  // namespace

paper_size locale_paper() {
  const bool letter =
      paper_millimetres(_NL_PAPER_WIDTH) == 216 && paper_millimetres(_NL_PAPER_HEIGHT) == 279;
  return letter ? paper_size::letter : paper_size::a4;
}

}  // namespace satzpro::pdf
