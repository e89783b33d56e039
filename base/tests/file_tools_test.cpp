/*
 * Runs the file tools on real files in temporary folders and checks both the results and what is
 * left on disk. Copying and moving are judged by the contents of source and destination, with
 * failures forced through replaceable steps. Two kinds of state outlast a call: the steps set by
 * set_move_file_steps and the directories behind the path joins. The tests that change them set
 * them to null again at the end.
 */
#include "base/file_tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/testing/temp_folder.h"
#include "base/tools_settings.h"

namespace {

TEST(CopyFile, CopiesAcrossBlockBoundaries) {
  TempFolder tree{"base_test"};
  // 20480 and 20481 lie on either side of a boundary, and 50000 is two runs of 20480 plus 9040
  // bytes. The old destination is longer than any of them, so a tail left behind would show.
  for (size_t size : {size_t{0}, size_t{100}, size_t{20480}, size_t{20481}, size_t{50000}}) {
    std::string content(size, '\0');
    // The values repeat only after 256 bytes, so a lost or doubled byte shifts the pattern and is
    // noticed.
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 7 + 3);
    std::string source = tree.write("source.bin", content);
    std::string destination = tree.write("copy.bin", std::string(60000, 'x'));  // truncated by the copy
    EXPECT_EQ(copy_file(destination.c_str(), source.c_str()), 1) << size;
    EXPECT_EQ(read_existing_file(destination), content) << size;
  }
  EXPECT_EQ(copy_file(tree.file("copy.bin").c_str(), tree.file("missing").c_str()), 0);
  EXPECT_EQ(copy_file(nullptr, tree.file("copy.bin").c_str()), 0);
}

TEST(CopyFile, RefusesTheSameFileUnderAnotherName) {
  TempFolder tree{"base_test"};
  std::string source = tree.write("long source name.txt", "precious");
  std::string link = tree.file("hard link.txt");
  // A hard link is a second directory entry for one file, so comparing path strings cannot find
  // the match.
  ASSERT_TRUE(CreateHardLinkA(link.c_str(), source.c_str(), nullptr));
  char short_name[MAX_PATH];
  ASSERT_GT(GetShortPathNameA(source.c_str(), short_name, sizeof short_name), 0u);
  // If the volume gave no separate short name, this case would only repeat the plain one.
  ASSERT_STRNE(short_name, source.c_str());
  for (const std::string& other : {link, std::string(short_name), source}) {
    EXPECT_EQ(same_file(other.c_str(), source.c_str()), 1) << other;
    EXPECT_EQ(copy_file(other.c_str(), source.c_str()), 0) << other;
    // Opening the destination for writing before the comparison would have emptied the source
    // through its other name.
    EXPECT_EQ(read_existing_file(source), "precious");
  }
  // Equal name, size and times in two folders are still two files.
  std::string a = tree.write("a\\same.txt", "12345");
  std::string b = tree.write("b\\same.txt", "12345");
  FILETIME time{0x12345678, 0x01D00000};
  for (const std::string& path : {a, b}) {
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, &time, &time, &time);
    CloseHandle(h);
  }
  EXPECT_EQ(same_file(a.c_str(), b.c_str()), 0);
  EXPECT_EQ(copy_file(b.c_str(), a.c_str()), 1);
  EXPECT_EQ(same_file(a.c_str(), tree.file("missing").c_str()), 0);
}

// Failing the rename step forces move_file onto its copy step.
BOOL WINAPI failing_rename(const char*, const char*) { return FALSE; }
// Leaves a half-written destination and returns 0, the value copy_file gives for failure.
int partial_copy(const char* destination, const char*) {
  FILE* file = std::fopen(destination, "wb");
  std::fputs("half", file);
  std::fclose(file);
  return 0;
}

TEST(MoveFile, KeepsTheSourceWhenTheCopyFails) {
  TempFolder tree{"base_test"};
  std::string source = tree.write("source.txt", "content");
  std::string destination = tree.file("moved.txt");
  MoveFileSteps failing{failing_rename, partial_copy};
  set_move_file_steps(&failing);
  // After the failed copy the source must be whole and the partial destination gone.
  EXPECT_EQ(move_file(source.c_str(), destination.c_str()), -1);
  EXPECT_EQ(read_existing_file(source), "content");
  EXPECT_EQ(GetFileAttributesA(destination.c_str()), INVALID_FILE_ATTRIBUTES);
  // Renaming fails, copying works: the source goes only now.
  MoveFileSteps copying{failing_rename, copy_file};
  set_move_file_steps(&copying);
  EXPECT_EQ(move_file(source.c_str(), destination.c_str()), 0);
  EXPECT_EQ(read_existing_file(destination), "content");
  EXPECT_EQ(GetFileAttributesA(source.c_str()), INVALID_FILE_ATTRIBUTES);
  // Otherwise the substitutes would stay in force for later moves.
  set_move_file_steps(nullptr);
  // An existing destination is never replaced.
  std::string other = tree.write("other.txt", "other");
  EXPECT_EQ(move_file(other.c_str(), destination.c_str()), -1);
  EXPECT_EQ(read_existing_file(destination), "content");
  EXPECT_EQ(move_file(destination.c_str(), tree.file("renamed.txt").c_str()), 0);
  EXPECT_EQ(read_existing_file(tree.file("renamed.txt")), "content");
}

