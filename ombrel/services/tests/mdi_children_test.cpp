// The client's MDI windows found by class, the focus test, and the window
// menu's list of children, on the test host's MDI frame.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/form_host.h"
#include "ombrel/services/kv_form_api.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_texts.h"

using namespace services_test;
using KVTools::TKVFormApi;
using KVTools::TMdiChildren;

namespace {

// Asks for a one-letter file name and cuts that letter off again, which leaves the folder with its
// trailing separator, so a path ending in "\x" becomes one ending in "\".
std::string BinFolder() {
  std::string path = Narrow(BinFile("x"));
  return path.substr(0, path.size() - 1);
}

// Brings up the form API over the host's MDI frame in a fixed order: host, language module, script
// folder, then Initialize. Members are built from the top down and torn down from the bottom up,
// so api goes before the host whose windows it was given.
class MdiWindows : public testing::Test {
 protected:
  MdiWindows() : mdi(host.mdi()) {
    language = LoadLibraryW(StrTools::W(BinFile("WKV32DE.dll")));
    host.script.base_dir = BinFolder();
    api.Initialize(host.frame());
    children = api.MdiChildren();
  }
  // Runs before the members are destroyed, so the language module is released while api and host
  // still exist. A failed load leaves language null and there is nothing to free.
  ~MdiWindows() override {
    if (language) FreeLibrary(language);
  }
  // Sent, not posted, so the new child is already active when the next line of a test runs.
  void Activate(HWND child) { SendMessageW(mdi.client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0); }

  // The client's window menu: its first item from the language module, a
  // separator, and seven more.
  HMENU WindowMenu(int items = 9) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 377, L"&Ueberlappend");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Starts at 2 because positions 0 and 1 are taken. With items = 9 it adds "Item 2" to "Item 8"
    // with the identifiers 380 to 386. The caller owns the menu and must destroy it.
    for (int i = 2; i < items; ++i) AppendMenuW(menu, MF_STRING, 378 + i, (L"Item " + std::to_wstring(i)).c_str());
    return menu;
  }

  HMODULE language = nullptr;
  FormHost host;
  // A reference into host, so host has to be declared above it to exist when the constructor calls
  // host.mdi().
  const FormHost::MdiFixture& mdi;
  TKVFormApi api;
  TMdiChildren* children = nullptr;
};

