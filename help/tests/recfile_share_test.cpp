// Share modes of the Win32 file layer: read-only openers exclude writers,
// a read-write opener excludes everyone (enforced within one process too).
#include <gtest/gtest.h>

#include "help/recfile.h"
#include "help/tests/test_files.h"

namespace {

struct share_case {
  uint32_t first_mode, second_mode;
  int second_result;
};

class RecfileShare : public testing::TestWithParam<share_case> {};

TEST_P(RecfileShare, SecondOpener) {
  test_dir dir;
  std::string path = dir.path("SHARE.DAT");
  ASSERT_EQ(recfile_create(path.c_str(), 0, 512, 8, 0, 1), RECFILE_OK);
  recfile* a = nullptr;
  recfile* b = nullptr;
  ASSERT_EQ(recfile_open(path.c_str(), GetParam().first_mode, &a), RECFILE_OK);
  EXPECT_EQ(recfile_open(path.c_str(), GetParam().second_mode, &b), GetParam().second_result);
  if (b) recfile_close(b);
  recfile_close(a);
}

INSTANTIATE_TEST_SUITE_P(Modes, RecfileShare,
                         testing::Values(share_case{1, 1, RECFILE_OK}, share_case{1, 0, RECFILE_ERR_OPEN},
                                         share_case{0, 1, RECFILE_ERR_OPEN}, share_case{0, 0, RECFILE_ERR_OPEN}));

}  // namespace
