// An output that names an input through a link: real files in a temporary
// directory, the real platform.  The list file must never replace the
// document, and the error log neither the document nor the list file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix_platform.h"
#include "run/run_frame.h"

namespace satzpro {
namespace {

// A fresh directory under /tmp, removed with everything in it at the end.
class SameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/satzpro_same_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& name : created_) unlink(path(name).c_str());
    rmdir(dir_.c_str());
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
    created_.push_back(name);
  }
  void hard_link(const std::string& target, const std::string& name) {
    ASSERT_EQ(link(path(target).c_str(), path(name).c_str()), 0);
    created_.push_back(name);
  }
  void symbolic_link(const std::string& target, const std::string& name) {
    ASSERT_EQ(symlink(path(target).c_str(), path(name).c_str()), 0);
    created_.push_back(name);
  }
  bool exists(const std::string& name) const {
    struct stat st {};
    return lstat(path(name).c_str(), &st) == 0;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs the program on the three names; returns its exit code.
  int run(const std::string& doc, const std::string& list, const std::string& log) {
    const std::vector<std::string> names = {path(doc), path(list), path(log)};
    for (const std::string& w : {doc, list, log}) created_.push_back(w);
    platform::posix_platform sys(false);
    int code = run::run_program(sys, {}, dialog::read_command_names(names));
    sys.flush_screen();
    return code;
  }

  std::string dir_;
  std::vector<std::string> created_;
};

// One text line, a small page; no problem in it.
const std::string clean_document = "..FRR=20\r\n..FTS=21\r\n..FTZ=1\r\neins\r\n";

// Page 1 is printed by "..NS", then "..RZ=0" is rejected and opens the log.
const std::string faulty_document = "..FRR=20\r\n..FTS=21\r\n..FTZ=1\r\neins\r\n..NS\r\n..RZ=0\r\n";
const std::string first_page = "\feins" + std::string(17, ' ') + "\r\n";

TEST_F(SameFile, ListFileLinkedToTheDocumentFailsAndLeavesIt) {
  for (bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    unlink(path("L.LST").c_str());
    write("T.DOC", clean_document);
    if (hard)
      hard_link("T.DOC", "L.LST");
    else
      symbolic_link("T.DOC", "L.LST");
    EXPECT_EQ(run("T.DOC", "L.LST", "E.FHL"), 1);
    EXPECT_EQ(read("T.DOC"), clean_document);
    EXPECT_FALSE(exists("E.FHL"));
  }
}

// Refused before the list file is created, also by a run that would never
// write the log.
TEST_F(SameFile, ErrorLogLinkedToTheDocumentFailsBeforeAnythingIsCreated) {
  for (const std::string& document : {faulty_document, clean_document}) {
    for (bool hard : {true, false}) {
      SCOPED_TRACE(hard ? "hard link" : "symbolic link");
      write("T.DOC", document);
      unlink(path("E.FHL").c_str());
      unlink(path("L.LST").c_str());
      if (hard)
        hard_link("T.DOC", "E.FHL");
      else
        symbolic_link("T.DOC", "E.FHL");
      EXPECT_EQ(run("T.DOC", "L.LST", "E.FHL"), 1);
      EXPECT_EQ(read("T.DOC"), document);
      EXPECT_FALSE(exists("L.LST"));
    }
  }
}

TEST_F(SameFile, ErrorLogLinkedToTheListFileFailsAndKeepsTheList) {
  for (bool hard : {true, false}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    write("T.DOC", faulty_document);
    unlink(path("L.LST").c_str());
    unlink(path("E.FHL").c_str());
    write("L.LST", "");
    if (hard)
      hard_link("L.LST", "E.FHL");
    else
      symbolic_link("L.LST", "E.FHL");
    EXPECT_EQ(run("T.DOC", "L.LST", "E.FHL"), 1);
    EXPECT_EQ(read("T.DOC"), faulty_document);
    EXPECT_EQ(read("L.LST"), first_page);
  }
}

// The platform itself refuses an output on the file that is being read as
// the included file, through its name or a link, before anything is
// truncated: at the open by its name, and, for an output opened before the
// included file, when it begins. Once the included file is closed the same
// name may be written.
TEST_F(SameFile, OutputOnTheOpenIncludedFileIsRefusedByThePlatform) {
  using platform::direction;
  using platform::file_id;
  const std::string included = "Kapitel eins\r\n..FTZ=5\r\n";
  write("I.DOC", included);
  symbolic_link("I.DOC", "S.FHL");
  for (const std::string& name : {std::string("I.DOC"), std::string("S.FHL")}) {
    SCOPED_TRACE(name);
    platform::posix_platform sys(false);
    ASSERT_TRUE(sys.open(file_id::included, path("I.DOC"), direction::input).ok());
    platform::file_status st = sys.open(file_id::error_log, path(name), direction::output);
    EXPECT_EQ(st.first, '9');
    EXPECT_EQ(st.second, platform::detail_same_file);
    ASSERT_TRUE(sys.close(file_id::included).ok());
    ASSERT_TRUE(sys.open(file_id::error_log, path(name), direction::output).ok());
    ASSERT_TRUE(sys.open(file_id::included, path("I.DOC"), direction::input).ok());
    st = sys.begin_output(file_id::error_log);
    EXPECT_EQ(st.first, '9');
    EXPECT_EQ(st.second, platform::detail_same_file);
    EXPECT_EQ(read("I.DOC"), included);
    ASSERT_TRUE(sys.close(file_id::included).ok());
    EXPECT_TRUE(sys.open(file_id::error_log, path(name), direction::output).ok());
    EXPECT_TRUE(sys.begin_output(file_id::error_log).ok());
    EXPECT_TRUE(sys.close(file_id::error_log).ok());
    write("I.DOC", included);
  }
}

