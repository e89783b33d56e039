// A fixture kit installed into a temporary tree under Wine: the files, the
// log, the workstation setup file, the default user, the group through a
// fake program manager, the links, the mail handlers and the uninstall
// entry; the real splash and its dialogs where they show.
#include "setup/kitset32/installation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "setup/kitset32/gauge.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/kitset_dialogs.h"
#include "setup/kitset32/mail_handlers.h"
#include "setup/kitset32/tests/dialog_driver.h"
#include "setup/kitset32/tests/fake_progman.h"
#include "setup/kitset32/tests/link_reader.h"
#include "setup/kvconfig/config_codec.h"
#include "setup/regtext/registry_text.h"

namespace {

const char* const script_text =
    "[Setup]\n"
    "SET LANGUAGE = de\n"
    "[Manifest]\n"
    "WINKV-32.EXE\n"
    "[Group]\n"
    "README.TXT Read me first\n"
    "[Base Standalone]\n"
    " WINKV-32.EXE\n"
    " Shipper.exe\n"
    " README.TXT\n"
    " KEYFIX.EXE\n"
    " MAILPICK.EXE\n"
    "[Base NetWare NDS]\n"
    " WINKV-32.EXE\n"
    " NDSDIR32.DLL\n";

std::vector<std::string> read_lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

DWORD major_4() { return 4; }
DWORD major_6() { return 6; }

// The probe's record of how it was started: command line, working folder.
std::vector<std::string> wait_for_probe(const std::string& out) {
  for (int i = 0; i < 200; ++i) {
    std::vector<std::string> lines = read_lines(out);
    if (lines.size() >= 2) return lines;
    Sleep(50);
  }
  return {};
}

struct RegText {
  DWORD type = 0;
  std::string data;  // with whatever terminator was stored
};
std::optional<RegText> uninstall_value(const char* name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, uninstall_key, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char buffer[1024];
  DWORD size = sizeof buffer, type = 0;
  LONG got = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (got != ERROR_SUCCESS) return std::nullopt;
  return RegText{type, std::string(buffer, size)};
}

class Installation : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, uninstall_key);
    kit_.write("KITSET32.DAT", script_text);
    kit_.write("WINKV-32.EXE", "host");
    kit_.write("Shipper.exe", "shipper");
    kit_.write("README.TXT", "read me");
    kit_.write("NDSDIR32.DLL", "nds");
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), kit_.file("KEYFIX.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), kit_.file("MAILPICK.EXE").c_str(), FALSE));
    base_.write("HELLO.DMI", "dmi");
    plan_.installer_dir = kit_.path();
    plan_.base_dir = base_.path();
    plan_.settings.language = "de";
    plan_.desktop_dir = desktop_.path();
    plan_.sendto_dir = sendto_.path();
    set_windows_major(major_6);
    ASSERT_TRUE(progman_.ready());
  }
  void TearDown() override {
    set_windows_major(nullptr);
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, uninstall_key);
  }
  install_result install() {
    install_ui quiet;
    progman_client dde;
    return perform_installation(plan_, setup_script(script_text), quiet, &dde);
  }
  std::string prog(const std::string& name = "") const {
    return name.empty() ? base_.file("Programs") : base_.file("Programs\\" + name);
  }

  TempFolder kit_{"kit-src"}, base_{"kit-base"}, desktop_{"kit-desk"}, sendto_{"kit-sendto"};
  FakeProgman progman_;
  install_plan plan_;
};

