// One run against the platform's own program manager: the group becomes a
// folder of the start menu.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "setup/kitset32/install_files.h"
#include "setup/kitset32/install_text.h"
#include "setup/kitset32/progman_dde.h"

namespace {

struct other_window {
  DWORD own_process;
  HWND found;
};

// Wine's shell opens a window on the new folder; it is closed again so it
// takes nothing from the tests that follow.
BOOL CALLBACK find_folder_window(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<other_window*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  if (process == search->own_process || !strstr(title, "Velmora Mail")) return TRUE;
  search->found = window;
  return FALSE;
}

TEST(PlatformProgman, TheGroupBecomesAStartMenuFolder) {
  char programs[MAX_PATH] = "";
  ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, programs, CSIDL_PROGRAMS, FALSE));
  const std::string group = join_dir(programs, "Velmora Mail");
  set_progman_service(nullptr);
  progman_client dde;
  ASSERT_TRUE(dde.ok());
  EXPECT_TRUE(dde.make_group({}));
  for (int i = 0; i < 100 && !is_directory(group); ++i) Sleep(50);
  EXPECT_TRUE(is_directory(group)) << group;
  other_window search{GetCurrentProcessId(), nullptr};
  for (int i = 0; i < 60 && !search.found; ++i) {
    Sleep(50);
    EnumWindows(find_folder_window, reinterpret_cast<LPARAM>(&search));
  }
  if (search.found) PostMessageA(search.found, WM_CLOSE, 0, 0);
  RemoveDirectoryA(group.c_str());
}

}  // namespace