TEST_F(MdiWindows, TheClientsWindowsAreFoundByTheirClasses) {
  ASSERT_NE(children, nullptr);
  EXPECT_EQ(api.FrameHandle(), mdi.frame);
  EXPECT_EQ(api.MdiClientHandle(), mdi.client);
  EXPECT_EQ(api.TopMdiChildHandle(), mdi.reader);  // the child made last is active
  EXPECT_EQ(api.StatusBarHandle(), mdi.status_bar);
  EXPECT_EQ(api.VarnHtmlHandle(), mdi.viewer);
  Activate(mdi.folder);
  EXPECT_EQ(children->ActiveChild(), mdi.folder);
  // The viewer is looked up through the active child, so it is null as soon as a folder is active.
  EXPECT_EQ(api.VarnHtmlHandle(), nullptr);
  children->SetActiveChild(mdi.reader);
  EXPECT_EQ(api.TopMdiChildHandle(), mdi.reader);

  HWND read = host.add_mdi_child("READ", "partial class name");
  HWND mdi_only = host.add_mdi_child("MDI", "partial class name");
  HWND gone = host.add_mdi_child("READER", "destroyed");
  // Goes through the MDI client, so the client takes the child out of its own bookkeeping as it
  // destroys it.
  SendMessageW(mdi.client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(gone), 0);
  ASSERT_FALSE(IsWindow(gone));

  // clang-format off
  struct Case {
    HWND child;
    const char* kind;  // which finder returns it: e(ditor), f(older), m(anager), q(ueue), r(eader)
  } cases[] = {
      {mdi.editor, "e"}, {mdi.folder, "f"},    {mdi.folder_manager, "m"}, {mdi.queue_manager, "q"},
      {mdi.reader, "r"}, {mdi.message_reader, "r"},
      {mdi.other_mdi, ""},  // "WKVMDI" without "WKVDLG_MRD" in front
      {read, ""},           {mdi_only, ""},
      {gone, ""},  // a window going away has no class name
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(StrTools::GetWindowTextStr(c.child)) + " [" + c.kind + "]");
    const std::string kind = c.kind;
    // Each finder hands back the window it was given when the class fits. Comparing that with the
    // kind checks both directions: a folder manager must satisfy FindMdiFolMan and fail the other
    // four, and a kind of "" must fail all five.
    EXPECT_EQ(children->FindMdiEditor(c.child) == c.child, kind == "e");
    EXPECT_EQ(children->FindMdiFolder(c.child) == c.child, kind == "f");
    EXPECT_EQ(children->FindMdiFolMan(c.child) == c.child, kind == "m");
    EXPECT_EQ(children->FindMdiQueMan(c.child) == c.child, kind == "q");
    EXPECT_EQ(children->FindMdiReader(c.child) == c.child, kind == "r");
  }
  // 0 is the active child.
  Activate(mdi.queue_manager);
  EXPECT_EQ(children->FindMdiQueMan(nullptr), mdi.queue_manager);
  // Null stands for the active child here too, but that is a queue manager, so the reader finder
  // returns null.
  EXPECT_EQ(children->FindMdiReader(nullptr), nullptr);

  EXPECT_EQ(children->FindFolderPane(mdi.folder), mdi.folder_list);
  EXPECT_EQ(children->FindFolderPane(mdi.reader), nullptr);
  EXPECT_EQ(children->FindReaderPane(mdi.reader), mdi.reader_pane);
  // A pane leads up to the child around it and a child leads to itself. The status bar lies in no
  // MDI child, so the result is null.
  EXPECT_EQ(TMdiChildren::FindParentMdiChild(mdi.folder_list), mdi.folder);
  EXPECT_EQ(TMdiChildren::FindParentMdiChild(mdi.folder), mdi.folder);
  EXPECT_EQ(TMdiChildren::FindParentMdiChild(mdi.status_bar), nullptr);

  EXPECT_EQ(children->GetMdiReaderCount(), 3);  // the folder manager and both readers
  // Only visible children count, so hiding one reader takes the number from 3 to 2 although its
  // window still exists.
  ShowWindow(mdi.message_reader, SW_HIDE);
  EXPECT_EQ(children->GetMdiReaderCount(), 2);
}

TEST_F(MdiWindows, TheFocusCountsInTheActiveChildOrOnTheButtonPanel) {
  Activate(mdi.reader);
  SetFocus(mdi.reader_pane);
  // Everything below depends on the focus really having moved, so the test stops here if it has
  // not.
  ASSERT_EQ(GetFocus(), mdi.reader_pane);
  EXPECT_TRUE(children->IsMainMdiChildFocused());
  // The button lies outside the reader. It counts only together with the kind of child that is
  // active, which the next activation shows.
  SetFocus(mdi.panel_button);
  EXPECT_TRUE(children->IsMainMdiChildFocused());  // a reader is active
  Activate(mdi.queue_manager);
  SetFocus(mdi.panel_button);
  EXPECT_FALSE(children->IsMainMdiChildFocused());  // but a queue manager is no main child
  SetFocus(mdi.folder_list);                        // inside a child that is not active
  Activate(mdi.editor);
  SetFocus(mdi.status_bar);
  EXPECT_FALSE(children->IsMainMdiChildFocused());
}

