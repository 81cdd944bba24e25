// For tests about other lines on standard error: the run's last line that
// counts the logged problems, taken out.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace satzpro {

inline bool is_summary_line(const std::string& line) {
  return line.rfind("satzpro: ", 0) == 0 &&
         (line.find("; see the error log ") != std::string::npos ||
          line.find(" in the error log ") != std::string::npos);
}

inline std::vector<std::string> without_summary(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), is_summary_line), lines.end());
  return lines;
}

}  // namespace satzpro
