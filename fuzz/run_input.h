// One fuzz input run through the whole program in memory: the input is cut
// into a document and an included file, the program formats them on the
// test platform, and the run must end within a work bound that grows
// linearly with what it was given to read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace satzpro::fuzz {

// Between the document and the included file; without it the whole input is
// the document and "I.DOC" does not exist.
inline constexpr std::string_view included_separator = "\n==I.DOC==\n";

// Upper bound of the work units (fake_platform work_count::units) that a
// correct run may need for this document and included file.
std::size_t work_bound(std::string_view document, std::string_view included);

// Runs the input; returns normally when the run kept every promise, calls
// abort() with a "finding:" message on stderr otherwise.
void run_input(const std::uint8_t* data, std::size_t size);

}  // namespace satzpro::fuzz
