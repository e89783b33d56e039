// Wkset in the test process: its dialog answered as it shows, its group
// through a fake program manager, its links read back.
#include "setup/wkset/wkset_program.h"

#include <gtest/gtest.h>

#include <fstream>

#include "forms/ctlkit/kit_window.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/tests/dialog_driver.h"
#include "setup/kitset32/tests/fake_progman.h"
#include "setup/kitset32/tests/link_reader.h"
#include "setup/wkset/wkset_ids.h"

namespace {

std::vector<std::string> refusals;
void record_refusal(HWND, const char* text) { refusals.push_back(text); }
std::vector<UINT> help_commands;
BOOL record_help(HWND, const char*, UINT command, ULONG_PTR) {
  help_commands.push_back(command);
  return TRUE;
}

BOOL CALLBACK gather_text(HWND child, LPARAM out) {
  char text[256] = "";
  GetWindowTextA(child, text, sizeof text);
  *reinterpret_cast<std::string*>(out) += std::string(text) + "\n";
  return TRUE;
}

struct Seen {
  bool netware_note = false;
  bool boxes[4] = {};
};

class Wkset : public testing::Test {
 protected:
  void SetUp() override {
    options_.own_dir = own_.path();
    options_.desktop_dir = desktop_.path();
    options_.sendto_dir = sendto_.path();
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), own_.file("MAILPICK.EXE").c_str(), FALSE));
    set_wkset_refusal(record_refusal);
    kit_set_help_hook(record_help);
    refusals.clear();
    help_commands.clear();
  }
  void TearDown() override {
    set_wkset_refusal(nullptr);
    kit_set_help_hook(nullptr);
  }
  // Runs Wkset; the dialog gets the user name and "Setup".
  Seen run(const std::string& user = "") {
    Seen seen;
    DialogDriver driver;
    driver.then([&seen, user](HWND dialog) {
      std::string texts;
      EnumChildWindows(dialog, gather_text, reinterpret_cast<LPARAM>(&texts));
      seen.netware_note = texts.find("NetWare user") != std::string::npos;
      for (int i = 0; i < 4; ++i) seen.boxes[i] = IsDlgButtonChecked(dialog, IDC_DESKTOP_ICON + i) == BST_CHECKED;
      SetDlgItemTextA(dialog, IDC_USER_NAME, user.c_str());
      post_click(dialog, IDOK);
    });
    EXPECT_EQ(run_wkset(GetModuleHandleA(nullptr), options_), 0);
    return seen;
  }
  std::optional<link_fields> desktop_link(const char* name = "Velmora Mail.LNK") {
    return read_shell_link(desktop_.file(name));
  }

  TempFolder own_{"wkset-own"}, desktop_{"wkset-desk"}, sendto_{"wkset-sendto"};
  wkset_options options_;
  FakeProgman progman_;
};

TEST_F(Wkset, WithoutWksetDatEverythingIsChosenAndTheBaseIsItsFolder) {
  Seen seen = run();
  EXPECT_FALSE(seen.netware_note);
  for (bool box : seen.boxes) EXPECT_TRUE(box);
  std::optional<link_fields> link = desktop_link();
  ASSERT_TRUE(link);
  EXPECT_EQ(lstrcmpiA(link->path.c_str(), own_.file("WINKV-32.EXE").c_str()), 0) << link->path;
  EXPECT_EQ(link->arguments, "-roam");
  EXPECT_EQ(link->description, "Run Velmora Mail");
  std::optional<link_fields> sendto = read_shell_link(sendto_.file("Velmora Mail.LNK"));
  ASSERT_TRUE(sendto);
  EXPECT_EQ(lstrcmpiA(sendto->path.c_str(), own_.file("SHIPPER.EXE").c_str()), 0) << sendto->path;
  EXPECT_EQ(sendto->description, "Send a file via Velmora Mail");
  EXPECT_TRUE(same_commands_nocase(
      progman_.commands(),
      {"[DeleteGroup(Velmora Mail for Win32)]", "[DeleteGroup(Velmora Mail)]", "[CreateGroup(Velmora Mail)]",
       "[AddItem(\"" + own_.file("WINKV-32.EXE") + "\" -roam,Velmora Mail)]"}))
      << testing::PrintToString(progman_.commands());
  // MAILPICK from Wkset's own folder, working there.
  std::string probe;
  for (int i = 0; i < 200 && probe.empty(); ++i, Sleep(50)) probe = read_whole_file(own_.file("probe.out"));
  EXPECT_NE(probe.find("/Reinstall"), std::string::npos) << probe;
}

