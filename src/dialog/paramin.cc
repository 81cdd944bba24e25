// Interim: names from the command line only ("DOC LIST ERR" or "DOC;").
#include "dialog/paramin.h"

#include <string>
#include <vector>

namespace satzpro::dialog {

int PARAMIN(platform::platform& sys, file_name& document_name, file_name& list_name,
            file_name& error_log_name, int& screen_line, int& screen_column) {
  (void)screen_line;
  (void)screen_column;
  std::string cl = sys.command_line();
  std::vector<std::string> words;
  std::string w;
  for (char ch : cl) {
    if (ch == ' ' || ch == ',' || ch == ';') {
      if (!w.empty()) words.push_back(w);
      w.clear();
      if (ch == ';') break;
    } else {
      w.push_back(ch);
    }
  }
  if (!w.empty()) words.push_back(w);
  auto with_ext = [](std::string n, const char* ext) {
    if (n.find('.') == std::string::npos) n += ext;
    return n;
  };
  std::string doc = words.size() > 0 ? with_ext(words[0], ".DOC") : ".DOC";
  std::string base = doc.substr(0, doc.find('.'));
  document_name.assign(doc);
  list_name.assign(words.size() > 1 ? with_ext(words[1], ".LST") : base + ".LST");
  error_log_name.assign(words.size() > 2 ? with_ext(words[2], ".FHL") : base + ".FHL");
  return 0;
}

}  // namespace satzpro::dialog
