// Setup commands started for real under Wine, through the shell.
#include "setup/kitset32/setup_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"

namespace {

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What follows the quoted or bare program name in a command line.
std::string arguments_of(const std::string& command_line) {
  std::size_t end = command_line[0] == '"' ? command_line.find('"', 1) + 1 : command_line.find(' ');
  if (end == std::string::npos || end >= command_line.size()) return "";
  std::string rest = command_line.substr(end);
  rest.erase(0, rest.find_first_not_of(' '));
  return rest;
}

class SetupRunner : public testing::Test {
 protected:
  void SetUp() override {
    dirs_.installer = installer_.path();
    dirs_.program = program_.path();
    installer_.folder("tools");
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), probe().c_str(), FALSE));
  }
  std::string probe() const { return dirs_.installer + "\\tools\\setup_cmd_probe.exe"; }
  std::string probe_out() const { return dirs_.installer + "\\tools\\probe.out"; }

  TempFolder installer_{"kitset-inst"}, program_{"kitset-prog"};
  setup_dirs dirs_;
};

TEST_F(SetupRunner, PreSetupCommandsRunInTurnWithTheirArgumentsInTheProgramDirectory) {
  setup_script script(
      "[PreSetup]\n"
      "tools\\setup_cmd_probe.exe /dir=$I /src=$b /cost=$$5 $x\n"
      "tools\\setup_cmd_probe.exe\n");
  EXPECT_EQ(run_pre_setup(script, setup_settings{}, dirs_), 2);

  // Both have ended by now: run_pre_setup waited for each.
  std::vector<std::string> lines = read_lines(probe_out());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(arguments_of(lines[0]), "/dir=" + dirs_.program + " /src=" + dirs_.installer + " /cost=$5 $x");
  EXPECT_EQ(lstrcmpiA(lines[1].c_str(), dirs_.program.c_str()), 0) << lines[1];
  EXPECT_EQ(arguments_of(lines[2]), "");
  EXPECT_EQ(lstrcmpiA(lines[3].c_str(), dirs_.program.c_str()), 0) << lines[3];
}

TEST_F(SetupRunner, CommandsAreOffWithRunSetupCommandsOff) {
  setup_script script("[PreSetup]\ntools\\setup_cmd_probe.exe\n[PostSetup]\ntools\\setup_cmd_probe.exe\n");
  setup_settings off;
  off.run_setup_commands = false;
  EXPECT_EQ(run_pre_setup(script, off, dirs_), 0);
  EXPECT_EQ(run_post_setup(script, off, dirs_), 0);
  EXPECT_EQ(GetFileAttributesA(probe_out().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SetupRunner, PostSetupStartsWithoutWaiting) {
  setup_script script("[PostSetup]\ntools\\setup_cmd_probe.exe post\n");
  EXPECT_EQ(run_post_setup(script, setup_settings{}, dirs_), 1);
  std::vector<std::string> lines;
  for (int i = 0; i < 200 && lines.size() < 2; ++i) {
    Sleep(50);
    lines = read_lines(probe_out());
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(arguments_of(lines[0]), "post");
}

TEST_F(SetupRunner, AQuitWhileWaitingIsKeptForTheCallersLoop) {
  setup_script script("[PreSetup]\ntools\\setup_cmd_probe.exe\n");
  PostQuitMessage(7);
  EXPECT_EQ(run_pre_setup(script, setup_settings{}, dirs_), 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

std::vector<std::string> missing;
void record_missing(HWND, const char* path) { missing.push_back(path); }

TEST_F(SetupRunner, EveryMissingManifestFileIsReported) {
  missing.clear();
  setup_script complete("[Manifest]\ntools\\setup_cmd_probe.exe the probe\n");
  EXPECT_TRUE(check_manifest(nullptr, complete, dirs_.installer, record_missing));
  EXPECT_TRUE(missing.empty());

  setup_script incomplete("[Manifest]\nGONE.CAB\ntools\\setup_cmd_probe.exe\ntools\nALSO.GONE x\n");
  EXPECT_FALSE(check_manifest(nullptr, incomplete, dirs_.installer, record_missing));
  std::vector<std::string> expected = {dirs_.installer + "\\GONE.CAB", dirs_.installer + "\\tools",
                                       dirs_.installer + "\\ALSO.GONE"};
  EXPECT_EQ(missing, expected);
}

}  // namespace
