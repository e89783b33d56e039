// What a viewer's creation takes from the host and the system: the home
// and base directories from the registry when the host has none, and the
// default font colour from the colour-name table.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/testing/temp_folder.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

using namespace viewer_tests;

// Globals, because the callback is a plain function and NewViewer passes no reference; TearDown
// empties them for the next test.
std::string answer_home, answer_base;  // what the host answers; empty: nothing

int32_t WINAPI Callback(void*, uint32_t code, uint32_t wParam, uint32_t lParam) {
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  // Home and base are asked for separately, told apart by wParam. An empty answer still writes its
  // closing zero, so the buffer then holds an empty string.
  if (code == CB_GET_DIRECTORY && buffer)
    std::strcpy(buffer, (wParam == CB_DIR_HOME ? answer_home : answer_base).c_str());
  return code == CB_REQUEST_URL ? 4 : 0;
}

// A default value under the current user's key, removed again.
class RegistryDefault {
 public:
  // Keeps the key pointer for the destructor, so the text must outlive the object; the tests pass
  // literals.
  RegistryDefault(const wchar_t* key, const std::string& value) : key_(key) {
    HKEY k;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
      return;
    // A null name means the key's default value. The size of a REG_SZ counts the closing zero,
    // hence the + 1.
    RegSetValueExA(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
  }
  // Deletes the last key of the path, not the parent keys that RegCreateKeyExW may have made on
  // the way.
  ~RegistryDefault() { RegDeleteKeyW(HKEY_CURRENT_USER, key_); }

 private:
  const wchar_t* key_;
};

// The path must exist for this to work. On success the count leaves out the closing zero, so it is
// the length of the string; on failure it is 0 and the result is empty.
std::string Short(const std::string& path) {
  char out[MAX_PATH];
  const DWORD n = GetShortPathNameA(path.c_str(), out, MAX_PATH);
  return std::string(out, n);
}

class ViewerSetup : public ::testing::Test {
 protected:
  void SetUp() override { parent = NewParent(); }
  void TearDown() override {
    // The viewer goes before the window it sits in. Slot 0 means that no viewer was made.
    if (slot) ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
    answer_home.clear();
    answer_base.clear();
  }
  // Remembers only the latest viewer, so a test that creates a second one destroys the first
  // itself.
  uint32_t Create() { return slot = NewViewer(parent, Callback, 100, 100); }
  HWND parent = nullptr;
  uint32_t slot = 0;
};

// The host answers nothing here, which sends the search to the registry. Home is stored without a
// closing backslash and base with one, and both must end in exactly one.
TEST_F(ViewerSetup, DirectoriesFromTheRegistryInTheirShortForm) {
  TempFolder home("varn long home name"), base("varn long base name");
  RegistryDefault h(L"Software\\Velmora Mail\\NewMail", home.path());
  RegistryDefault b(L"Software\\Velmora Mail\\Basedir", base.path() + "\\");
  ASSERT_NE(Create(), 0u);
  EXPECT_EQ(module_directories().home, Short(home.path()) + "\\");
  EXPECT_EQ(module_directories().base, Short(base.path()) + "\\");
  EXPECT_EQ(varn_log().home, module_directories().home);
}

TEST_F(ViewerSetup, NoDirectoryAnywhereIsLoggedAndTheViewerStillMade) {
  TempFolder home("varnsetup");
  home.write("varnhtml.log", "");
  answer_home = home.path();
  ASSERT_NE(Create(), 0u);
  // Raised between two creations: the first has pointed the log at this folder, and the second
  // then writes its directory search at level 7.
  varn_log().level = '7';
  ViewerCommand(slot, VC_DESTROY, 0, 0);
  // The host names the home only: the base comes from nowhere.
  EXPECT_NE(Create(), 0u);
  const std::string log = read_whole_file(home.file("varnhtml.log"));
  EXPECT_NE(log.find("GI BaseDir blank"), std::string::npos) << log;
  EXPECT_NE(log.find("CV basedir crash"), std::string::npos) << log;
  EXPECT_EQ(module_directories().base, "");
  ViewerCommand(slot, VC_DESTROY, 0, 0);
  answer_home.clear();
  EXPECT_NE(Create(), 0u);  // nothing for the home either
  // The home of the earlier creation must not linger once nobody names one.
  EXPECT_EQ(varn_log().home, "");
  varn_log().level = '3';
}

TEST_F(ViewerSetup, DefaultFontColourFromTheColourTable) {
  TempFolder home("varncolour");
  home.write("varnhtml.log", "");
  answer_home = answer_base = home.path();
  ASSERT_NE(Create(), 0u);
  varn_log().level = '7';
  THVChild& form = *FormOf(slot);
  // clang-format off
  const struct {
    // "Red" and "AQUA" show that case does not matter in the lookup.
    const char* name;
    // Red is the lowest byte: maroon is 0x000080 and navy 0x800000. The last two rows need more
    // than 24 bits, so the comparison is made on the whole uint32_t.
    uint32_t colour;  // 0x00BBGGRR
    // The row number the log must give. It tells apart names that share a colour: silver and
    // ltgray are both 0xC0C0C0, but rows 9 and 16.
    int row;
  } rows[] = {
      {"maroon", 0x000080, 2},  {"green", 0x008000, 3},    {"olive", 0x008080, 4},     {"navy", 0x800000, 5},
      {"purple", 0x800080, 6},  {"teal", 0x808000, 7},     {"gray", 0x808080, 8},      {"silver", 0xC0C0C0, 9},
      {"Red", 0x0000FF, 10},    {"lime", 0x00FF00, 11},    {"yellow", 0x00FFFF, 12},   {"blue", 0xFF0000, 13},
      {"fuchsia", 0xFF00FF, 14}, {"AQUA", 0xFFFF00, 15},   {"ltgray", 0xC0C0C0, 16},   {"dkgray", 0x808080, 17},
      {"white", 0xFFFFFF, 18},  {"none", 0x1FFFFFFF, 19},  {"default", 0x20000000, 20},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Emptied for each name, so that a line left by an earlier row cannot satisfy the search.
    home.write("varnhtml.log", "");
    // A colour that is in no row, so a lookup that sets nothing shows up.
    form.HTMLViewer->DefFontColor = static_cast<comp::TColor>(0x123456);
    varn_settings().defaultfontcolor = r.name;
    SetUpViewer(form, 0);
    EXPECT_EQ(static_cast<uint32_t>(form.HTMLViewer->DefFontColor), r.colour);
    EXPECT_NE(read_whole_file(home.file("varnhtml.log")).find("DefFontColor set to " + std::to_string(r.row)),
              std::string::npos);
  }
  // "black" is not looked up at all; an unknown name changes nothing.
  for (const char* name : {"Black", "crimson"}) {
    SCOPED_TRACE(name);
    home.write("varnhtml.log", "");
    form.HTMLViewer->DefFontColor = static_cast<comp::TColor>(0x123456);
    varn_settings().defaultfontcolor = name;
    SetUpViewer(form, 0);
    EXPECT_EQ(static_cast<uint32_t>(form.HTMLViewer->DefFontColor), 0x123456u);
    // The colour alone would not show whether a lookup took place; the missing log line does.
    EXPECT_EQ(read_whole_file(home.file("varnhtml.log")).find("DefFontColor"), std::string::npos);
  }
  // Settings and log level are shared by the whole run, so both are put back for the tests that
  // follow.
  varn_settings().defaultfontcolor = "black";
  varn_log().level = '3';
}

}  // namespace
