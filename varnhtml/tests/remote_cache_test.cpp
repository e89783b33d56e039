/*
 * Runs the picture cache against real files in a temporary home, where a numbered .tmp file holds
 * a picture and the .cac file of the same number holds the MD5 of its address, a tab and the data
 * file's name. The tests either lay such files down and let Prepare read them, or store pictures
 * through NewDataFilePath and CacheAdd, in that order. Expiry depends on last-write times, so
 * files are aged by rewriting those rather than by waiting.
 */
#include "varnhtml/remote_cache.h"

#include <gtest/gtest.h>

#include "varnhtml/cache_index.h"
#include "varnhtml/md5_key.h"
#include "varnhtml/tests/temp_home.h"

namespace {

// Sets a file's last-write time to now minus the given hours.
void age_file(const std::string& path, double hours) {
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << path;
  // FILETIME counts units of 100 nanoseconds, so an hour is 3600 * 1e7 of them. The arithmetic
  // goes through ULARGE_INTEGER because a FILETIME is only two 32-bit halves.
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t;
  t.LowPart = now.dwLowDateTime;
  t.HighPart = now.dwHighDateTime;
  t.QuadPart -= static_cast<ULONGLONG>(hours * 3600.0 * 1e7);
  FILETIME then{t.LowPart, t.HighPart};
  ASSERT_TRUE(SetFileTime(f, nullptr, nullptr, &then));
  CloseHandle(f);
}

// Joins the two halves into one number, so that two times can be compared and subtracted directly.
uint64_t written_time(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

class RemoteCacheTest : public testing::Test {
 protected:
  TempHome home;
  LogToHome scope{home};
  RemoteCache cache;

  // The folder is made here because several tests put files into it before they call Prepare.
  void SetUp() override { CreateDirectoryA((home.path() + "RmtFiles").c_str(), nullptr); }
  std::string dir() const { return home.path() + "RmtFiles\\"; }
  void put(const std::string& name, const std::string& bytes) { home.write("RmtFiles\\" + name, bytes); }
  // A picture as a fetcher stores it: a new data file, then the entry.
  std::string fetch(const std::string& url) {
    // The name is reserved first and the stream, a temporary, closes at the end of its statement,
    // so the picture is complete on disk before CacheAdd sees it.
    const std::string path = cache.NewDataFilePath();
    std::ofstream(path, std::ios::binary) << "picture of " << url;
    EXPECT_TRUE(cache.CacheAdd(url, path));
    return std::string(FileNamePart(path));
  }
};

TEST_F(RemoteCacheTest, PrepareCreatesTheMissingDirectory) {
  // A second home is needed because SetUp has already made the folder in the fixture's own.
  TempHome fresh;
  cache.Prepare(fresh.path(), true, 1.0);
  EXPECT_TRUE(fresh.exists("RmtFiles"));
  EXPECT_EQ(cache.directory(), fresh.path() + "RmtFiles\\");
  EXPECT_EQ(cache.counter(), RemoteCache::kFirstCounter);
}

TEST_F(RemoteCacheTest, PrepareExpiresOldFilesAndRaisesTheCounter) {
  const std::string key = Md5Hex("http://pics.test/a.png");
  put("rmt1042.tmp", "A");
  put("rmt1042.cac", FormatCacheIndex(key, "rmt1042.tmp"));
  put("rmt1010.tmp", "old");
  put("rmt1010.cac", FormatCacheIndex(Md5Hex("http://pics.test/old.png"), "rmt1010.tmp"));
  // One cache day is 24 hours: the pair aged 23 hours has to survive and the pair aged 25 hours
  // has to go. The highest number left, 1042, becomes the counter, so the next new name is
  // rmt1043.tmp.
  age_file(dir() + "rmt1042.tmp", 23);
  age_file(dir() + "rmt1042.cac", 23);
  age_file(dir() + "rmt1010.tmp", 25);
  age_file(dir() + "rmt1010.cac", 25);
  cache.Prepare(home.path(), true, 1.0);
  EXPECT_FALSE(home.exists("RmtFiles\\rmt1010.tmp"));
  EXPECT_FALSE(home.exists("RmtFiles\\rmt1010.cac"));
  EXPECT_TRUE(home.exists("RmtFiles\\rmt1042.tmp"));
  EXPECT_EQ(cache.entries_loaded(), 1);
  EXPECT_EQ(cache.counter(), 1042u);
  EXPECT_EQ(cache.CacheLookup("http://pics.test/a.png"), "rmt1042.tmp");
  EXPECT_EQ(cache.CacheLookup("http://pics.test/old.png"), "");
  EXPECT_EQ(FileNamePart(cache.NewDataFilePath()), "rmt1043.tmp");
}

// Any cache-days value that the settings file can hold: a negative one
// puts the limit in the future, so every file is older than it.
TEST_F(RemoteCacheTest, NegativeCacheDaysEraseEveryFile) {
  put("rmt1300.tmp", "fresh");
  cache.Prepare(home.path(), true, -1.0);
  EXPECT_FALSE(home.exists("RmtFiles\\rmt1300.tmp"));
  RemoteCache other;
  put("rmt1301.tmp", "kept");
  // The opposite extreme: a limit 1e300 days back is far beyond what a 64-bit file time can hold,
  // and it still must not expire a fresh file.
  other.Prepare(home.path(), true, 1e300);
  EXPECT_TRUE(home.exists("RmtFiles\\rmt1301.tmp"));
}

TEST_F(RemoteCacheTest, FiveDigitNumbersReadBackWhole) {
  put("rmt10000.tmp", "x");
  cache.Prepare(home.path(), true, 1.0);
  EXPECT_EQ(cache.counter(), 10000u);
  // Written after Prepare, so the counter of 10000 knows nothing of it; only a look at the disk
  // when a name is handed out can avoid 10002.
  put("rmt10002.tmp", "taken");
  EXPECT_EQ(FileNamePart(cache.NewDataFilePath()), "rmt10001.tmp");
  EXPECT_EQ(FileNamePart(cache.NewDataFilePath()), "rmt10003.tmp");  // skips the existing name
}

TEST_F(RemoteCacheTest, LookupAddAndDroppedFiles) {
  cache.Prepare(home.path(), true, 1.0);
  EXPECT_EQ(cache.CacheLookup(""), "");
  const std::string a = fetch("http://pics.test/a.png");
  const std::string b = fetch("http://pics.test/b.png");
  EXPECT_EQ(cache.CacheLookup("http://pics.test/a.png"), a);
  EXPECT_EQ(cache.CacheLookup("http://pics.test/a.png\tignored text"), a);
  // The index file carries the data file's own number and exact bytes.
  EXPECT_EQ(home.read("RmtFiles\\rmt1001.cac"), Md5Hex("http://pics.test/a.png") + "\t" + a + "\r\n");

  // The address already has an entry and no rmt2000.tmp was written, so the add is refused and
  // must leave no index file behind.
  EXPECT_FALSE(cache.CacheAdd("http://pics.test/a.png", dir() + "rmt2000.tmp"));
  EXPECT_FALSE(home.exists("RmtFiles\\rmt2000.cac"));

  // With its data file gone, the lookup has to drop the entry as well as return nothing: the size
  // falls from two to one, and the other picture is still found.
  DeleteFileA((dir() + a).c_str());
  EXPECT_EQ(cache.CacheLookup("http://pics.test/a.png"), "");
  EXPECT_EQ(cache.CacheLookup("http://pics.test/b.png"), b);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(RemoteCacheTest, IndexFileFollowsTheDataFileNotTheCounter) {
  cache.Prepare(home.path(), true, 1.0);
  const std::string first = cache.NewDataFilePath();  // rmt1001
  cache.NewDataFilePath();                            // a nested fetch takes rmt1002
  // The counter has moved on to 1002 by now, so an index named after it would sit beside the
  // nested fetch's file instead of this one.
  std::ofstream(first, std::ios::binary) << "x";
  EXPECT_TRUE(cache.CacheAdd("http://pics.test/first.png", first));
  EXPECT_TRUE(home.exists("RmtFiles\\rmt1001.cac"));
  EXPECT_FALSE(home.exists("RmtFiles\\rmt1002.cac"));
}

TEST_F(RemoteCacheTest, UsedEntriesGetTodaysDate) {
  const std::string key = Md5Hex("http://pics.test/y.png");
  put("rmt1100.tmp", "y");
  put("rmt1100.cac", FormatCacheIndex(key, "rmt1100.tmp"));
  cache.Prepare(home.path(), true, 3.0);
  // Aged only after Prepare, which therefore saw fresh files. The lookup should move both times
  // from 30 hours ago to now; asking for a gain of more than 20 hours leaves ample margin.
  age_file(dir() + "rmt1100.tmp", 30);
  age_file(dir() + "rmt1100.cac", 30);
  const uint64_t before = written_time(dir() + "rmt1100.tmp");
  EXPECT_EQ(cache.CacheLookup("http://pics.test/y.png"), "rmt1100.tmp");
  EXPECT_GT(written_time(dir() + "rmt1100.tmp"), before + 20ull * 3600 * 10000000);
  EXPECT_GT(written_time(dir() + "rmt1100.cac"), before + 20ull * 3600 * 10000000);
}

TEST_F(RemoteCacheTest, CachingOffAndIndexWithoutTab) {
  put("rmt1200.cac", "no tab in this line\r\n");
  put("rmt1200.tmp", "z");
  cache.Prepare(home.path(), false, 1.0);
  // The data file does exist, so it is the switched-off cache that refuses the add.
  EXPECT_FALSE(cache.CacheAdd("http://pics.test/z.png", dir() + "rmt1200.tmp"));
  EXPECT_EQ(cache.CacheLookup("http://pics.test/z.png"), "");
  cache.set_wantcache(true);
  EXPECT_EQ(cache.CacheLookup(""), "");
  EXPECT_EQ(cache.size(), 0u);  // the empty key never matches
}

TEST_F(RemoteCacheTest, ClearBeforePrepareErasesNothing) {
  // An unprepared cache has no directory; the current folder must not stand in.
  char saved[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, saved);
  // Makes the home the current folder, so that a search with an empty directory in front of its
  // pattern would find the sentinel and erase it.
  ASSERT_TRUE(SetCurrentDirectoryA(home.path().c_str()));
  home.write("sentinel.txt", "keep me");
  RemoteCache().ClearRemoteCache();
  // Restored before the home goes away, since Windows does not remove a folder that is a process's
  // current one.
  SetCurrentDirectoryA(saved);
  EXPECT_TRUE(home.exists("sentinel.txt"));
}

TEST_F(RemoteCacheTest, ClearErasesEveryFile) {
  cache.Prepare(home.path(), true, 1.0);
  fetch("http://pics.test/a.png");
  // No entry refers to this file and its name does not follow the cache's pattern, yet clearing
  // must take it too.
  put("stray.txt", "s");
  cache.ClearRemoteCache();
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir() + "*.*").c_str(), &found);
  int files = 0;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Directories are skipped because the search also returns the "." and ".." entries, which
      // would otherwise be counted as files.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(files, 0);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
