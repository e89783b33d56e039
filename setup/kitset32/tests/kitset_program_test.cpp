// Kitset32's flow in the test process, its dialogs answered as they show:
// the running host, a missing script or manifest file, an update of an
// NDS installation, a new installation through the wizard, and the help.
#include "setup/kitset32/kitset_program.h"

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "forms/ctlkit/kit_window.h"
#include "host/testing/temp_folder.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/installation.h"
#include "setup/kitset32/installer_help.h"
#include "setup/kitset32/kitset_dialogs.h"
#include "setup/kitset32/kitset_ids.h"
#include "setup/kitset32/mail_handlers.h"
#include "setup/kitset32/tests/dialog_driver.h"
#include "setup/kitset32/tests/fake_progman.h"
#include "setup/regtext/registry_text.h"

namespace {

const char* const base_dir_key = "Software\\Velmora Mail\\BaseDir";

void clear_registry() {
  RegDeleteTreeA(HKEY_CLASSES_ROOT, product_key);
  RegDeleteTreeA(HKEY_CURRENT_USER, product_key);
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, uninstall_key);
}

bool uninstall_entry_exists() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, uninstall_key, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

DWORD major_6() { return 6; }

const char* file_name_of_path(const char* path) {
  const char* cut = strrchr(path, '\\');
  return cut ? cut + 1 : path;
}

std::vector<std::string> help_calls;
BOOL record_help(HWND, const char* file, UINT command, ULONG_PTR data) {
  help_calls.push_back(std::string(file_name_of_path(file)) + " " + std::to_string(command) + " " +
                       std::to_string(data));
  return TRUE;
}

class KitsetProgram : public testing::Test {
 protected:
  void SetUp() override {
    clear_registry();
    kit_.write("KITSET32.DAT",
               "[Setup]\nSET DEFAULT USER SETUP = N\n[Manifest]\nWINKV-32.EXE\n[Group]\nREADME.TXT Read me\n"
               "[Base Standalone]\n WINKV-32.EXE\n README.TXT\n[Base NetWare NDS]\n WINKV-32.EXE\n NDS.TXT\n");
    kit_.write("WINKV-32.EXE", "host");
    kit_.write("README.TXT", "read me");
    kit_.write("NDS.TXT", "nds");
    options_.installer_dir = kit_.path();
    options_.help_library = "no_such_help.dll";
    options_.desktop_dir = desktop_.path();
    options_.sendto_dir = sendto_.path();
    set_windows_major(major_6);
    kit_set_help_hook(record_help);
    help_calls.clear();
  }
  void TearDown() override {
    set_windows_major(nullptr);
    kit_set_help_hook(nullptr);
    clear_registry();
  }
  int run() { return run_kitset(GetModuleHandleA(nullptr), options_); }

  TempFolder kit_{"kit-prog-src"}, base_{"kit-prog-base"}, desktop_{"kit-prog-desk"}, sendto_{"kit-prog-sendto"};
  kitset_options options_;
  FakeProgman progman_;
};

TEST_F(KitsetProgram, WhileTheHostRunsNothingChanges) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Frame";  // compared without regard to case
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "Frame", "Velmora Mail - [Inbox]", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(host_is_running());
  DialogDriver driver;
  EXPECT_EQ(run(), 0);
  DestroyWindow(host);
  EXPECT_EQ(driver.log(), (std::vector<std::string>{"Velmora Mail l\xE4uft||"}));
  EXPECT_FALSE(is_directory("C:\\KORVO"));
  EXPECT_FALSE(uninstall_entry_exists());
  EXPECT_TRUE(progman_.commands().empty());
  EXPECT_FALSE(host_is_running());
}

TEST_F(KitsetProgram, AMissingScriptOrManifestFileEndsTheInstaller) {
  {
    TempFolder empty("kit-empty");
    options_.installer_dir = empty.path();
    DialogDriver driver;
    run();
    EXPECT_EQ(driver.log(), (std::vector<std::string>{"KITSET32.DAT fehlt||"}));
  }
  options_.installer_dir = kit_.path();
  DeleteFileA(kit_.file("WINKV-32.EXE").c_str());
  DialogDriver driver;
  run();
  EXPECT_EQ(driver.log(), (std::vector<std::string>{kit_.file("WINKV-32.EXE") + "||", "Dateien fehlen||"}));
  EXPECT_FALSE(uninstall_entry_exists());
}

