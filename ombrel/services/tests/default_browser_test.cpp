// The default browser: the association, then the start-menu entries of
// the current user and of the machine.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include "ombrel/services/default_browser.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace StrTools;
using namespace services_test;

namespace {

// Tests the search for the default browser in its order: the http association, the user's
// start-menu entry, then the machine's. The fixture replaces the association query with one that
// finds nothing, so the registry fallback is reached, and removes it afterwards. Its tests fill
// scratch keys for both roots and compare the command found. The last test runs without the
// fixture and compares the result with the shell's own answer.
std::u16string NoAssociation() { return {}; }

class DefaultBrowser : public ::testing::Test {
 protected:
  void SetUp() override { SetHttpAssocQuery(NoAssociation); }
  void TearDown() override { SetHttpAssocQuery(nullptr); }
  TScratchKey user_{HKEY_CURRENT_USER, L"Software\\Clients\\StartMenuInternet"};
  TScratchKey machine_{HKEY_LOCAL_MACHINE, L"Software\\Clients\\StartMenuInternet"};
  // Writes the default value of `name`\shell\open\command, the place the command is read from; the
  // browser's name is the default value of the root itself.
  void Command(const TScratchKey& root, const wchar_t* name, const wchar_t* command) {
    root.SetString(std::wstring(name) + L"\\shell\\open\\command", L"", command);
  }
};

TEST_F(DefaultBrowser, TheUsersStartMenuBrowser) {
  EXPECT_EQ(GetDefaultBrowser(), u"");
  user_.SetString(L"", L"", L"UserBrowser");
  Command(user_, L"UserBrowser", L"\"C:\\user\\browser.exe\"");
  EXPECT_EQ(GetDefaultBrowser(), u"C:\\user\\browser.exe");
}

TEST_F(DefaultBrowser, TheMachineUnderTheUsersName) {
  user_.SetString(L"", L"", L"Named");  // the user names it, the machine has its command
  machine_.SetString(L"", L"", L"MachineBrowser");
  Command(machine_, L"Named", L"\"C:\\named.exe\" -url");
  Command(machine_, L"MachineBrowser", L"C:\\machine.exe");
  EXPECT_EQ(GetDefaultBrowser(), u"\"C:\\named.exe\" -url");  // not enclosed: quotes stay
}

TEST_F(DefaultBrowser, TheMachinesOwnDefaultWithoutAUserName) {
  machine_.SetString(L"", L"", L"MachineBrowser");
  // The outer blanks go first, then the quotes, as they enclose the whole command.
  Command(machine_, L"MachineBrowser", L"  \"C:\\machine.exe\" ");
  EXPECT_EQ(GetDefaultBrowser(), u"C:\\machine.exe");
  std::u16string name = u"MachineBrowser", command;
  // A name passed in is kept, and a root without a command for it gives an empty command.
  GetStartMenuBrowser(HKEY_CURRENT_USER, name, command);
  EXPECT_EQ(command, u"");
  // With an empty name the root's default value is taken and handed back through `name`.
  name.clear();
  GetStartMenuBrowser(HKEY_LOCAL_MACHINE, name, command);
  EXPECT_EQ(name, u"MachineBrowser");
  EXPECT_EQ(command, u"C:\\machine.exe");
}

TEST(HttpAssociation, IsTheShellsExecutable) {
  wchar_t exe[MAX_PATH] = {};
  // Counted in characters, not bytes; the call overwrites it with the length used.
  DWORD room = MAX_PATH;
  AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", nullptr, exe, &room);
  ASSERT_NE(exe[0], 0) << "the prefix associates http";
  EXPECT_EQ(GetHttpAssocExe(), U16(exe));
  EXPECT_EQ(GetDefaultBrowser(), U16(exe)) << "the association comes first";
}

}  // namespace