// An included file that is the open list file or error log would read back
// the rows or entries of this run: the platform refuses to open it, through
// its name or a link, as it refuses an include that cannot be opened. Once
// the output is closed the file may be read; a device such as /dev/null
// gives back nothing written to it and may be both.
TEST_F(SameFile, IncludedFileOnAnOpenOutputIsRefusedByThePlatform) {
  using platform::direction;
  using platform::file_id;
  write("X.LST", "");
  symbolic_link("X.LST", "S.DOC");
  hard_link("X.LST", "H.DOC");
  for (file_id output : {file_id::list, file_id::error_log}) {
    for (const std::string& name :
         {std::string("X.LST"), std::string("S.DOC"), std::string("H.DOC")}) {
      SCOPED_TRACE(name);
      platform::posix_platform sys(false);
      ASSERT_TRUE(sys.open(output, path("X.LST"), direction::output).ok());
      ASSERT_TRUE(sys.begin_output(output).ok());
      ASSERT_TRUE(sys.write(output, "row\r\n", 5).ok());
      const platform::file_status st = sys.open(file_id::included, path(name), direction::input);
      EXPECT_EQ(st.first, '9');
      EXPECT_EQ(st.second, platform::detail_same_file);
      ASSERT_TRUE(sys.close(output).ok());
      EXPECT_TRUE(sys.open(file_id::included, path(name), direction::input).ok());
      EXPECT_TRUE(sys.close(file_id::included).ok());
    }
  }
  platform::posix_platform sys(false);
  ASSERT_TRUE(sys.open(file_id::list, "/dev/null", direction::output).ok());
  ASSERT_TRUE(sys.begin_output(file_id::list).ok());
  EXPECT_TRUE(sys.open(file_id::included, "/dev/null", direction::input).ok());
}

// Whether an output name names the file an input name reads: the same
// existing file through any link, or, where neither exists yet, the same
// last component in the same directory (also through a link that points
// to a file not yet there).
TEST_F(SameFile, NamesOfTheSameFile) {
  write("A.DOC", "a");
  write("B.DOC", "b");
  hard_link("A.DOC", "H.DOC");
  symbolic_link("A.DOC", "S.DOC");
  symbolic_link("N.DOC", "D.LST");  // dangling: writing it creates N.DOC
  ASSERT_EQ(mkdir(path("sub").c_str(), 0777), 0);
  // Relative targets, taken from the link's own directory.
  ASSERT_EQ(symlink("N.DOC", path("R.LST").c_str()), 0);
  ASSERT_EQ(symlink("../N.DOC", path("sub/R.LST").c_str()), 0);
  created_.push_back("R.LST");
  struct row {
    std::string input, output;
    bool same;
  };
  const row rows[] = {
      {"A.DOC", "A.DOC", true},
      {"A.DOC", "H.DOC", true},
      {"A.DOC", "S.DOC", true},
      {"S.DOC", "H.DOC", true},
      {"A.DOC", "B.DOC", false},
      {"N.DOC", "N.DOC", true},
      {"N.DOC", "sub/../N.DOC", true},
      {"N.DOC", "D.LST", true},
      {"N.DOC", "R.LST", true},
      {"N.DOC", "sub/R.LST", true},
      {"sub/N.DOC", "sub/R.LST", false},
      {"D.LST", "N.DOC", true},
      {"N.DOC", "sub/N.DOC", false},
      {"N.DOC", "M.DOC", false},
      {"A.DOC", "N.DOC", false},  // the output would be a new file
      {"sub", "sub", false},      // a directory is no output
      {"none/N.DOC", "none/N.DOC", false},
  };
  platform::posix_platform sys(false);
  for (const row& r : rows) {
    SCOPED_TRACE(r.input + " / " + r.output);
    EXPECT_EQ(sys.same_file(path(r.input), path(r.output)), r.same);
  }
  // A device gives back nothing written to it.
  EXPECT_FALSE(sys.same_file("/dev/null", "/dev/null"));
  unlink(path("sub/R.LST").c_str());
  rmdir(path("sub").c_str());
}

}  // namespace
}  // namespace satzpro