TEST_F(KitsetProgram, AnUpdateOfAnNdsInstallationKeepsNdsAndMakesNoGroupOrLink) {
  base_.write("Programs\\WINKV-32.EXE", "old host");
  base_.write("Programs\\NDSDIR32.DLL", "nds client");
  HKEY key = open_or_create_registry_key(HKEY_CLASSES_ROOT, base_dir_key);
  ASSERT_TRUE(key);
  write_registry_text(key, "", base_.file("Programs"));
  RegCloseKey(key);

  DialogDriver driver;
  driver.then([](HWND setupu) { post_click(setupu, IDOK); });  // "&Aktualisieren"
  driver.then(nullptr);                                        // the splash
  driver.then([](HWND finished) {
    click(finished, IDC_NETWARE_TIPS);
    post_click(finished, IDOK);
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(driver.log(),
            (std::vector<std::string>{"Velmora Mail ist bereits installiert in:|" + base_.file("Programs") + "|",
                                      "Kopiere Dateien...||", "Installation abgeschlossen||"}));
  EXPECT_EQ(read_existing_file(base_.file("Programs\\NDS.TXT")), "nds");
  EXPECT_EQ(read_existing_file(base_.file("Programs\\WINKV-32.EXE")), "host");
  EXPECT_NE(read_whole_file(base_.file("Programs\\WKSet.dat")).find("Set Operating Mode = N\n"), std::string::npos);
  EXPECT_TRUE(progman_.commands().empty());
  EXPECT_FALSE(is_file(desktop_.file("Velmora Mail.LNK")));
  EXPECT_TRUE(uninstall_entry_exists());
  EXPECT_EQ(help_calls, (std::vector<std::string>{"KITSET32.HLP " + std::to_string(HELP_CONTEXT) + " 7",
                                                  "KITSET32.HLP " + std::to_string(HELP_QUIT) + " 0"}));
}

TEST_F(KitsetProgram, AnUpdateIntoADirectoryTooLongForKorvoCfgIsRefused) {
  const std::string long_dir = base_.file(std::string(60 - base_.path().size(), 'L'));
  ASSERT_GT(long_dir.size(), base_dir_max);
  CreateDirectoryA(long_dir.c_str(), nullptr);
  std::ofstream(long_dir + "\\WINKV-32.EXE") << "old host";
  HKEY key = open_or_create_registry_key(HKEY_CURRENT_USER, base_dir_key);
  ASSERT_TRUE(key);
  write_registry_text(key, "", long_dir);
  RegCloseKey(key);

  DialogDriver driver;
  driver.then([](HWND setupu) { post_click(setupu, IDOK); });      // update: refused
  driver.then(nullptr);                                            // the message
  driver.then([](HWND setupu) { post_click(setupu, IDCANCEL); });  // asked again: "&Beenden"
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(driver.log().size(), 3u) << testing::PrintToString(driver.log());
  EXPECT_NE(driver.log()[1].find("57"), std::string::npos) << driver.log()[1];
  EXPECT_EQ(driver.log()[2], driver.log()[0]);
  EXPECT_FALSE(is_file(long_dir + "\\WKVSETUP.LOG"));
  EXPECT_FALSE(uninstall_entry_exists());
}

TEST_F(KitsetProgram, ANewInstallationThroughTheWizardIntoAProgramsDirectory) {
  CreateDirectoryA(base_.file("PROGRAMS").c_str(), nullptr);
  DialogDriver driver;
  std::string typed = base_.file("PROGRAMS");
  driver.then([typed](HWND sheet) {
    // One step per posted message, so each page is active before the next.
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    HWND page = nullptr;
    for (int i = 0; i < 100 && !GetDlgItem(page, IDC_PAGE2); ++i) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    SetDlgItemTextA(page, IDC_BASE_DIR, typed.c_str());
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_HELP, 0);
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    if (!GetDlgItem(reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)), IDC_PAGE5))
      SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);  // a NetWare page on this machine's path
    SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(read_existing_file(base_.file("Programs\\README.TXT")), "read me");
  EXPECT_FALSE(is_directory(base_.file("PROGRAMS\\Programs")));
  EXPECT_TRUE(is_file(desktop_.file("Velmora Mail.LNK")));
  EXPECT_FALSE(progman_.commands().empty());
  EXPECT_FALSE(is_file(base_.file("Programs\\KORVO.CFG")));  // DEFAULT USER SETUP = N
  ASSERT_GE(driver.log().size(), 3u);
  EXPECT_EQ(driver.log().back(), "Installation abgeschlossen||");
  // No KITSET32.KHC: page 2's help went to the platform's viewer, which is
  // closed at the end.
  EXPECT_EQ(help_calls, (std::vector<std::string>{"KITSET32.HLP " + std::to_string(HELP_CONTEXT) + " 2",
                                                  "KITSET32.HLP " + std::to_string(HELP_QUIT) + " 0"}));
}

TEST(InstallerHelp, KvhelpByOrdinalWhenTheHelpFileIsThere) {
  TempFolder kit("kit-help");
  kit.write("KITSET32.KHC", "help");
  // Held here too, so its record outlives the binding's own reference.
  HMODULE fake = LoadLibraryA("kvhelp_fake_probe.dll");
  ASSERT_NE(fake, nullptr);
  auto calls = reinterpret_cast<const char*(WINAPI*)()>(GetProcAddress(fake, "fake_help_calls"));
  ASSERT_NE(calls, nullptr);
  {
    installer_help help;
    help.open(kit.path(), "kvhelp_fake_probe.dll");
    ASSERT_TRUE(help.uses_kvhelp());
    help.show(nullptr, "inst_ovw", 3);
    help.close();
    EXPECT_EQ(std::string(calls()), "open " + kit.file("KITSET32.KHC") + "\nkvhelp ctx inst_ovw\nclose ctx\n");
  }
  FreeLibrary(fake);
  // A missing help library falls back to the platform's viewer.
  installer_help help;
  help.open(kit.path(), "no_such_help.dll");
  EXPECT_FALSE(help.uses_kvhelp());
}

}  // namespace

namespace {

// A dialog larger than the screen still starts 5 pixels in; one that
// fits sits in the middle.
TEST(KitsetDialogs, CentredAtLeastFivePixelsFromTheEdges) {
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int width, height, x, y;
  };
  const Case cases[] = {{screen_w + 200, screen_h + 100, 5, 5}, {200, 100, (screen_w - 200) / 2, (screen_h - 100) / 2}};
  for (const Case& c : cases) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, c.width, c.height, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    centre_dialog(window);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, c.x) << c.width;
    EXPECT_EQ(rect.top, c.y) << c.width;
    DestroyWindow(window);
  }
}

}  // namespace
