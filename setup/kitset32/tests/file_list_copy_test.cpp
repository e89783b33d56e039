// The copy of a file-list section over real folders under Wine.
#include "setup/kitset32/file_list_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "host/testing/temp_folder.h"
#include "setup/kitset32/install_files.h"

namespace {

// Notes the calls of the copy as short event texts, for comparing order and content. A "copy"
// event holds the name only, an "ERR5" event both paths.
struct RecordingUi : install_ui {
  std::vector<std::string> events;
  uint64_t total = 0, advanced = 0;
  int64_t cancel_after = -1;  // bytes
  void show_copy(const std::string& name, const std::string& target) override { events.push_back("copy " + name); }
  void set_total(uint64_t bytes) override { total = bytes; }
  bool advance(DWORD bytes) override {
    advanced += bytes;
    // Reaching the limit is enough to cancel: with a limit of 100, a sum of 99 goes on and 100
    // stops. The sum is never reset, so bytes of an earlier copy through the same object count
    // too.
    return cancel_after < 0 || static_cast<int64_t>(advanced) < cancel_after;
  }
  void missing_source(const std::string& path) override { events.push_back("ERR4 " + path); }
  void copy_failed(const std::string& source, const std::string& target) override {
    events.push_back("ERR5 " + source + " -> " + target);
  }
};

// Goes through the real script parser, so the lines arrive with their first character noted; that
// is what tells a directory line from an indented copy line.
std::vector<script_line> lines_of(const std::string& section) {
  return setup_script("[Base Standalone]\n" + section).section("Base Standalone").value();
}

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Directories are left out, and the order is whatever the search yields, so callers sort before
// comparing names. A folder that cannot be searched gives an empty list.
std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
  } while (FindNextFileA(search, &data));
  FindClose(search);
  return names;
}

// Gives each test a fresh kit as the source and a fresh program folder as the target. The log lies
// in the program folder, so it counts among the files found there. It is declared after the
// folders and thus destroyed before them.
class FileListCopy : public testing::Test {
 protected:
  void SetUp() override {
    kit_.write("A.DLL", "new A");
    kit_.write("B.DLL", "new B");
    kit_.write("K.INI", "new K");
    kit_.write("FORMS\\ONE.FRM", "one");
    kit_.write("FORMS\\TWO.FRM", "two");
    kit_.folder("FORMS\\SUBDIR.FRM");  // a directory the pattern matches: never copied
    log_path_ = prog_.file("WKVSETUP.LOG");
    ASSERT_TRUE(log_.create(log_path_));
  }
  list_copy_outcome copy(const std::string& section) {
    return copy_file_list(lines_of(section), kit_.path(), prog_.path(), log_, ui_);
  }
  // An absent file gives nullopt, which differs from an empty file.
  std::optional<std::string> in_prog(const std::string& name) { return read_existing_file(prog_.file(name)); }

  TempFolder kit_{"kit-src"}, prog_{"kit-prog"};
  install_log log_;
  std::string log_path_;
  RecordingUi ui_;
};

// Each prefix against a target that is there or not, with a name and with
// a pattern.
TEST_F(FileListCopy, PrefixesDecideWhatIsCopiedAndWhere) {
  // One script line with the state before and after it. For " :A.DLL" with "old" in place, the
  // target stays "old" and "new A" lands in NEW-32.462; with no target there, the file is copied
  // as usual.
  struct Case {
    const char* line;
    bool present;  // the target (A.DLL, or a *.FRM in the program folder) is there before
    const char* file;
    const char* expected;  // in the program folder afterwards; nullptr: absent
    const char* new_copy;  // in NEW-32.462; nullptr: absent
  };
  const Case cases[] = {
      {" A.DLL", false, "A.DLL", "new A", nullptr},
      {" A.DLL", true, "A.DLL", "new A", nullptr},
      {" :A.DLL", false, "A.DLL", "new A", nullptr},
      {" :A.DLL", true, "A.DLL", "old", "new A"},
      {" !A.DLL", false, "A.DLL", nullptr, nullptr},
      {" !A.DLL", true, "A.DLL", "new A", nullptr},
      {" #A.DLL", false, "A.DLL", "new A", nullptr},
      {" #A.DLL", true, "A.DLL", "old", nullptr},
      {" &A.DLL", true, "A.DLL", "new A", nullptr},
      {" !A.DLL C.DLL", true, "A.DLL", "new A", nullptr},  // "!" takes no target name
      {" A.DLL C.DLL", false, "C.DLL", "new A", nullptr},
      {" FORMS\\*.FRM", false, "ONE.FRM", "one", nullptr},
      {" !FORMS\\*.FRM", false, "ONE.FRM", nullptr, nullptr},
      {" !FORMS\\*.FRM", true, "TWO.FRM", "two", nullptr},
      {" #FORMS\\*.FRM", true, "TWO.FRM", nullptr, nullptr},
      {" #FORMS\\*.FRM", false, "TWO.FRM", "two", nullptr},
      {" :FORMS\\*.FRM", true, "ONE.FRM", "one", nullptr},  // patterns are not redirected
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + (c.present ? " (present)" : " (absent)"));
    // A new folder for each case, since a file left by one case would count as present in the
    // next.
    TempFolder prog("kit-prog");
    // For a pattern only ONE.FRM is put there, while some cases look at TWO.FRM. They show that
    // "!" and "#" judge the pattern as a whole: one match present lets "!" copy both files and
    // makes "#" copy neither.
    if (c.present) prog.write(std::string(c.line).find(".FRM") != std::string::npos ? "ONE.FRM" : "A.DLL", "old");
    install_log log;
    RecordingUi ui;
    EXPECT_EQ(copy_file_list(lines_of(std::string(c.line) + "\n"), kit_.path(), prog.path(), log, ui),
              list_copy_outcome::done);
    EXPECT_EQ(read_existing_file(prog.file(c.file)),
              c.expected ? std::optional<std::string>(c.expected) : std::nullopt);
    // Checked in every case, so a prefix other than ":" that filled this folder would be noticed.
    std::optional<std::string> moved = read_existing_file(prog.file(std::string("NEW-32.462\\") + c.file));
    EXPECT_EQ(moved, c.new_copy ? std::optional<std::string>(c.new_copy) : std::nullopt);
    EXPECT_FALSE(is_directory(prog.file("SUBDIR.FRM")));
  }
}