TEST_F(Installation, ANewStandaloneInstallationBuildsTheExpectedTree) {
  ASSERT_EQ(install(), install_result::finished);
  const std::string b = base_.path(), p = prog();

  EXPECT_EQ(read_existing_file(prog("WINKV-32.EXE")), "host");
  EXPECT_EQ(read_lines(prog("WKVSETUP.LOG")),
            (std::vector<std::string>{"D " + p, "F " + p + "\\WINKV-32.EXE", "F " + p + "\\Shipper.exe",
                                      "F " + p + "\\README.TXT", "F " + p + "\\KEYFIX.EXE", "F " + p + "\\MAILPICK.EXE",
                                      "G Velmora Mail", "F " + desktop_.file("Velmora Mail.LNK"),
                                      "F " + sendto_.file("Velmora Mail.LNK"), "F " + p + "\\WKSet.dat",
                                      "D " + b + "\\MAIL", "D " + b + "\\MAIL\\ADMIN", "F " + p + "\\KORVO.CFG"}));

  // WKSet.dat byte for byte, but for the date: 24 characters and an empty line.
  std::string wkset = read_whole_file(prog("WKSet.dat"));
  const std::string head =
      "# Velmora Mail Workstation setup (WKSET.EXE) configuration file.\n"
      "# Auto-created by Velmora Mail setup, ";
  ASSERT_EQ(wkset.substr(0, head.size()), head);
  EXPECT_EQ(wkset.substr(head.size() + 24, 2), "\n\n");
  EXPECT_EQ(wkset.substr(head.size() + 26),
            "[Setup]\nSet Base Directory = " + b +
                "\\Programs\nSet Operating Mode = A\nSet Mailto Handler = Y\n"
                "Set SendTo Handler = Y\nSet Create Group = Y\nSet Desktop Icon = Y\n# Set Language = xx\n"
                "Set Roaming = Y\n");

  std::string cfg(512, '\0');
  const std::string mailbox = b + "\\MAIL\\~N";
  cfg.replace(0, mailbox.size(), mailbox);
  cfg.replace(66, mailbox.size(), mailbox);
  cfg[132] = 2;
  EXPECT_EQ(read_whole_file(prog("KORVO.CFG")), cfg);
  EXPECT_EQ(read_whole_file(base_.file("MAIL\\KORVO.USR")),
            "; KORVO.USR Velmora Mail user database.\nA;Admin;Mail Administrator\n");
  EXPECT_EQ(read_existing_file(base_.file("MAIL\\ADMIN\\HELLO.CNM")), "dmi");

  EXPECT_TRUE(same_commands_nocase(
      progman_.commands(),
      {"[DeleteGroup(Velmora Mail for Win32)]", "[DeleteGroup(Velmora Mail)]", "[CreateGroup(Velmora Mail)]",
       "[AddItem(\"" + p + "\\WINKV-32.EXE\" -A -X de -I Admin,Velmora Mail.de as 'Admin')]",
       "[AddItem(\"" + p + "\\WINKV-32.EXE\" -X de -A,Velmora Mail.de)]",
       "[AddItem(\"" + p + "\\README.TXT\",Read me first)]"}))
      << testing::PrintToString(progman_.commands());

  std::optional<link_fields> desktop = read_shell_link(desktop_.file("Velmora Mail.LNK"));
  ASSERT_TRUE(desktop);
  EXPECT_EQ(lstrcmpiA(desktop->path.c_str(), prog("WINKV-32.EXE").c_str()), 0) << desktop->path;
  EXPECT_EQ(desktop->arguments, "-roam -A -X de");
  EXPECT_EQ(desktop->description, "Run Velmora Mail");
  std::optional<link_fields> sendto = read_shell_link(sendto_.file("Velmora Mail.LNK"));
  ASSERT_TRUE(sendto);
  EXPECT_EQ(lstrcmpiA(sendto->path.c_str(), prog("Shipper.exe").c_str()), 0) << sendto->path;
  EXPECT_EQ(sendto->description, "Send a file via Velmora Mail");

  std::vector<std::string> probe = wait_for_probe(prog("probe.out"));
  ASSERT_EQ(probe.size(), 2u);
  EXPECT_NE(probe[0].find("/Reinstall"), std::string::npos) << probe[0];
  EXPECT_EQ(lstrcmpiA(probe[1].c_str(), p.c_str()), 0) << probe[1];

  // The uninstall values are REG_SZ whose data ends in its zero.
  for (auto [name, text] :
       std::vector<std::pair<const char*, std::string>>{{"DisplayName", "Velmora Mail"},
                                                        {"UninstallString", "\"" + p + "\\Unplant.exe\" \"" + p + "\""},
                                                        {"Publisher", product_publisher},
                                                        {"HelpLink", product_web_site},
                                                        {"URLInfoAbout", product_web_site},
                                                        {"URLUpdateInfo", product_download_page}}) {
    SCOPED_TRACE(name);
    std::optional<RegText> value = uninstall_value(name);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value->data, text + '\0');
  }
}

