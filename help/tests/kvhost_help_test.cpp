// The test host's help mode end to end, over the real editor library: a
// written help file shown on a topic, its screenshot, and a 2 MB file's
// start page timed (reported, not asserted).
#include <gtest/gtest.h>

#include <cstdio>

#include "help/tests/help_file_writer.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"

namespace {

TEST(HelpHost, ShowsATopicAndSavesAScreenshot) {
  TempFolder folder("kvhost_help");
  std::string file = folder.file("DEMO.KHC"), shot = folder.file("shot.bmp"), out = folder.file("out.txt");
  ASSERT_TRUE(write_help_file(file, read_fixture(SUITE_TEST_DATA, "demo_help.txt")));
  std::string command =
      "\"" + bin_path("kvhost.exe") + "\" --help \"" + file + "\" setup --shot \"" + shot + "\" --seconds 1";
  EXPECT_EQ(run_child(command, 60000, out.c_str()), 0u) << read_whole_file(out);
  std::string said = read_whole_file(out);
  EXPECT_NE(said.find("help window \"Demo help\" shows setup"), std::string::npos) << said;
  std::string picture = read_whole_file(shot);
  ASSERT_GT(picture.size(), 54u);
  EXPECT_EQ(picture.substr(0, 2), "BM");
  EXPECT_EQ(
      run_child("\"" + bin_path("kvhost.exe") + "\" --help \"" + file + "\" nosuch --seconds 1", 60000, out.c_str()),
      1u);
}

TEST(HelpHost, TwoMegabyteFileOpensAndShowsItsStartPage) {
  TempFolder folder("kvhost_big");
  std::string description = "header 0|Big|intro||\nrecord 2 0 \\nintro\\t1\nrecord 255 0 {\\\\rtf1 \n";
  for (int i = 1; i <= 200; ++i) description += "fill 256 " + std::to_string(i) + " 10240 41\n";
  std::string file = folder.file("BIG.KHC"), out = folder.file("out.txt");
  ASSERT_TRUE(write_help_file(file, description));
  EXPECT_EQ(run_child("\"" + bin_path("kvhost.exe") + "\" --help \"" + file + "\" --seconds 1", 60000, out.c_str()),
            0u);
  std::printf("a 2 MB help file through kvhost and Scrivel: %s", read_whole_file(out).c_str());
}

}  // namespace
