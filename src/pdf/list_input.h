// Reads a list file whole.
#pragma once

#include <string>

namespace satzpro::pdf {

// Reads the file (standard input for "-") into text; false, with the
// system's reason, when it cannot be opened or read.
bool read_list(const std::string& name, std::string& text, std::string& error);

}  // namespace satzpro::pdf