TEST_F(Installation, ASecondInstallationKeepsTheUsersFiles) {
  ASSERT_EQ(install(), install_result::finished);
  for (const std::string& path : {prog("KORVO.CFG"), base_.file("MAIL\\KORVO.USR"), prog("WKSet.dat")}) {
    std::ofstream(path, std::ios::binary) << "edited";
  }
  progman_.clear();
  ASSERT_EQ(install(), install_result::finished);
  for (const std::string& path : {prog("KORVO.CFG"), base_.file("MAIL\\KORVO.USR"), prog("WKSet.dat")})
    EXPECT_EQ(read_whole_file(path), "edited") << path;
  // With KORVO.USR there, no "as 'Admin'" item is made.
  for (const std::string& command : progman_.commands()) EXPECT_EQ(command.find("'Admin'"), std::string::npos);
}

TEST_F(Installation, TheOldLayoutInstallsIntoTheBaseDirectory) {
  base_.write("WINKV-32.EXE", "old host");
  ASSERT_EQ(install(), install_result::finished);
  EXPECT_EQ(read_existing_file(base_.file("WINKV-32.EXE")), "host");
  EXPECT_FALSE(is_directory(prog()));
  EXPECT_TRUE(is_file(base_.file("WKVSETUP.LOG")));
  EXPECT_NE(read_whole_file(base_.file("WKSet.dat")).find("Set Base Directory = " + base_.path() + "\n"),
            std::string::npos);
  EXPECT_EQ(uninstall_value("UninstallString")->data,
            "\"" + base_.path() + "\\Unplant.exe\" \"" + base_.path() + "\"" + '\0');
}

TEST_F(Installation, AProgramsDirectoryStandsForItsParent) {
  CreateDirectoryA(prog().c_str(), nullptr);
  install_layout layout = decide_layout(base_.file("PROGRAMS"));
  EXPECT_EQ(layout.base_dir, base_.path());
  EXPECT_EQ(layout.program_dir, prog());
  EXPECT_FALSE(layout.old_layout);
  // A name that only ends in the letters is its own directory.
  CreateDirectoryA(base_.file("MYPROGRAMS").c_str(), nullptr);
  EXPECT_EQ(decide_layout(base_.file("MYPROGRAMS")).base_dir, base_.file("MYPROGRAMS"));
}

TEST_F(Installation, ABaseDirectoryTooLongForKorvoCfgIsRefused) {
  plan_.base_dir = base_.file(std::string(60, 'x'));
  EXPECT_EQ(install(), install_result::refused);
  EXPECT_FALSE(is_directory(plan_.base_dir));
  EXPECT_TRUE(progman_.commands().empty());
}

TEST_F(Installation, NdsModeAndAFailingGroupCreation) {
  plan_.mode = operating_mode::nds;
  plan_.desktop = false;
  progman_.refuse_create_group(true);
  ASSERT_EQ(install(), install_result::finished);
  EXPECT_EQ(read_existing_file(prog("NDSDIR32.DLL")), "nds");
  EXPECT_TRUE(same_commands_nocase(
      progman_.commands(),
      {"[DeleteGroup(Velmora Mail for Win32)]", "[DeleteGroup(Velmora Mail)]", "[CreateGroup(Velmora Mail)]"}));
  EXPECT_FALSE(is_file(desktop_.file("Velmora Mail.LNK")));
  EXPECT_FALSE(is_file(prog("KORVO.CFG")));  // no default user outside standalone mode
  EXPECT_NE(read_whole_file(prog("WKSet.dat")).find("Set Operating Mode = N\n"), std::string::npos);

  progman_.refuse_create_group(false);
  progman_.clear();
  ASSERT_EQ(install(), install_result::finished);
  std::vector<std::string> commands = progman_.commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_TRUE(same_commands_nocase({commands.back()},
                                   {"[AddItem(\"" + prog() + "\\TREECFG.EXE\",Velmora Mail NDS Configuration)]"}));
}