// An unindented line sets the folder for the indented lines after it, and "." goes back to the
// top. A.DLL therefore lands in NEW\DEEP and B.DLL in the program folder itself.
TEST_F(FileListCopy, DirectoryLinesDeleteLinesAndTheLog) {
  prog_.write("MAIL\\FORMS\\OLD.TMP", "x");
  prog_.folder("MAIL\\FORMS\\KEEP.TMP");  // a directory: "- " deletes files only
  EXPECT_EQ(copy("MAIL\\FORMS\n"
                 " - *.TMP\n"
                 " FORMS\\*.FRM\n"
                 "NEW\\DEEP\n"
                 " A.DLL\n"
                 ".\n"
                 " B.DLL\n"),
            list_copy_outcome::done);
  // Closed before its lines are read back below.
  log_.close();
  EXPECT_FALSE(is_file(prog_.file("MAIL\\FORMS\\OLD.TMP")));
  EXPECT_TRUE(is_directory(prog_.file("MAIL\\FORMS\\KEEP.TMP")));
  EXPECT_EQ(in_prog("MAIL\\FORMS\\ONE.FRM"), "one");
  EXPECT_EQ(in_prog("NEW\\DEEP\\A.DLL"), "new A");
  EXPECT_EQ(in_prog("B.DLL"), "new B");
  const std::string p = prog_.path();
  // MAIL\FORMS existed before, so it gets no "D" line. NEW\DEEP needs two new folders and gets one
  // line for each, the parent first. The deleted file leaves no entry.
  EXPECT_EQ(read_lines(log_path_),
            (std::vector<std::string>{"F " + p + "\\MAIL\\FORMS\\ONE.FRM", "F " + p + "\\MAIL\\FORMS\\TWO.FRM",
                                      "D " + p + "\\NEW", "D " + p + "\\NEW\\DEEP", "F " + p + "\\NEW\\DEEP\\A.DLL",
                                      "F " + p + "\\B.DLL"}));
  // Sizes of every copy line went to the gauge, and each copied block advanced it.
  EXPECT_EQ(ui_.total, 5u + 5 + 3 + 3);
  // Both come to 16 bytes: "new A" and "new B" with 5 each, "one" and "two" with 3 each.
  EXPECT_EQ(ui_.advanced, ui_.total);
}

// The bad line stands between two good ones. A.DLL precedes it and is still not copied, so the
// whole section must be checked before the first file is written.
TEST_F(FileListCopy, AMissingSourceStopsBeforeAnyCopy) {
  // In turn a file that does not exist, a directory named as a file, a copy source outside the kit
  // and a target directory outside the installation.
  for (const char* missing : {" GONE.DLL", " FORMS", " ..\\..\\WINDOWS\\WIN.INI", "..\\OUT"}) {
    SCOPED_TRACE(missing);
    ui_.events.clear();
    EXPECT_EQ(copy(std::string(" A.DLL\n") + missing + "\n B.DLL\n"), list_copy_outcome::stopped);
    ASSERT_EQ(ui_.events.size(), 1u);
    EXPECT_EQ(ui_.events[0].substr(0, 5), "ERR4 ");
    EXPECT_FALSE(in_prog("A.DLL"));
  }
  // The events still hold the last round, where the message names the line as written and not a
  // full path.
  EXPECT_EQ(ui_.events[0], std::string("ERR4 ") + "..\\OUT");
}

