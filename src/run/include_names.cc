/*
 * Turns the include name written in the document into a path that can be opened, matching
 * DOS-style names against the real directories. The name is split into a drive and parts, and the
 * parts are walked one by one from the drive's root, an exact name being taken before a variant
 * from the directory listing. Results and listings are kept in s.dos_names, so the path handed out
 * for opening and the reason printed after a failure come from the same walk. With the dos_names
 * option off, the written name is used as it is.
 */
#include "run/include_names.h"

#include <vector>

#include "output/error_log.h"
#include "output/file_names.h"
#include "output/standard_error.h"
#include "platform/dos_names.h"

namespace satzpro::run {

using face::message;
using platform::file_kind;

namespace {

// How a directory is named on standard error: "." for the current one.
std::string shown_directory(const std::string& directory) {
  return directory.empty() ? std::string(".") : output::shown_name(directory);
}

// The names of `directory` by their keys, listed at its first use.
const platform::case_index& listing(program_state& s, const std::string& directory) {
  // A directory is read once; entries created later are not seen through this index.
  auto it = s.dos_names.listings.find(directory);
  if (it == s.dos_names.listings.end()) {
    std::vector<std::string> names;
    s.io.sys->list_directory(directory.empty() ? std::string(".") : directory, names);
    it = s.dos_names.listings.emplace(directory, platform::case_index(names)).first;
  }
  return it->second;
}

resolved_include resolve(program_state& s, const std::string& written) {
  resolved_include r;
  const std::string shown = output::shown_name(written);
  // Returns a copy of r, so any other field must be set before the call.
  auto fail = [&](message m, std::initializer_list<std::string_view> args) {
    r.reason = face::line(output::program, m, args);
    return r;
  };
  const platform::dos_path path = platform::split_dos_path(written);
  std::string root;
  // 'C' picks entry 2; the index needs an upper-case letter. An empty entry starts the walk in the
  // current directory, as a name without a drive does.
  if (path.drive != '\0') root = s.options.dos_drives[static_cast<std::size_t>(path.drive - 'A')];
  if (!root.empty() && root.back() != '/') root.push_back('/');
  // The directories from the root to the one the next part is looked up in.
  std::vector<std::string> directories{root};
  for (std::size_t i = 0; i < path.parts.size(); ++i) {
    const std::string part(path.parts[i]);
    const bool last = i + 1 == path.parts.size();
    // This refers into the vector, so each push or pop below must be followed by leaving this
    // pass.
    const std::string& here = directories.back();
    if (part == ".") continue;
    if (part == "..") {
      if (directories.size() == 1)
        return fail(message::dos_above_root, {shown, shown_directory(root)});
      directories.pop_back();
      continue;
    }
    const std::string shown_part = output::shown_name(part);
    const file_kind exact = s.io.sys->kind_of(here + part);
    if (exact != file_kind::missing) {
      if (last) {
        r.found = true;
        r.path = here + part;
        return r;
      }
      if (exact != file_kind::directory)
        return fail(message::dos_not_a_directory, {shown, shown_part, shown_directory(here)});
      directories.push_back(here + part + "/");
      continue;
    }
    std::vector<std::string> variants = listing(s, here).variants(part);
    if (!last)
      std::erase_if(variants, [&](const std::string& name) {
        // Only directories can carry the walk further, so a file of similar name does not make a
        // middle part ambiguous.
        return s.io.sys->kind_of(here + name) != file_kind::directory;
      });
    if (variants.size() == 1) {
      if (last) {
        r.found = true;
        r.path = here + variants.front();
        return r;
      }
      directories.push_back(here + variants.front() + "/");
      continue;
    }
    if (last) {
      r.last_part_failed = true;
      r.directory = here;
      r.last_part = part;
    }
    if (variants.empty())
      return fail(last ? message::dos_no_file : message::dos_no_directory,
                  {shown, shown_part, shown_directory(here)});
    std::string names;
    for (const std::string& name : variants) {
      if (!names.empty()) names += ", ";
      names += output::shown_name(name);
    }
    return fail(message::dos_more_than_one, {shown, shown_part, shown_directory(here), names});
  }
  // The name ends in a directory (or is the root): its open fails.
  r.found = true;
  // Parts "SUB", ".." go from "" to "SUB/" and back to "", which gives ".".
  r.path = directories.back().empty() ? std::string(".") : directories.back();
  return r;
}

}  // namespace

const resolved_include& resolve_include(program_state& s) {
  const std::string written = output::system_name(s, platform::file_id::included);
  // Failures are kept too, under the name as written.
  auto [it, fresh] = s.dos_names.by_name.try_emplace(written);
  if (fresh) it->second = resolve(s, written);
  return it->second;
}

bool included_file_path(program_state& s, std::string& path) {
  if (!s.options.dos_names) {
    path = output::system_name(s, platform::file_id::included);
    return true;
  }
  const resolved_include& r = resolve_include(s);
  path = r.path;
  return r.found;
}

void explain_unresolved_include(program_state& s) {
  if (output::entries_on_standard_error(s)) s.io.sys->diagnostic(resolve_include(s).reason);
}

}  // namespace satzpro::run
