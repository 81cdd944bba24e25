// Include names read as DOS names (--dos-names) on the test platform: the
// file each name opens, the lines on standard error, and the cost: which
// directories are listed, and how often.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

using platform::fake_platform;
using platform::file_id;
using lines = std::vector<std::string>;

// A page of one body row per include; `includes` are the names after
// "..ED=".
std::string document(const lines& includes, int copies = 1) {
  std::string doc = "..FTZ=2\r\n..AK=" + std::to_string(copies) + "\r\n";
  for (const std::string& name : includes) doc += "..ED=" + name + "\r\n";
  return doc + "Ende\r\n";
}

struct outcome {
  lines opened;       // the names the include opens took, in order
  lines diagnostics;  // standard error
  lines listed;       // the directories listed, in order
};

run_options dos(bool on = true) {
  run_options o;
  o.quiet = true;
  o.dos_names = on;
  return o;
}

outcome run(fake_platform& sys, const std::string& doc, const run_options& options) {
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", doc);
  run::run_program(sys, options);
  return {sys.opened(file_id::included), sys.diagnostics(), sys.listed()};
}

outcome run(const lines& files, const std::string& doc, const run_options& options) {
  fake_platform sys;
  for (const std::string& f : files) sys.add_file(f, "x\r\n");
  return run(sys, doc, options);
}

constexpr const char* failed_003 = "T.DOC:3: error 003: unzulässiger Dateiname 2 ";

TEST(IncludeNames, ResolvedPartByPart) {
  const struct {
    const char* what;
    lines files;
    std::string include;
    lines opened;
    lines explained;  // the line after the 003 line, if any
  } cases[] = {
      {"lowered by a copy tool", {"texte/kap1.doc"}, "TEXTE\\KAP1.DOC", {"texte/kap1.doc"}, {}},
      {"as written", {"TEXTE/KAP1.DOC"}, "TEXTE\\KAP1.DOC", {"TEXTE/KAP1.DOC"}, {}},
      {"mixed case", {"TeXtE/Kap1.Doc"}, "TEXTE\\KAP1.DOC", {"TeXtE/Kap1.Doc"}, {}},
      {"drive and leading backslash",
       {"briefe/anlage.doc"},
       "C:\\BRIEFE\\ANLAGE.DOC",
       {"briefe/anlage.doc"},
       {}},
      {"small drive letter without a backslash", {"kap1.doc"}, "c:KAP1.DOC", {"kap1.doc"}, {}},
      {"dot and dot-dot inside the drive",
       {"texte/kap1.doc"},
       "TEXTE\\.\\..\\texte\\KAP1.DOC",
       {"texte/kap1.doc"},
       {}},
      {"the exact name before its variants",
       {"KAP1.DOC", "kap1.doc"},
       "KAP1.DOC",
       {"KAP1.DOC"},
       {}},
      {"two variants",
       {"kap1.doc", "KAP1.DOC"},
       "Kap1.Doc",
       {},
       {"satzpro: Kap1.Doc: more than one name for Kap1.Doc in .: KAP1.DOC, kap1.doc"}},
      {"no such directory",
       {"kap1.doc"},
       "TEXTE\\KAP1.DOC",
       {},
       {"satzpro: TEXTE\\KAP1.DOC: no directory TEXTE in . in any case"}},
      {"no such file",
       {"texte/kap2.doc"},
       "TEXTE\\KAP1.DOC",
       {},
       {"satzpro: TEXTE\\KAP1.DOC: no file KAP1.DOC in texte/ in any case"}},
      {"the exact directory, no backtracking",
       {"TEXTE/other.doc", "texte/kap1.doc"},
       "TEXTE\\KAP1.DOC",
       {},
       {"satzpro: TEXTE\\KAP1.DOC: no file KAP1.DOC in TEXTE/ in any case"}},
      {"a file where a directory must be",
       {"TEXTE", "texte/kap1.doc"},
       "TEXTE\\KAP1.DOC",
       {},
       {"satzpro: TEXTE\\KAP1.DOC: TEXTE in . is not a directory"}},
      {"a variant that is a file is no directory",
       {"texte", "Texte/kap1.doc"},
       "TEXTE\\KAP1.DOC",
       {"Texte/kap1.doc"},
       {}},
      {"above the root",
       {"kap1.doc"},
       "C:\\..\\KAP1.DOC",
       {},
       {"satzpro: C:\\..\\KAP1.DOC: \"..\" above the drive's root ."}},
      {"a question mark is no missing character",
       {"kap\xe2\x82\xac.doc"},
       "KAP?.DOC",
       {},
       {"satzpro: KAP?.DOC: no file KAP?.DOC in . in any case"}},
  };
  for (const auto& c : cases) {
    const outcome o = run(c.files, document({c.include}), dos());
    EXPECT_EQ(o.opened, c.opened) << c.what;
    lines expected;
    if (c.opened.empty()) {
      expected.push_back(failed_003 + std::string("[..ED=") + c.include.substr(0, 10) + "]");
      expected.insert(expected.end(), c.explained.begin(), c.explained.end());
    }
    EXPECT_EQ(o.diagnostics, expected) << c.what;
  }
}

