// The tests' own folder: made fresh, apart from every other one, and gone
// with all it holds (read-only files and folders too).
#include "host/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(TempFolder, HoldsWhatIsWrittenAndGoesWithIt) {
  std::string kept;
  {
    TempFolder a("suite_test"), b("suite_test");
    kept = a.path();
    EXPECT_NE(a.path(), b.path());
    const std::string file = a.write("deep/er/file.bin", std::string("x\0y", 3));
    EXPECT_EQ(read_whole_file(file), std::string("x\0y", 3));
    EXPECT_EQ(read_existing_file(a.file("empty")), std::nullopt);
    a.write("empty", "");
    EXPECT_EQ(read_existing_file(a.file("empty")), std::string());
    a.folder("sub/inner");
    EXPECT_TRUE(fs::is_directory(a.file("sub/inner")));
    fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
  }
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
