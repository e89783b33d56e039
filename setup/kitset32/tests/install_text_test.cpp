/*
 * Compares the texts the installer builds, namely group commands, link arguments, the workstation
 * file, the user record and the uninstall command, with their exact expected form. The functions
 * get all they need as arguments, so no test installs anything. Several cases use text from
 * outside that could break the syntax it is placed in.
 */
#include "setup/kitset32/install_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Of the four lines only the first gives an item: it splits at the first blank into README.TXT and
// "Read me". The second has no title, the third has brackets in it and the fourth a comma, which
// would end the title early.
TEST(InstallText, GroupItemsQuoteEveryPathAndSkipUnsafeTitles) {
  group_request request;
  request.program_dir = "C:\\My Mail\\Programs";
  // Adds an item with "-I Admin" ahead of the ordinary one and does not replace it.
  request.admin_item = true;
  request.group_lines = {{"README.TXT Read me", ' '},
                         {"NOTITLE", ' '},
                         {"EVIL.EXE x)][DeleteGroup(Startup)", ' '},
                         {"UNPLANT.EXE Uninstall, maybe", ' '}};
  EXPECT_EQ(installer_group_items(request),
            (std::vector<std::string>{
                "[AddItem(\"C:\\My Mail\\Programs\\WINKV-32.EXE\" -A -I Admin,Velmora Mail as 'Admin')]",
                "[AddItem(\"C:\\My Mail\\Programs\\WINKV-32.EXE\" -A,Velmora Mail)]",
                "[AddItem(\"C:\\My Mail\\Programs\\README.TXT\",Read me)]",
            }));

  request.program_dir = "C:\\KORVO";
  // In this mode the program's item loses "-A", and an item for TREECFG.EXE follows.
  request.mode = operating_mode::nds;
  request.admin_item = false;
  request.language = "de";
  // Without this the README item of the first request would appear again.
  request.group_lines.clear();
  EXPECT_EQ(installer_group_items(request), (std::vector<std::string>{
                                                "[AddItem(\"C:\\KORVO\\WINKV-32.EXE\" -X de,Velmora Mail.de)]",
                                                "[AddItem(\"C:\\KORVO\\TREECFG.EXE\",Velmora Mail NDS Configuration)]",
                                            }));
  request.mode = operating_mode::standalone;
  request.admin_item = true;
  // The options keep a fixed order, "-A", "-X", "-I", and the language is also added to the title.
  EXPECT_EQ(installer_group_items(request)[0],
            "[AddItem(\"C:\\KORVO\\WINKV-32.EXE\" -A -X de -I Admin,Velmora Mail.de as 'Admin')]");
}

TEST(InstallText, ChecksOnOutsideText) {
  EXPECT_TRUE(is_language_code("de"));
  // Empty is valid and means that no language is set; "-X" is then left out.
  EXPECT_TRUE(is_language_code(""));
  for (const char* bad : {"..\\x", "d e", "de)", "d1"}) EXPECT_FALSE(is_language_code(bad)) << bad;
  // Each of these characters has a meaning in a group command: it closes it, separates its fields
  // or quotes a path. The apostrophe has none and passes.
  for (const char* bad : {"a)b", "a]b", "a,b", "a\"b"}) EXPECT_FALSE(is_command_safe(bad)) << bad;
  EXPECT_TRUE(is_command_safe("Velmora Mail as 'Admin'"));
  // The boundary from both sides: 57 characters fit, 58 do not.
  EXPECT_TRUE(base_dir_fits(std::string(57, 'x')));
  EXPECT_FALSE(base_dir_fits(std::string(58, 'x')));
}

TEST(InstallText, LinkArgumentsInTheirOrderWithoutALeadingBlank) {
  EXPECT_EQ(installer_link_arguments(true, true, "de"), "-roam -A -X de");
  EXPECT_EQ(installer_link_arguments(false, true, ""), "-A");
  EXPECT_EQ(installer_link_arguments(false, false, "fr"), "-X fr");
  EXPECT_EQ(installer_link_arguments(false, false, ""), "");
}

TEST(InstallText, WorkstationFileAsTheInstallerWritesIt) {
  // The time is passed in as text, so the whole file can be compared literally.
  const std::string stamp = "Thu Dec 31 20:05:32 2026";
  EXPECT_EQ(wkset_file_text("C:\\KORVO", false, operating_mode::nds, false, stamp),
            "# Velmora Mail Workstation setup (WKSET.EXE) configuration file.\n"
            "# Auto-created by Velmora Mail setup, Thu Dec 31 20:05:32 2026\n"
            "\n"
            "[Setup]\n"
            "Set Base Directory = C:\\KORVO\\Programs\n"
            "Set Operating Mode = N\n"
            "Set Mailto Handler = Y\n"
            "Set SendTo Handler = Y\n"
            "Set Create Group = Y\n"
            "Set Desktop Icon = Y\n"
            "# Set Language = xx\n"
            "Set Roaming = N\n");
  // The first flag drops "\Programs" from the base directory, and the last one turns roaming on.
  std::string old = wkset_file_text("C:\\KORVO", true, operating_mode::standalone, true, stamp);
  EXPECT_NE(old.find("Set Base Directory = C:\\KORVO\n"), std::string::npos);
  EXPECT_NE(old.find("Set Operating Mode = A\n"), std::string::npos);
  EXPECT_NE(old.find("Set Roaming = Y\n"), std::string::npos);
  EXPECT_NE(wkset_file_text("X", true, operating_mode::bindery, true, stamp).find("Mode = B\n"), std::string::npos);
}

TEST(InstallText, DefaultUserRecordAndUninstallCommand) {
  mail_cfg cfg = default_user_config("C:\\KORVO");
  EXPECT_STREQ(cfg.base_dir, "C:\\KORVO\\MAIL\\~N");
  EXPECT_STREQ(cfg.base_dir_copy, "C:\\KORVO\\MAIL\\~N");
  EXPECT_EQ(cfg.installer_mark, 2);
  // The longest base directory allowed still ends in its zero.
  cfg = default_user_config(std::string(base_dir_max, 'd'));
  // The directory and "\MAIL\~N" fill the field up to its last byte, which the zero needs; a
  // longer limit would leave no room for it.
  EXPECT_EQ(std::strlen(cfg.base_dir), sizeof cfg.base_dir - 1);
  // Both paths are quoted separately, since the blank in "Program Files" would otherwise split
  // them.
  EXPECT_EQ(uninstall_command("C:\\Program Files\\KORVO\\Programs"),
            "\"C:\\Program Files\\KORVO\\Programs\\Unplant.exe\" \"C:\\Program Files\\KORVO\\Programs\"");
}

}  // namespace
