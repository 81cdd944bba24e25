// The include names of a run read as DOS names (--dos-names): each name is
// resolved once, at its first use, and every later open, pass and check of
// the run takes that result; each directory is listed at most once.
#pragma once

#include <map>
#include <string>

#include "platform/dos_names.h"

namespace satzpro {

struct resolved_include {
  bool found = false;  // `path` names the file (its open may still fail)
  std::string path;    // the system's name the include open takes
  std::string reason;  // when not found: the line for standard error
  // When the last part found no single file in its directory: that
  // directory ("" is the current one, else ending in "/") and the part.
  bool last_part_failed = false;
  std::string directory;
  std::string last_part;
};

struct resolved_names {
  std::map<std::string, resolved_include> by_name;       // by the name as written
  std::map<std::string, platform::case_index> listings;  // by directory, as above
};

}  // namespace satzpro
