#include "setup/kitset32/setup_commands.h"

#include <gtest/gtest.h>

namespace {

const std::string inst = "C:\\KIT";
const std::string prog = "C:\\Velmora\\Programs";

TEST(SetupArguments, DollarReplacements) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"/dir=$I /src=$b /cost=$$5", "/dir=C:\\Velmora\\Programs /src=C:\\KIT /cost=$5"},
      {"$i$B", "C:\\Velmora\\ProgramsC:\\KIT"},
      {"$x", "$x"},
      {"a$", "a$"},
      {"$", "$"},
      {"$$I", "$I"},
      {"$$$I", "$C:\\Velmora\\Programs"},
      {"\"$I\"", "\"C:\\Velmora\\Programs\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(substitute_setup_arguments(c.in, inst, prog), c.out) << c.in;
}

TEST(SetupCommands, ProgramIsTheFirstWordInTheInstallerDirectory) {
  struct Case {
    const char* line;
    const char* program;
    const char* arguments;
  };
  const Case cases[] = {
      {"tools\\setup.exe /dir=$I /src=$b /cost=$$5", "C:\\KIT\\tools\\setup.exe",
       "/dir=C:\\Velmora\\Programs /src=C:\\KIT /cost=$5"},
      {"run.exe", "C:\\KIT\\run.exe", ""},
      {"run.exe \t   -a  b", "C:\\KIT\\run.exe", "-a  b"},
  };
  for (const Case& c : cases) {
    setup_command command = parse_setup_command(c.line, inst, prog);
    EXPECT_EQ(command.program, c.program) << c.line;
    EXPECT_EQ(command.arguments, c.arguments) << c.line;
  }
  setup_script script("[PreSetup]\n  first.exe $B\n\nsecond.exe\n[PostSetup]\nthird.exe\n");
  std::vector<setup_command> pre = setup_commands(script, "presetup", inst, prog);
  ASSERT_EQ(pre.size(), 2u);
  EXPECT_EQ(pre[0].program, "C:\\KIT\\first.exe");
  EXPECT_EQ(pre[0].arguments, "C:\\KIT");
  EXPECT_EQ(pre[1].program, "C:\\KIT\\second.exe");
  EXPECT_TRUE(setup_commands(script, "Group", inst, prog).empty());
}

TEST(SetupManifest, NamesEndAtTheirFirstBlank) {
  setup_script script("[Manifest]\nKITSET32.EXE the installer\n  DATA.CAB\nREADME.TXT\n");
  std::vector<std::string> expected = {"C:\\KIT\\KITSET32.EXE", "C:\\KIT\\DATA.CAB", "C:\\KIT\\README.TXT"};
  EXPECT_EQ(manifest_paths(script, inst), expected);
  EXPECT_TRUE(manifest_paths(setup_script("[Setup]\n"), inst).empty());
}

TEST(SetupManifest, InstallerDirectoryIsTheProgramFolderWithBackslashes) {
  EXPECT_EQ(installer_dir_of("C:/KIT/disk1/KITSET32.EXE"), "C:\\KIT\\disk1");
  EXPECT_EQ(installer_dir_of("C:\\KIT\\KITSET32.EXE"), "C:\\KIT");
  EXPECT_EQ(installer_dir_of("KITSET32.EXE"), "");
}

}  // namespace