TEST_F(FileListCopy, AFailedCopyIsToldUnlessQuietAndTheInstallationGoesOn) {
  prog_.write("A.DLL", "old");
  // Share mode 0 keeps others from opening the file while this handle is open, so the target
  // cannot be replaced until it is closed.
  HANDLE locked = CreateFileA(prog_.file("A.DLL").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(locked, INVALID_HANDLE_VALUE);
  EXPECT_EQ(copy(" A.DLL\n &A.DLL\n B.DLL\n"), list_copy_outcome::done);
  CloseHandle(locked);
  // Both attempts on A.DLL are announced, but only the plain one reports its failure; "&" keeps
  // silent. B.DLL follows in spite of both.
  EXPECT_EQ(ui_.events,
            (std::vector<std::string>{"copy A.DLL", "ERR5 " + kit_.file("A.DLL") + " -> " + prog_.file("A.DLL"),
                                      "copy A.DLL", "copy B.DLL"}));
  EXPECT_EQ(in_prog("A.DLL"), "old");
  EXPECT_EQ(in_prog("B.DLL"), "new B");
  // No temporary file is left beside the target that could not be replaced.
  std::vector<std::string> names = files_in(prog_.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.DLL", "B.DLL", "WKVSETUP.LOG"}));
}

// Opening the target for writing before noticing that it is the source would empty the file, so
// the contents are checked afterwards.
TEST_F(FileListCopy, TheSourceSurvivesACopyOntoItself) {
  // The kit is the program folder: every target is its own source.
  install_log log;
  RecordingUi ui;
  EXPECT_EQ(
      copy_file_list(lines_of(" A.DLL\n FORMS\\*.FRM\nFORMS\n FORMS\\*.FRM\n"), kit_.path(), kit_.path(), log, ui),
      list_copy_outcome::done);
  EXPECT_EQ(read_existing_file(kit_.file("A.DLL")), "new A");
  EXPECT_EQ(read_existing_file(kit_.file("FORMS\\ONE.FRM")), "one");
  // The three are A.DLL and, once FORMS is the target folder, ONE.FRM and TWO.FRM. The first
  // pattern line copies from FORMS to the top folder, where the targets are different files, and
  // so succeeds.
  EXPECT_EQ(
      std::count_if(ui.events.begin(), ui.events.end(), [](const std::string& e) { return e.rfind("ERR5", 0) == 0; }),
      3);
  // Another spelling of the same file is caught by its identity.
  EXPECT_TRUE(same_file(kit_.file("A.DLL"), kit_.file("FORMS\\..\\a.dll")));
  EXPECT_FALSE(same_file(kit_.file("A.DLL"), kit_.file("B.DLL")));
}

TEST_F(FileListCopy, ACopyFailingOrCancelledInMidFileKeepsTheOldTarget) {
  std::string big(3 * copy_block_size + 100, 'x');
  kit_.write("BIG.DAT", big);
  prog_.write("BIG.DAT", "old");
  // The limit ends ten bytes into the second block, so the failure comes after part of the file
  // has been written.
  set_copy_write_limit(copy_block_size + 10);
  EXPECT_EQ(copy(" BIG.DAT\n"), list_copy_outcome::done);
  // The limit is not part of the fixture and would carry over to later copies and tests if it were
  // not lifted.
  set_copy_write_limit(-1);
  EXPECT_EQ(ui_.events.back().substr(0, 4), "ERR5");
  EXPECT_EQ(in_prog("BIG.DAT"), "old");

  ui_.cancel_after = 2 * copy_block_size;
  // Unlike a failed copy, a cancelled one ends the whole section, so B.DLL on the next line is not
  // reached.
  EXPECT_EQ(copy(" BIG.DAT\n B.DLL\n"), list_copy_outcome::cancelled);
  EXPECT_EQ(in_prog("BIG.DAT"), "old");
  EXPECT_FALSE(in_prog("B.DLL"));
  EXPECT_EQ(files_in(prog_.path()).size(), 2u);  // BIG.DAT and the log: no half-copied file

  // With neither limit the same file goes through, so the earlier results came from the limits and
  // not from the file.
  ui_.cancel_after = -1;
  EXPECT_EQ(copy(" BIG.DAT\n"), list_copy_outcome::done);
  EXPECT_EQ(in_prog("BIG.DAT"), big);
}

TEST_F(FileListCopy, TheCopyKeepsTheSourceTimes) {
  HANDLE source = CreateFileA(kit_.file("A.DLL").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // A fixed time, which a copy cannot show merely by having been created just now.
  FILETIME when{0x12345600, 0x01C00000};
  SetFileTime(source, &when, &when, &when);
  // Opened with share mode 0, so the copy could not read the source before this handle is closed.
  CloseHandle(source);
  EXPECT_EQ(copy(" A.DLL\n"), list_copy_outcome::done);
  HANDLE target =
      CreateFileA(prog_.file("A.DLL").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME created, written;
  GetFileTime(target, &created, nullptr, &written);
  CloseHandle(target);
  EXPECT_EQ(CompareFileTime(&written, &when), 0);
  EXPECT_EQ(CompareFileTime(&created, &when), 0);
}

}  // namespace
