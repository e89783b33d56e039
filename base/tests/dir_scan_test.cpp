/*
 * Scans small trees built in a temporary folder and compares what is found with what was put
 * there. The helper scan goes through the whole cycle of open, next and close and returns a set,
 * because the order of the entries is up to the file system. The DirScan fixture builds its tree
 * anew for each test, with files whose content is their own name, so a size can be checked against
 * a name's length. The directory walk uses a separate tree and a callback that records where it
 * was called.
 */
#include "base/dir_scan.h"

#include <winioctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/file_tools.h"
#include "host/testing/temp_folder.h"

namespace {

using Names = std::set<std::string>;

Names scan(const std::string& pattern, uint32_t mask, uint32_t flags = 0) {
  Names names;
  DirEntry entry;
  // Open already delivers the first entry, hence the do loop below. When it fails there is no scan
  // state and nothing to close.
  if (dir_scan_open(pattern.c_str(), &entry, mask, flags) != 0) {
    EXPECT_EQ(entry.scan_state, nullptr);
    return names;
  }
  do names.insert(entry.name);
  while (dir_scan_next(&entry) == 0);
  EXPECT_EQ(dir_scan_close(&entry), 1);
  // A second close finds the state cleared and answers 0, so closing twice does no harm.
  EXPECT_EQ(dir_scan_close(&entry), 0);
  return names;
}

class DirScan : public testing::Test {
 protected:
  void SetUp() override {
    // The name doubles as the content: "a.txt" is 5 bytes long and "long file name.text" 19.
    for (const char* name : {"a.txt", "ss.txt", "noext", "ro.txt", "hid.txt", "sys.txt", "long file name.text"})
      tree.write(name, name);
    tree.folder("sub");
    tree.folder("hdir");
    SetFileAttributesA(tree.file("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesA(tree.file("hid.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(tree.file("sys.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesA(tree.file("hdir").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
    // Hidden and system attributes need a file system that stores them.
    attributes_kept = GetFileAttributesA(tree.file("hid.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN;
  }
  std::string all() const { return tree.file("*.*"); }

  TempFolder tree{"base_test"};
  bool attributes_kept = false;
};

TEST_F(DirScan, AttributeFilters) {
  ASSERT_TRUE(attributes_kept) << "the temporary folder keeps no hidden attribute";
  const Names plain{"a.txt", "ss.txt", "noext", "ro.txt", "long file name.text"};
  // Mask 0 leaves out folders, hidden and system files, but a read-only file is still listed.
  EXPECT_EQ(scan(all(), 0), plain);
  Names with_dirs = plain;
  with_dirs.insert({".", "..", "sub", "hdir"});  // the directory bit is in the mask
  EXPECT_EQ(scan(all(), FILE_ATTRIBUTE_DIRECTORY), with_dirs);
  EXPECT_EQ(scan(all(), FILE_ATTRIBUTE_DIRECTORY, SCAN_STRICT), (Names{".", "..", "sub", "hdir"}));
  EXPECT_EQ(scan(all(), FILE_ATTRIBUTE_HIDDEN, SCAN_STRICT), (Names{"hdir", "hid.txt"}));
  // In strict mode one bit of the mask is enough: "sub" is not hidden and "hid.txt" is no folder,
  // yet both are listed, while files with neither bit drop out.
  EXPECT_EQ(scan(all(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, SCAN_STRICT),
            (Names{".", "..", "sub", "hdir", "hid.txt"}));
  EXPECT_EQ(scan(all(), FILE_ATTRIBUTE_READONLY, SCAN_STRICT), (Names{"ro.txt"}));
}

TEST_F(DirScan, NameWildcards) {
  EXPECT_TRUE(scan(all(), 0).count("noext"));
  // "*.*" normally matches a name without a dot too; with this flag the dot is required.
  EXPECT_FALSE(scan(all(), 0, SCAN_KEEP_STAR_DOT).count("noext"));
  // "sys.txt" fits this pattern as well, but its system attribute keeps it out at mask 0.
  EXPECT_EQ(scan(tree.file("*s.txt"), 0), (Names{"ss.txt"}));
  EXPECT_EQ(scan(tree.file("?.TXT"), 0), (Names{"a.txt"}));
  EXPECT_EQ(scan(tree.file("nothing*"), 0), Names{});
  EXPECT_EQ(scan(tree.file("a.txt"), 0, SCAN_WITH_PATH), (Names{tree.file("a.txt")}));
}

TEST_F(DirScan, EntryFields) {
  DirEntry entry;
  ASSERT_EQ(dir_scan_open(tree.file("long file name.text").c_str(), &entry, 0, SCAN_SHORT_NAME | SCAN_FILE_TIMES), 0);
  EXPECT_EQ(entry.size, 19u);
  ASSERT_NE(entry.short_name[0], 0);
  // The short name is made by the file system, so its spelling is not compared, just that it leads
  // to the same file.
  EXPECT_EQ(same_file(tree.file(entry.short_name).c_str(), tree.file("long file name.text").c_str()), 1);
  FILETIME local;
  WORD date = 0, time = 0;
  // The DOS fields hold local time while the file time is UTC, so the expected value is converted
  // first.
  ASSERT_TRUE(FileTimeToLocalFileTime(&entry.last_write, &local));
  FileTimeToDosDateTime(&local, &date, &time);
  EXPECT_EQ(entry.dos_date, date);
  EXPECT_EQ(entry.dos_time, time);
  EXPECT_NE(entry.creation.dwLowDateTime | entry.creation.dwHighDateTime, 0u);
  dir_scan_close(&entry);
  // The same entry is used again without the flags: the short name and times of the first scan
  // must be gone.
  ASSERT_EQ(dir_scan_open(tree.file("a.txt").c_str(), &entry, 0, 0), 0);
  EXPECT_EQ(entry.short_name[0], 0);
  EXPECT_EQ(entry.last_write.dwLowDateTime | entry.last_write.dwHighDateTime, 0u);
  dir_scan_close(&entry);
  EXPECT_EQ(dir_scan_next(&entry), -1);
}

TEST_F(DirScan, SizesAboveFourGigabytes) {
  std::string path = tree.file("big.bin");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD ignored;
  // Sparse, so the file need not take up 5 GB on disk. The result is not needed: size checks work
  // either way.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER size;
  // 5 << 30 does not fit 32 bits; with the high half lost it would read as 1 GB.
  size.QuadPart = 5ll << 30;
  ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
  ASSERT_TRUE(SetEndOfFile(file));
  CloseHandle(file);
  EXPECT_EQ(file_size_of(path.c_str()), 5ull << 30);
  EXPECT_EQ(find_path_type(path.c_str()), 1);
  EXPECT_EQ(find_path_type(tree.file("sub").c_str()), 2);
  EXPECT_EQ(find_path_type(tree.file("missing").c_str()), 0);
  // A drive root has no directory entry of its own to be found, yet it must count as a folder.
  EXPECT_EQ(find_path_type("c:\\"), 2);
}

TEST_F(DirScan, FileListSnapshot) {
  FileList* list = nullptr;
  // Five names end in .txt, but the hidden and the system one are left out at mask 0.
  EXPECT_EQ(list_directory(tree.file("*.txt").c_str(), 0, &list), 3);
  ASSERT_NE(list, nullptr);
  Names names;
  DirEntry entry{};
  while (file_list_next(list, &entry) == 0) {
    names.insert(entry.name);
    EXPECT_EQ(entry.size, std::string(entry.name).size());
  }
  // The call that reports the end also empties the name, so the last entry cannot be taken for a
  // further one.
  EXPECT_EQ(entry.name[0], 0);
  EXPECT_EQ(names, (Names{"a.txt", "ss.txt", "ro.txt"}));
  EXPECT_EQ(file_list_free(list), 1);
  EXPECT_EQ(file_list_free(nullptr), 0);
  EXPECT_EQ(file_list_next(nullptr, &entry), -1);
  EXPECT_EQ(list_directory(tree.file("none*").c_str(), 0, &list), 0);
  file_list_free(list);
}

struct Walk {
  std::vector<std::string> seen;
  std::string stop_at;
};

// Notes the last part of the path with its depth, such as "deep:2", and returns 0 to stop when
// that equals stop_at. The user value is the address of the Walk, which must live as long as the
// walk.
int record(const char* path, int depth, intptr_t user) {
  auto* walk = reinterpret_cast<Walk*>(user);
  std::string name = path;
  walk->seen.push_back(name.substr(name.find_last_of('\\') + 1) + ":" + std::to_string(depth));
  return walk->stop_at != walk->seen.back();
}

TEST(WalkDirectories, StopsOnlyTheCurrentLoop) {
  TempFolder tree{"base_test"};
  Walk walk;
  EXPECT_EQ(walk_directories(tree.path().c_str(), record, reinterpret_cast<intptr_t>(&walk)), 0);
  EXPECT_TRUE(walk.seen.empty());
  for (const char* dir : {"a", "a\\a1", "a\\a2", "a\\a2\\deep", "b", ".dot"}) tree.folder(dir);
  tree.write("a\\file.txt", "");
  // Five folders are counted: the file is skipped, and so is ".dot".
  EXPECT_EQ(walk_directories(tree.path().c_str(), record, reinterpret_cast<intptr_t>(&walk)), 5);
  std::sort(walk.seen.begin(), walk.seen.end());
  EXPECT_EQ(walk.seen, (std::vector<std::string>{"a1:1", "a2:1", "a:0", "b:0", "deep:2"}));
  // A stop at a1 ends the loop over a's subdirectories only (a2 may or
  // may not come first); b is still walked.
  walk = Walk{{}, "a1:1"};
  int counted = walk_directories(tree.path().c_str(), record, reinterpret_cast<intptr_t>(&walk));
  EXPECT_NE(std::find(walk.seen.begin(), walk.seen.end(), "b:0"), walk.seen.end());
  // The folder at which the callback stopped is seen but not counted. If a1 comes before a2, then
  // a, a1 and b are seen and 2 is returned.
  EXPECT_EQ(counted, static_cast<int>(walk.seen.size()) - 1);
}

}  // namespace