TEST_F(MdiWindows, TheWindowMenuListsTheChildren) {
  // Has a text item and a separator like the window menu but another first item. It must be
  // refused and keep its two items.
  HMENU other = CreatePopupMenu();
  AppendMenuW(other, MF_STRING, 1, L"&File");
  AppendMenuW(other, MF_SEPARATOR, 0, nullptr);
  EXPECT_FALSE(children->CheckMdiMenuPopup(other));  // not the window menu
  EXPECT_EQ(GetMenuItemCount(other), 2);
  DestroyMenu(other);

  // Gives the check mark a known place: the folder must be the one checked entry.
  Activate(mdi.folder);
  HMENU menu = WindowMenu(9);
  ASSERT_TRUE(children->CheckMdiMenuPopup(menu));
  const int visible = 7;  // the fixture's children
  ASSERT_EQ(children->Count(), visible);
  // Seven items are kept, then come one separator and seven children, 15 in all. "Item 7" and
  // "Item 8" of the original nine have made way for the list.
  ASSERT_EQ(GetMenuItemCount(menu), 7 + 1 + visible);
  EXPECT_EQ(StrTools::GetMenuText(menu, 6, MF_BYPOSITION), u"Item 6");  // the seventh item stays
  EXPECT_EQ(GetMenuItemID(menu, 7), 0u);                                // then the separator
  int checked = -1;
  for (int i = 0; i < visible; ++i) {
    const UINT id = GetMenuItemID(menu, 8 + i);
    // Identifiers run from 4096 in list order, so a command finds its child again as Child(id -
    // 4096).
    EXPECT_EQ(id, 4096u + i);
    const std::u16string want =
        u"&" + StrTools::U(std::to_wstring(i + 1).c_str()) + u" " + StrTools::GetWindowTextStr(children->Child(i));
    EXPECT_EQ(StrTools::GetMenuText(menu, 8 + i, MF_BYPOSITION), want);
    if (GetMenuState(menu, 8 + i, MF_BYPOSITION) & MF_CHECKED) {
      // Still -1 at the first checked entry; a second one would fail here.
      EXPECT_EQ(checked, -1);
      checked = i;
    }
  }
  ASSERT_GE(checked, 0);
  EXPECT_EQ(children->Child(checked), mdi.folder);

  // A command of the list restores the child, then activates it.
  int reader_index = -1;
  for (int i = 0; i < visible; ++i)
    if (children->Child(i) == mdi.reader) reader_index = i;
  ASSERT_GE(reader_index, 0);
  // Empties the queue first, so the two messages peeked below can only be those the command posts.
  host.pump();
  // Seven children take 4096 to 4102. The identifiers on either side, 4095 and 4103, must be left
  // to others.
  EXPECT_FALSE(children->CheckMdiMenuCommand(4095));
  EXPECT_FALSE(children->CheckMdiMenuCommand(4096 + visible));
  ASSERT_TRUE(children->CheckMdiMenuCommand(4096 + reader_index));
  MSG first{}, second{};
  ASSERT_TRUE(PeekMessageW(&first, mdi.client, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&second, mdi.client, 0, 0, PM_REMOVE));
  EXPECT_EQ(first.message, static_cast<UINT>(WM_MDIRESTORE));
  EXPECT_EQ(second.message, static_cast<UINT>(WM_MDIACTIVATE));
  EXPECT_EQ(reinterpret_cast<HWND>(first.wParam), mdi.reader);
  EXPECT_EQ(reinterpret_cast<HWND>(second.wParam), mdi.reader);
  // PM_REMOVE took both messages off the queue, so they have to be dispatched by hand, in order,
  // before the active child changes.
  DispatchMessageW(&first);
  DispatchMessageW(&second);
  EXPECT_EQ(children->ActiveChild(), mdi.reader);

  // Rebuilt: the listed keep their order, a new child comes first, a
  // destroyed one drops out.
  std::vector<HWND> before;
  for (int i = 0; i < visible; ++i) before.push_back(children->Child(i));
  HWND sent = host.add_mdi_child("FOLDER", "Sent");
  SendMessageW(mdi.client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(mdi.queue_manager), 0);
  // One child came and one went, so the count stays 7. The six left in before must reappear in the
  // same order at positions 1 to 6.
  std::erase(before, mdi.queue_manager);
  ASSERT_TRUE(children->CheckMdiMenuPopup(menu));
  ASSERT_EQ(children->Count(), visible);
  EXPECT_EQ(children->Child(0), sent);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(children->Child(static_cast<int>(i) + 1), before[i]);
  // Still 15 items: a second popup replaces the old list and does not append to it.
  EXPECT_EQ(GetMenuItemCount(menu), 7 + 1 + visible);
  EXPECT_EQ(StrTools::GetMenuText(menu, 8, MF_BYPOSITION), u"&1 Sent");
  // Takes the child off the list at once, with no new popup and while its window still exists.
  children->RemoveMdiChild(sent);
  EXPECT_EQ(children->Count(), visible - 1);
  DestroyMenu(menu);
}

}  // namespace