TEST_F(Wkset, TheInstallersFileAndTheModes) {
  struct Case {
    const char* mode;
    const char* user;
    bool netware;
    const char* arguments;
    bool nds_item;
  };
  const Case cases[] = {
      {"A", "jsmith", false, "-roam -X de -A -I jsmith", false},
      {"x", "", false, "-roam -X de", false},
      {"B", "jsmith", true, "-roam -X de -U jsmith", false},
      {"N", "", true, "-roam -X de", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    own_.write("WKSET.DAT", std::string("# Velmora Mail Workstation setup (WKSET.EXE) configuration file.\n\n[Setup]\n"
                                        "Set Base Directory = F:\\KORVO\\Programs\nSet Operating Mode = ") +
                                c.mode + "\nSet Language = de\n");
    progman_.clear();
    Seen seen = run(c.user);
    EXPECT_EQ(seen.netware_note, c.netware);
    std::optional<link_fields> link = desktop_link("Velmora Mail.de.LNK");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->arguments, c.arguments);
    EXPECT_EQ(lstrcmpiA(link->path.c_str(), "F:\\KORVO\\Programs\\WINKV-32.EXE"), 0) << link->path;
    std::vector<std::string> commands = progman_.commands();
    ASSERT_EQ(commands.size(), c.nds_item ? 5u : 4u);
    EXPECT_TRUE(same_commands_nocase({commands[3]}, {std::string("[Additem(\"F:\\KORVO\\Programs\\WINKV-32.EXE\" ") +
                                                     c.arguments + ",Velmora Mail.de)]"}))
        << commands[3];
    if (c.nds_item) {
      EXPECT_TRUE(same_commands_nocase(
          {commands[4]}, {"[AddItem(\"F:\\KORVO\\Programs\\TREECFG.EXE\",Velmora Mail NDS Configuration)]"}));
    }
  }
}

TEST_F(Wkset, RoamingOffAndUntickedBoxesAreLeftOut) {
  own_.write("WKSET.DAT", "[Setup]\nSet Roaming = N\nSet SendTo Handler = N\nSet Mailto Handler = n\n");
  Seen seen = run("jsmith");
  EXPECT_TRUE(seen.boxes[0] && seen.boxes[1]);
  EXPECT_FALSE(seen.boxes[2] || seen.boxes[3]);
  EXPECT_EQ(desktop_link()->arguments, "-A -I jsmith");
  EXPECT_TRUE(same_commands_nocase({progman_.commands().back()},
                                   {"[Additem(\"" + own_.file("WINKV-32.EXE") + "\" -A -I jsmith,Velmora Mail)]"}));
  EXPECT_FALSE(is_file(sendto_.file("Velmora Mail.LNK")));
  Sleep(300);
  EXPECT_FALSE(is_file(own_.file("probe.out")));
}

TEST_F(Wkset, AUserNameThatWouldBreakACommandIsRefused) {
  DialogDriver driver;
  driver.then([](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_USER_NAME, "a)b");
    click(dialog, IDOK);
    EXPECT_TRUE(IsWindow(dialog));   // still open
    click(dialog, IDC_HELP_BUTTON);  // no wkset.hlp: nothing
    post_click(dialog, IDCANCEL);
  });
  run_wkset(GetModuleHandleA(nullptr), options_);
  EXPECT_EQ(refusals.size(), 1u);
  EXPECT_TRUE(help_commands.empty());
  EXPECT_TRUE(progman_.commands().empty());
  EXPECT_FALSE(desktop_link());
}

TEST_F(Wkset, HelpOpensTheHelpFilesContents) {
  own_.write("wkset.hlp", "help");
  DialogDriver driver;
  driver.then([](HWND dialog) {
    click(dialog, IDC_HELP_BUTTON);
    post_click(dialog, IDCANCEL);
  });
  run_wkset(GetModuleHandleA(nullptr), options_);
  EXPECT_EQ(help_commands, (std::vector<UINT>{HELP_CONTENTS}));
}

TEST_F(Wkset, ASecondRunChangesNothing) {
  own_.write("WKSET.DAT", "[Setup]\nSet Operating Mode = N\n");
  run("jsmith");
  std::vector<std::string> first_commands = progman_.commands();
  std::optional<link_fields> first_link = desktop_link();
  progman_.clear();
  run("jsmith");
  EXPECT_EQ(progman_.commands(), first_commands);
  std::optional<link_fields> second_link = desktop_link();
  ASSERT_TRUE(first_link && second_link);
  EXPECT_EQ(second_link->path, first_link->path);
  EXPECT_EQ(second_link->arguments, first_link->arguments);
  EXPECT_EQ(second_link->description, first_link->description);
  // One link each, the same names: nothing was added beside them. (The
  // link's bytes hold the folders' times, so they are not compared.)
  for (const TempFolder* folder : {&desktop_, &sendto_}) {
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(folder->file("*.LNK").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "Velmora Mail.LNK");
    EXPECT_FALSE(FindNextFileA(search, &data));
    FindClose(search);
  }
}

}  // namespace

namespace {

// wkset.exe itself, beside a WKSET.DAT for NDS: MAIN2 from its own
// resources; Cancel does nothing and ends with code 0.
TEST(WksetExe, ShowsMain2ForNetwareAndCancelChangesNothing) {
  TempFolder own("wkset-exe");
  const std::string exe = own.file("wkset.exe");
  ASSERT_TRUE(CopyFileA(bin_path("wkset.exe").c_str(), exe.c_str(), FALSE));
  own.write("WKSET.DAT", "[Setup]\nSet Operating Mode = N\nSet Base Directory = Z:\\NOWHERE\n");
  std::string texts;
  DWORD code = run_program_with_dialog("\"" + exe + "\"", "Velmora Mail Workstation Setup", [&texts](HWND dialog) {
    EnumChildWindows(dialog, gather_text, reinterpret_cast<LPARAM>(&texts));
    post_click(dialog, IDCANCEL);
  });
  EXPECT_EQ(code, 0u);
  EXPECT_NE(texts.find("NetWare user"), std::string::npos) << texts;
  EXPECT_FALSE(is_file(own.file("probe.out")));
}

}  // namespace