// Bit 0 of the drive mask is A, so Q is bit 16. The search goes down from Q to D and gives the
// first free letter, or 0 when all of them are taken.
char missing_drive() {
  DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter >= 'D'; --letter)
    if (!(drives & (1u << (letter - 'A')))) return letter;
  return 0;
}

TEST(PathType, FilesDirectoriesAndDriveRoots) {
  TempFolder tree{"base_test"};
  std::string file = tree.write("file.txt", "x");
  EXPECT_EQ(get_path_type(file.c_str()), 1);
  EXPECT_EQ(get_path_type(tree.path().c_str()), 2);
  EXPECT_EQ(get_path_type(tree.file("missing").c_str()), 0);
  EXPECT_EQ(get_path_type("c:\\"), 2);
  // Probing a drive must not change the current directory, so it is compared before and after.
  char drive_before[MAX_PATH];
  GetCurrentDirectoryA(sizeof drive_before, drive_before);
  char root[] = "?:\\";
  root[0] = missing_drive();
  // A zero here would cut the root string to nothing, and the checks below would not test a drive.
  ASSERT_NE(root[0], 0);
  EXPECT_EQ(get_path_type(root), 0);
  char drive_after[MAX_PATH];
  GetCurrentDirectoryA(sizeof drive_after, drive_after);
  EXPECT_STREQ(drive_before, drive_after);
  EXPECT_GE(disk_free_kb('C'), 0);
  EXPECT_EQ(disk_free_kb(root[0]), -1);
}

TEST(PathType, FindFileInPathsAndDirectoryJoins) {
  TempFolder tree{"base_test"};
  tree.write("only_here.ini", "x");
  char out[MAX_PATH];
  set_program_dir(nullptr);
  EXPECT_STREQ(program_dir_path(out, "name.txt"), "name.txt");
  EXPECT_EQ(find_file_in_paths("only_here.ini", out), nullptr);
  set_program_dir(tree.path().c_str());
  EXPECT_STREQ(program_dir_path(out, "name.txt"), tree.file("name.txt").c_str());
  ASSERT_NE(find_file_in_paths("only_here.ini", out), nullptr);
  EXPECT_STREQ(out, tree.file("only_here.ini").c_str());
  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, sizeof windows);
  // The program directory has no such file, so the search must go on to the Windows directory.
  // Windows paths ignore case, hence _stricmp.
  ASSERT_NE(find_file_in_paths("notepad.exe", out), nullptr);
  EXPECT_EQ(_stricmp(out, (std::string(windows) + "\\notepad.exe").c_str()), 0);
  set_program_dir(nullptr);
}

// Each directory join takes its own directory, not one of the others.
TEST(PathType, EachDirectoryJoinTakesItsOwnDirectory) {
  const struct {
    int (*set)(const char*);
    char* (*join)(char*, const char*);
  } kinds[] = {{set_program_dir, program_dir_path}, {set_data_dir, data_dir_path}, {set_temp_dir, temp_dir_path}};
  const struct {
    const char* directory;
    // A backslash is added unless the directory already ends in one or in a colon: "c:name.txt" is
    // relative to the drive's current directory, so a backslash would change its meaning.
    const char* path;
  } rows[] = {{"c:\\dir", "c:\\dir\\name.txt"}, {"c:\\dir\\", "c:\\dir\\name.txt"}, {"c:", "c:name.txt"}};
  char out[MAX_PATH];
  for (const auto& kind : kinds) {
    for (const auto& row : rows) {
      // All three directories get a different value first, so a join that reads the wrong one
      // yields "c:\\other\\name.txt".
      for (const auto& other : kinds) other.set("c:\\other");
      kind.set(row.directory);
      EXPECT_STREQ(kind.join(out, "name.txt"), row.path) << row.directory;
    }
  }
  // Without a directory the name stands alone (the temporary one falls back to the environment).
  set_program_dir(nullptr);
  set_data_dir(nullptr);
  set_temp_dir(nullptr);
  EXPECT_STREQ(program_dir_path(out, "name.txt"), "name.txt");
  EXPECT_STREQ(data_dir_path(out, "name.txt"), "name.txt");
}

TEST(MakeDirectories, CreatesEveryLevel) {
  TempFolder tree{"base_test"};
  // Both kinds of separator are used, and none of the three levels exists yet.
  std::string deep = tree.file("one\\two/three");
  EXPECT_EQ(make_directories(deep.c_str()), 1);
  EXPECT_EQ(get_path_type(deep.c_str()), 2);
  // A server name alone is refused, while a share root is accepted with no level below it to
  // create.
  EXPECT_EQ(make_directories("\\\\server"), 0);
  EXPECT_EQ(make_directories("\\\\server\\share"), 1);
}

TEST(FilePrinting, BoundedOutputs) {
  TempFolder tree{"base_test"};
  std::string path = tree.file("out.txt");
  FILE* file = std::fopen(path.c_str(), "wb");
  std::string big(5000, 'b');
  // 5000 letters and ":7" are cut to 2047 bytes, and the result counts what was written, as the
  // file length confirms.
  EXPECT_EQ(fd_printf(_fileno(file), "%s:%d", big.c_str(), 7), 2047);
  std::fflush(file);
  EXPECT_EQ(file_length(file), 2047);
  std::fclose(file);
}

}  // namespace
