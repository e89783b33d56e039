// kitset32.exe itself: started from a kit folder without its script, it
// shows ERR2 from its own resources and ends with code 0.
#include <gtest/gtest.h>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/tests/dialog_driver.h"

namespace {

TEST(KitsetExe, WithoutItsScriptItShowsErr2AndEnds) {
  TempFolder kit("kitset-exe");
  const std::string exe = kit.file("kitset32.exe");
  ASSERT_TRUE(CopyFileA(bin_path("kitset32.exe").c_str(), exe.c_str(), FALSE));
  std::string heading;
  DWORD code = run_program_with_dialog("\"" + exe + "\"", "Velmora Mail Installation", [&heading](HWND dialog) {
    heading = dialog_item_text(dialog, 7001);
    post_click(dialog, IDOK);
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(heading, "KITSET32.DAT fehlt");
  EXPECT_FALSE(is_file(kit.file("WKVSETUP.LOG")));
}

}  // namespace