TEST_F(Installation, MailHandlersByWindowsVersion) {
  struct Case {
    windows_major_fn major;
    bool mailto;
    const char* probe_arguments;  // nullptr: nothing started
    bool sendto_link;
  };
  const Case cases[] = {
      {major_4, true, "KEYFIX", true},
      {major_6, true, "/Reinstall", true},
      {major_6, false, "/Install", false},
      {major_4, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.major == major_4 ? "4 " : "6 ") + (c.mailto ? "on" : "off"));
    TempFolder prog("kit-mh"), sendto("kit-sendto");
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), prog.file("KEYFIX.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(bin_path("setup_cmd_probe.exe").c_str(), prog.file("MAILPICK.EXE").c_str(), FALSE));
    set_windows_major(c.major);
    install_log log;
    install_mail_handlers({prog.path(), true, c.mailto, sendto.path()}, log);
    EXPECT_EQ(is_file(sendto.file("Velmora Mail.LNK")), c.sendto_link);
    if (!c.probe_arguments) {
      Sleep(500);
      EXPECT_FALSE(is_file(prog.file("probe.out")));
      continue;
    }
    std::vector<std::string> probe = wait_for_probe(prog.file("probe.out"));
    ASSERT_EQ(probe.size(), 2u);
    if (c.major == major_4) {
      // The program and the directory both quoted.
      EXPECT_EQ(probe[0], "\"" + prog.file("KEYFIX.EXE") + "\" 1 \"" + prog.path() + "\"");
    } else {
      EXPECT_NE(probe[0].find(c.probe_arguments), std::string::npos) << probe[0];
    }
    EXPECT_EQ(lstrcmpiA(probe[1].c_str(), prog.path().c_str()), 0) << probe[1];
  }
}

// The real splash and its dialogs: ERR5 goes on (silent with "&"), ERR4
// stops before any copy.
TEST_F(Installation, TheSplashShowsCopyFailuresAndMissingFiles) {
  register_gauge_class(GetModuleHandleA(nullptr));
  create_kitset_fonts();
  set_kitset_context({GetModuleHandleA(nullptr), nullptr});
  const std::string script = "[Base Standalone]\n WINKV-32.EXE\n README.TXT\n &README.TXT\n Shipper.exe\n";
  CreateDirectoryA(prog().c_str(), nullptr);
  kit_.write("README.TXT", "read me");
  std::ofstream(prog("README.TXT")) << "old";
  HANDLE locked = CreateFileA(prog("README.TXT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  {
    DialogDriver driver;
    splash_ui splash;
    progman_client dde;
    EXPECT_EQ(perform_installation(plan_, setup_script(script), splash, &dde), install_result::finished);
    EXPECT_NE(splash.window(), nullptr);
    EXPECT_EQ(driver.log(), (std::vector<std::string>{"Kopiere Dateien...||",
                                                      "Eine Datei konnte nicht kopiert werden:|" +
                                                          kit_.file("README.TXT") + "|" + prog("README.TXT")}));
  }
  CloseHandle(locked);
  EXPECT_EQ(read_whole_file(prog("README.TXT")), "old");
  EXPECT_EQ(read_existing_file(prog("Shipper.exe")), "shipper");

  TempFolder base("kit-base");
  plan_.base_dir = base.path();
  {
    DialogDriver driver;
    splash_ui splash;
    progman_client dde;
    EXPECT_EQ(perform_installation(plan_, setup_script("[Base Standalone]\n WINKV-32.EXE\n GONE.DLL\n"), splash, &dde),
              install_result::stopped);
    EXPECT_EQ(driver.log(), (std::vector<std::string>{"Kopiere Dateien...||", "Eine Datei der Installation fehlt:|" +
                                                                                  kit_.file("GONE.DLL") + "|"}));
  }
  EXPECT_FALSE(is_file(base.file("Programs\\WINKV-32.EXE")));
  EXPECT_FALSE(is_file(base.file("Programs\\WKSet.dat")));

  // Closing the splash (Esc or its close box) cancels the copy at the next block.
  splash_ui splash;
  splash.begin();
  ASSERT_NE(splash.window(), nullptr);
  EXPECT_TRUE(splash.advance(copy_block_size));
  PostMessageA(splash.window(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(splash.advance(copy_block_size));
  EXPECT_TRUE(splash.cancelled());
  delete_kitset_fonts();
}

}  // namespace
