// One fuzz input run through the whole program in memory: its first byte
// draws the options, the rest is cut into a document and an included file,
// the program formats them on the test platform, and the run must end
// within a work bound that grows linearly with what it was given to read.
// Runs of the same input must agree: whatever blocks the reads deliver,
// and, with a UTF-8 list, with the code-page list converted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/run_options.h"

namespace satzpro::fuzz {

// Between the document and the included file; without it the whole input is
// the document and "I.DOC" does not exist.
inline constexpr std::string_view included_separator = "\n==I.DOC==\n";

// The options the first byte of an input asks for: bit 0 --list-encoding=
// utf-8, bit 1 --strict, bit 2 --diagnostics.
run_options drawn_options(std::uint8_t byte);

// Upper bound of the work units (fake_platform work_count::units) that a
// correct run may need for this document and included file.
std::size_t work_bound(std::string_view document, std::string_view included);

// Runs the input; returns normally when the run kept every promise, calls
// abort() with a "finding:" message on stderr otherwise.
void run_input(const std::uint8_t* data, std::size_t size);

}  // namespace satzpro::fuzz