// Without the option every name is the system's name as written, and no
// directory is listed.
TEST(IncludeNames, WithoutTheOptionAsWritten) {
  const outcome o = run({"texte/kap1.doc", "TEXTE\\KAP1.DOC"},
                        document({"TEXTE\\KAP1.DOC", "texte\\kap1.doc", "C:\\X"}), dos(false));
  EXPECT_EQ(o.opened, (lines{"TEXTE\\KAP1.DOC", "texte\\kap1.doc", "C:\\X"}));
  EXPECT_EQ(o.listed, lines{});
}

TEST(IncludeNames, MappedDrives) {
  run_options o = dos();
  o.dos_drives['C' - 'A'] = "archiv";
  o.dos_drives['D' - 'A'] = "/srv/d/";
  const outcome r = run(
      {"archiv/briefe/anlage.doc", "briefe/anlage.doc", "/srv/d/x.doc", "kap1.doc"},
      document({"C:\\BRIEFE\\ANLAGE.DOC", "\\BRIEFE\\ANLAGE.DOC", "d:X.DOC", "C:..\\KAP1.DOC"}), o);
  EXPECT_EQ(r.opened, (lines{"archiv/briefe/anlage.doc", "briefe/anlage.doc", "/srv/d/x.doc"}));
  EXPECT_EQ(r.diagnostics,
            (lines{"T.DOC:6: error 003: unzulässiger Dateiname 2 [..ED=C:..\\KAP1.]",
                   "satzpro: C:..\\KAP1.DOC: \"..\" above the drive's root archiv/"}));
}

// Each directory is listed once per run, and only where a part has no
// exact match; a name is resolved once, and the later copies open what the
// first found; its line is written in the first copy only.
TEST(IncludeNames, EachDirectoryListedOnce) {
  const lines files = {"texte/kap1.doc", "texte/kap2.doc", "KAP3.DOC", "x/y.doc"};
  const outcome o = run(files,
                        document({"TEXTE\\KAP1.DOC", "TEXTE\\KAP2.DOC", "TEXTE\\KAP1.DOC",
                                  "KAP3.DOC", "x\\y.doc", "TEXTE\\KAP9.DOC"},
                                 2),
                        dos());
  EXPECT_EQ(o.listed, (lines{".", "texte/"}));
  const lines one_copy = {"texte/kap1.doc", "texte/kap2.doc", "texte/kap1.doc", "KAP3.DOC",
                          "x/y.doc"};
  lines both = one_copy;
  both.insert(both.end(), one_copy.begin(), one_copy.end());
  EXPECT_EQ(o.opened, both);
  EXPECT_EQ(o.diagnostics,
            (lines{"T.DOC:8: error 003: unzulässiger Dateiname 2 [..ED=TEXTE\\KAP9]",
                   "satzpro: TEXTE\\KAP9.DOC: no file KAP9.DOC in texte/ in any case"}));
}

// A file that appears after the read-ahead resolved the name (here when the
// list file is opened) is not taken by the passes: one name, one file.
class appearing_file : public fake_platform {
 public:
  satzpro::platform::file_status open(file_id file, const std::string& name,
                                      satzpro::platform::direction dir) override {
    if (file == file_id::list) add_file("KAP1.DOC", "anders\r\n");
    return fake_platform::open(file, name, dir);
  }
};

TEST(IncludeNames, OneResolutionPerRun) {
  appearing_file sys;
  sys.add_file("kap1.doc", "x\r\n");
  const outcome o = run(sys, document({"KAP1.DOC"}, 2), dos());
  EXPECT_EQ(o.opened, (lines{"kap1.doc", "kap1.doc"}));
}

}  // namespace
}  // namespace satzpro
