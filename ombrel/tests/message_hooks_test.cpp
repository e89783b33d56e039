// The thread hooks over fake windows: an active MDI child holding a viewer
// (or VarnHtml's window tree), the host form window, the keyboard state
// set before every key.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/renderer_api.h"
#include "ombrel/message_hooks.h"
#include "ombrel/web_browsers.h"

namespace Ombrel {
namespace {

// Registers the classes on the first call only, as a second registration would fail. Two of them
// carry the class names of VarnHtml's windows, by which the hooks find them. All use
// DefWindowProcW, so posted messages stay in the queue until a test reads them. With a parent the
// window is a visible child, without one a hidden top-level window.
HWND Window(const wchar_t* class_name, HWND parent) {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    for (const wchar_t* name : {L"HookTestWindow", L"THTMLVIEWER", L"T32SCROLLBAR"}) {
      wc.lpszClassName = name;
      RegisterClassW(&wc);
    }
    return true;
  }();
  (void)registered;
  return CreateWindowExW(0, class_name, nullptr, parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPED, 0, 0, 100, 100, parent,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Writes the whole key table of this thread, so keys from an earlier call are up again. 0x80 is
// the bit for a key that is down. The numbers are 1 Shift, 2 Alt, 4 Ctrl: 5 means Shift+Ctrl.
void SetShift(uint32_t shift) {
  BYTE keys[256] = {};
  if (shift & 1) keys[VK_SHIFT] = 0x80;
  if (shift & 2) keys[VK_MENU] = 0x80;
  if (shift & 4) keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
}

struct Posted {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Posted& o) const { return message == o.message && wparam == o.wparam && lparam == o.lparam; }
};
// Empties the queue as it reads, so a second call sees only newer messages. PeekMessageW with a
// window also returns messages for its children, so draining a parent takes theirs as well.
std::vector<Posted> Drain(HWND window) {
  std::vector<Posted> out;
  MSG msg;
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) out.push_back({msg.message, msg.wParam, msg.lParam});
  return out;
}

// Notes each request as a word in done instead of acting, which lets a test compare both what was
// called and in which order.
struct FakeViewer : THookViewer {
  HWND browser = nullptr, parent = nullptr;
  std::vector<std::string> done;
  TMenuData menu_data;
  std::u16string image_file;
  bool warnings = false;
  HWND BrowserWindow() const override { return browser; }
  HWND ParentWindow() const override { return parent; }
  void ZoomBy(bool in) override { done.push_back(in ? "zoom in" : "zoom out"); }
  void History(bool back) override { done.push_back(back ? "back" : "forward"); }
  void PrintDocument() override { done.push_back("print"); }
  void ClearSelection() override { done.push_back("clear"); }
  void ChangeOptionsLater() override { done.push_back("options"); }
  void ShowHelpLater() override { done.push_back("help"); }
  void WipeCache() override { done.push_back("wipe"); }
  bool ShowingWarnings() const override { return warnings; }
  void SelectAllText() override { done.push_back("select all"); }
  void RefreshWrapLinesLater() override { done.push_back("wrap"); }
  void ReloadPictures() override { done.push_back("reload"); }
  const TMenuData& MenuData() const override { return menu_data; }
  void ClearMenuData() override { menu_data = {}; }
  const std::u16string& MenuImageFile() const override { return image_file; }
  // Always succeeds and hands back a file other than the menu's document, so a test can tell which
  // of the two was opened.
  bool SaveCopy(std::u16string& file) override {
    file = u"C:\\cache\\copy.htm";
    done.push_back("saved");
    return true;
  }
};

class HooksTest : public ::testing::Test {
 protected:
  // Builds the tree the hooks walk: top holds form, child and other_child; child holds the
  // viewer's parent, and that holds the browser window. The callbacks capture the fixture, so
  // changing active, varn or lines takes effect at the next message.
  void SetUp() override {
    top = Window(L"HookTestWindow", nullptr);
    form = Window(L"HookTestWindow", top);
    child = Window(L"HookTestWindow", top);
    other_child = Window(L"HookTestWindow", top);
    viewer.parent = Window(L"HookTestWindow", child);
    viewer.browser = Window(L"HookTestWindow", viewer.parent);
    parts.Active = [] { return true; };
    parts.UseVarnHtml = [this] { return varn; };
    parts.FormWindow = [this] { return form; };
    parts.ActiveMdiChild = [this] { return active; };
    parts.TopViewer = [this] { return &viewer; };
    parts.WheelLines = [this] { return lines; };
    parts.TopMdiChild = [this] { return active; };
    parts.FrameWindow = [this] { return top; };
    // Answers for child and the windows inside it, and only while folder_manager is set, so one
    // switch turns the message view into a folder preview.
    parts.FolderManagerOf = [this](HWND window) -> HWND {
      return folder_manager && window && (window == child || IsChild(child, window)) ? child : nullptr;
    };
    parts.FolderPane = [this](HWND) { return pane; };
    // Records every command it is offered but claims just 4096 to 4105. The record therefore shows
    // whether the window menu was asked, the return value whether it took the command.
    parts.MdiMenuCommand = [this](UINT id) {
      done.push_back("window menu " + std::to_string(id));
      return id >= 4096 && id < 4106;
    };
    // other_child doubles as the MDI client, the window that has to receive WM_MDIDESTROY for a
    // closed child to count.
    parts.MdiClient = [this] { return other_child; };
    parts.MdiMenuPopup = [this](HMENU) {
      done.push_back("window menu rebuilt");
      return true;
    };
    parts.RemoveMdiChild = [this](HWND gone) { done.push_back(gone == child ? "child removed" : "other removed"); };
    parts.Browsers = [this] { return browsers.get(); };
    parts.BrowserPath = [] { return std::u16string(u"C:\\Web\\b.exe"); };
    parts.Text = [](const char16_t* name) { return std::u16string(name); };
    // A refusal empties the address and returns false, so code that looks at either one stops.
    parts.CheckLink = [this](std::u16string& url, const std::u16string&) {
      done.push_back("check " + U8(url));
      if (!refuse_links) return true;
      url.clear();
      return false;
    };
    parts.OpenMail = [this](const std::u16string& url) { done.push_back("mail " + U8(url)); };
    parts.Launch = [this](int browser, const std::u16string& url, bool background) {
      done.push_back("launch " + std::to_string(browser) + " " + U8(url) + (background ? " (background)" : ""));
      return true;
    };
    parts.PrintDialogCaption = [] { return std::u16string(u"Print message"); };
    parts.DefaultPrinting = [this] { return default_printing; };
    parts.ShowPrintingHint = [this] { return printing_hint; };
    parts.AskYesCheck = [this](const std::u16string& html, bool& ticked) {
      done.push_back("ask " + U8(html));
      ticked = tick;
      return answer;
    };
    parts.StopPrintingHint = [this] { done.push_back("hint off"); };
    // Keeps the keystrokes out of the real desktop and writes them down by key number. Returning
    // count reports that all were inserted.
    parts.SendInput = [this](UINT count, INPUT* inputs) {
      for (UINT i = 0; i < count; ++i)
        done.push_back(std::string(inputs[i].ki.dwFlags & KEYEVENTF_KEYUP ? "up " : "down ") +
                       std::to_string(inputs[i].ki.wVk));
      return count;
    };
    hooks = std::make_unique<TMessageHooks>(parts);
    active = child;
  }
  static std::string U8(const std::u16string& s) { return std::string(s.begin(), s.end()); }
  THookParts parts;
  // Hands the message straight to the hook's handler, with nothing installed. True means the hook
  // consumed it and the host must not see it.
  bool Command(HWND to, UINT id) {
    MSG msg{to, WM_COMMAND, id, 0};
    return hooks->GetMessageHook(msg);
  }
  // Browsers under a registry key of the test's own.
  // Every entry starts this program; each has a name of its own.
  void InstallBrowsers(const std::vector<std::wstring>& names) {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kBrowsersKey);
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    auto set = [](const std::wstring& path, const std::wstring& value) {
      HKEY key;
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
      // A REG_SZ value is measured in bytes and includes its closing zero, hence the + 1 before
      // the multiplication.
      RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
      RegCloseKey(key);
    };
    for (const std::wstring& name : names) {
      const std::wstring path = std::wstring(kBrowsersKey) + L"\\" + name;
      set(path, name);
      set(path + L"\\shell\\open\\command", L"\"" + std::wstring(program) + L"\" \"%1\"");
    }
    browsers = std::make_unique<TWebBrowsers>(std::u16string(kBrowsersKey, kBrowsersKey + lstrlenW(kBrowsersKey)));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kBrowsersKey);
  }
  static constexpr const wchar_t* kBrowsersKey = L"Software\\OmbrelHooksTest\\StartMenuInternet";
  void TearDown() override {
    // The hooks go first, so that none runs while the windows are being destroyed. The key table
    // belongs to the thread and would carry over into the next test. Destroying top takes all its
    // children along.
    hooks.reset();
    SetShift(0);
    DestroyWindow(top);
  }
  bool Key(HWND to, WPARAM key, uint32_t shift, UINT message = WM_KEYDOWN) {
    SetShift(shift);
    // The last value is an arbitrary but recognisable key lParam: where a key is passed on to
    // another window, the tests expect to find 0x00010001 there unchanged.
    MSG msg{to, message, key, 0x00010001};
    return hooks->GetMessageHook(msg);
  }
  bool Wheel(HWND over, int delta, uint32_t shift) {
    SetShift(shift);
    // The wheel's movement is the signed high word, so -120 goes through short to keep its bits as
    // 0xFF88. The low word stays 0: the modifiers come from the key table set just before, not
    // from the message.
    MSG msg{over, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0};
    return hooks->GetMessageHook(msg);
  }

  HWND top, form, child, other_child, active;
  HWND pane = nullptr;
  FakeViewer viewer;
  bool varn = false;
  int lines = 3;
  bool folder_manager = false, refuse_links = false;
  bool default_printing = false, printing_hint = false, answer = false, tick = false;
  std::vector<std::string> done;
  std::unique_ptr<TWebBrowsers> browsers;
  std::unique_ptr<TMessageHooks> hooks;
};

// Modifiers must match exactly: Ctrl+Page Up zooms, Shift+Ctrl+Page Up does nothing. Escape clears
// the selection yet is not consumed, so the host still gets it.
TEST_F(HooksTest, OmbrelShortcuts) {
  // clang-format off
  struct Row {
    WPARAM key;
    uint32_t shift;  // 1 Shift, 2 Alt, 4 Ctrl
    bool consumed;
    const char* done;  // what the viewer did, "" nothing
  } rows[] = {
      {'P', 5, true, "print"},         {VK_PRIOR, 4, true, "zoom in"}, {VK_NEXT, 4, true, "zoom out"},
      {VK_LEFT, 2, true, "back"},      {VK_RIGHT, 2, true, "forward"}, {VK_ESCAPE, 0, false, "clear"},
      {'P', 4, false, ""},             {VK_PRIOR, 5, false, ""},       {VK_LEFT, 0, false, ""},
      {'U', 5, true, ""},              {'A', 0, false, ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.key << "/" << row.shift);
    viewer.done.clear();
    EXPECT_EQ(Key(viewer.browser, row.key, row.shift), row.consumed);
    EXPECT_EQ(viewer.done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
  }
  // Shift+Ctrl+U is not a call on the viewer but a command posted to its parent. Draining after
  // the loop also proves that no other row posted anything there.
  EXPECT_EQ(Drain(viewer.parent), (std::vector<Posted>{{WM_COMMAND, 221, 0}}));
  // Not in the active MDI child: nothing.
  active = other_child;
  viewer.done.clear();
  // The viewer is still the same, but its windows no longer lie inside the active child, and that
  // alone must switch the shortcuts off.
  EXPECT_FALSE(Key(viewer.browser, VK_PRIOR, 4));
  EXPECT_TRUE(viewer.done.empty());
}

// Inside a menu Escape closes the menu, so it must leave the selection alone. The hook learns this
// from the enter and exit messages; after the exit the same key clears again.
TEST_F(HooksTest, EscapeInsideAMenuKeepsTheSelection) {
  CWPSTRUCT enter{0, 0, WM_ENTERMENULOOP, top}, exit{0, 0, WM_EXITMENULOOP, top};
  hooks->CallWndHook(enter);
  EXPECT_FALSE(Key(viewer.browser, VK_ESCAPE, 0));
  EXPECT_TRUE(viewer.done.empty());
  hooks->CallWndHook(exit);
  EXPECT_FALSE(Key(viewer.browser, VK_ESCAPE, 0));
  EXPECT_EQ(viewer.done, std::vector<std::string>{"clear"});
}

TEST_F(HooksTest, HostWindowMenuAndClosedChildren) {
  HMENU menu = CreatePopupMenu();
  struct Row {
    HWND to;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    std::vector<std::string> done;
  } rows[] = {
      // A frame's popup other than the first item of a context menu.
      {top, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(3, 0), {"window menu rebuilt"}},
      {form, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(3, 0), {}},
      {top, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, 1), {"window menu rebuilt"}},
      {other_child, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0, {"child removed"}},
      {top, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.message << "/" << row.lparam);
    done.clear();
    // CWPSTRUCT lists its members in the reverse of the usual order: lParam, wParam, message,
    // window.
    CWPSTRUCT message{row.lparam, row.wparam, row.message, row.to};
    hooks->CallWndHook(message);
    EXPECT_EQ(done, row.done);
  }
  DestroyMenu(menu);
}

// Through the hook the key becomes a command posted to the form window, where lparam tells the two
// apart: -4 for Shift+F1, -1 with Ctrl added. Shift+Alt+F1 has no meaning and goes on to the host.
TEST_F(HooksTest, ShiftF1PostsHelpOrWithCtrlOptionsToTheFormWindow) {
  EXPECT_TRUE(Key(viewer.browser, VK_F1, 1));
  EXPECT_TRUE(Key(viewer.browser, VK_F1, 5));
  EXPECT_FALSE(Key(viewer.browser, VK_F1, 3));
  EXPECT_EQ(Drain(form), (std::vector<Posted>{{WM_COMMAND, 1024, -4}, {WM_COMMAND, 1024, -1}}));
}

TEST_F(HooksTest, WheelScrolls) {
  struct Row {
    int lines, delta;
    std::vector<uint32_t> codes;
  } rows[] = {{3, -120, {1, 1, 1}}, {3, 120, {0, 0, 0}}, {0, -120, {3}}, {0, 120, {2}}, {-1, 0, {3}}};
  for (const Row& row : rows) EXPECT_EQ(WheelScrollCodes(row.lines, row.delta), row.codes);

  lines = 2;
  EXPECT_TRUE(Wheel(viewer.browser, -120, 0));
  EXPECT_EQ(Drain(viewer.browser), (std::vector<Posted>{{WM_VSCROLL, 1, 0}, {WM_VSCROLL, 1, 0}}));
  EXPECT_TRUE(Wheel(viewer.browser, -120, 4));
  EXPECT_TRUE(Wheel(viewer.browser, 120, 4));
  // With Ctrl held, turning the wheel down zooms in and turning it up zooms out, without any
  // scrolling.
  EXPECT_EQ(viewer.done, (std::vector<std::string>{"zoom in", "zoom out"}));
  EXPECT_FALSE(Wheel(viewer.browser, 120, 1));
  // The pointer must be over the browser window itself; its parent does not count.
  EXPECT_FALSE(Wheel(viewer.parent, 120, 0));
}

TEST_F(HooksTest, VarnHtmlViewerGetsItsKeysAndWheel) {
  varn = true;
  // The viewer and its scroll bar are known by their window classes, so these two names matter;
  // inner is an ordinary window inside the viewer.
  HWND varn_viewer = Window(L"THTMLVIEWER", child);
  HWND bar = Window(L"T32SCROLLBAR", varn_viewer);
  HWND inner = Window(L"HookTestWindow", varn_viewer);
  EXPECT_TRUE(Key(viewer.browser, 'P', 5));
  EXPECT_TRUE(Key(viewer.browser, 'Y', 5));
  EXPECT_TRUE(Key(viewer.browser, VK_F1, 1));
  EXPECT_FALSE(Key(viewer.browser, 'P', 4));
  // A key already on its way to the viewer has to pass. Posting it there again would bring it back
  // to the hook without end.
  EXPECT_FALSE(Key(varn_viewer, 'P', 5));  // already its own
  // The viewer has no zoom call, so < and > become presses of the numeric multiply and divide
  // keys, as Ctrl and the wheel do below. The character message itself is consumed.
  EXPECT_TRUE(Key(varn_viewer, '<', 0, WM_CHAR));
  EXPECT_TRUE(Key(varn_viewer, '>', 0, WM_CHAR));
  EXPECT_FALSE(Key(varn_viewer, 'a', 0, WM_CHAR));
  EXPECT_TRUE(Wheel(inner, -120, 4));
  EXPECT_TRUE(Wheel(inner, 120, 4));
  // The whole queue is compared, in order and including the children's messages, so a key posted
  // twice or to inner would show up here.
  EXPECT_EQ(Drain(varn_viewer), (std::vector<Posted>{{WM_KEYDOWN, 'P', 0x00010001},
                                                     {WM_KEYDOWN, 'Y', 0x00010001},
                                                     {WM_KEYDOWN, VK_F1, 0x00010001},
                                                     {WM_KEYDOWN, VK_MULTIPLY, 0},
                                                     {WM_KEYDOWN, VK_DIVIDE, 0},
                                                     {WM_KEYDOWN, VK_MULTIPLY, 0},
                                                     {WM_KEYDOWN, VK_DIVIDE, 0}}));
  lines = 0;
  EXPECT_TRUE(Wheel(inner, 120, 0));
  // With lines at 0 the wheel moves by a page: one CN_VSCROLL with code 2, page up, sent to the
  // scroll bar and not to the viewer.
  EXPECT_EQ(Drain(bar), (std::vector<Posted>{{CN_VSCROLL, 2, 0}}));
  EXPECT_TRUE(viewer.done.empty());
}

// Through the installed hook: a consumed key becomes WM_NULL, and a peek
// that leaves the key queued does not act on it.
TEST_F(HooksTest, InstalledHookActsOnceWhenTheMessageIsRemoved) {
  ASSERT_TRUE(hooks->Install());
  SetShift(4);
  PostMessageW(viewer.browser, WM_KEYDOWN, VK_PRIOR, 0);
  MSG msg;
  // The system runs the hook for a peek that leaves the message in the queue as well. Acting then
  // would zoom twice for one key press, so nothing may happen until the message is removed.
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(viewer.done.empty());
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
  EXPECT_EQ(viewer.done, std::vector<std::string>{"zoom in"});
  // Destroying the object must also unhook it: the same key now arrives as WM_KEYDOWN and nothing
  // zooms.
  hooks.reset();
  PostMessageW(viewer.browser, WM_KEYDOWN, VK_PRIOR, 0);
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
}

TEST_F(HooksTest, ViewerLookedUpOnlyWhereUsedAndNeverFromInsideALookUp) {
  // The host answers the look-up with window messages of its own, which
  // pass through the same hook.
  int lookups = 0, depth = 0, deepest = 0;
  // Sends a message from inside the look-up, as the host does, and counts how deep the calls nest.
  // If the hook looked the viewer up again for that inner message, deepest would reach 2, and
  // without a limit the calls would never end.
  parts.TopViewer = [&]() -> THookViewer* {
    ++lookups;
    deepest = std::max(deepest, ++depth);
    SendMessageW(viewer.parent, WM_ACTIVATE, WA_INACTIVE, 0);
    --depth;
    return &viewer;
  };
  // The first object was built with the former TopViewer, so it is taken down and a new one made
  // from the changed parts.
  hooks.reset();
  hooks = std::make_unique<TMessageHooks>(parts);
  ASSERT_TRUE(hooks->Install());
  SendMessageW(viewer.parent, WM_ACTIVATE, WA_ACTIVE, 0);
  // The number of look-ups for one activation is left open; that they do not nest is what counts.
  EXPECT_GE(lookups, 1);
  EXPECT_EQ(deepest, 1);
  lookups = 0;
  // Messages the hooks have no use for must not cost a look-up, since every message sent in the
  // thread passes through here.
  SendMessageW(viewer.parent, WM_USER + 7, 0, 0);
  SendMessageW(viewer.parent, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(lookups, 0);
}

TEST_F(HooksTest, MoreShortcutsOfTheViewer) {
  // clang-format off
  struct Row {
    WPARAM key;
    uint32_t shift;
    bool consumed;
    const char* done;
  } rows[] = {{'Y', 5, true, "wipe"}, {VK_F1, 5, true, "options"}, {VK_F1, 1, true, "help"}, {'Y', 4, false, ""},
              {VK_F1, 0, false, ""}};
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.key << "/" << row.shift);
    viewer.done.clear();
    // Calls the handler directly, without a window or an active child, so a row checks the key
    // table alone. The lines after the loop take the full way through the hook.
    EXPECT_EQ(hooks->HandleShortcut(viewer, row.key, row.shift), row.consumed);
    EXPECT_EQ(viewer.done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
  }
  // Through the hook Shift+Ctrl+Y reaches the viewer of the active child.
  viewer.done.clear();
  EXPECT_TRUE(Key(viewer.browser, 'Y', 5));
  EXPECT_EQ(viewer.done, std::vector<std::string>{"wipe"});
}

TEST_F(HooksTest, FolderPreviewKeysMoveInTheFolderList) {
  pane = Window(L"HookTestWindow", child);
  folder_manager = true;
  // clang-format off
  struct Row {
    WPARAM key;
    uint32_t shift;
    bool warnings;
    bool consumed;
    std::vector<Posted> posted;  // to the folder pane
    const char* done;
  } rows[] = {
      {VK_ADD, 0, false, true, {{WM_KEYDOWN, VK_DOWN, 0x00010001}}, ""},
      {VK_OEM_PLUS, 0, false, true, {{WM_KEYDOWN, VK_DOWN, 0x00010001}}, ""},
      {VK_SUBTRACT, 0, false, true, {{WM_KEYDOWN, VK_UP, 0x00010001}}, ""},
      {VK_OEM_MINUS, 0, false, true, {{WM_KEYDOWN, VK_UP, 0x00010001}}, ""},
      {VK_ADD, 1, false, false, {}, ""},
      {VK_ADD, 4, false, false, {}, ""},
      {VK_ADD, 0, true, true, {}, ""},
      {'A', 4, false, true, {}, "select all"},
      {'A', 5, false, false, {}, ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.key << "/" << row.shift);
    viewer.done.clear();
    viewer.warnings = row.warnings;
    // A key still queued for the preview is dropped with a taken one.
    PostMessageW(viewer.parent, WM_KEYDOWN, VK_ADD, 0);
    // The key goes to the browser window, but it is the folder pane that receives the arrow key,
    // with the lparam carried over.
    EXPECT_EQ(Key(viewer.browser, row.key, row.shift), row.consumed);
    EXPECT_EQ(Drain(pane), row.posted);
    // Checks the key queued above: gone after a consumed key, still there after one that was
    // passed on. Either way the drain leaves the queue empty for the next row.
    EXPECT_EQ(Drain(viewer.parent).size(), row.consumed ? 0u : 1u);
    EXPECT_EQ(viewer.done, *row.done ? std::vector<std::string>{row.done} : std::vector<std::string>{});
  }
  // Outside a folder manager the keys are the browser's.
  folder_manager = false;
  EXPECT_FALSE(Key(viewer.browser, VK_ADD, 0));
  EXPECT_TRUE(Drain(pane).empty());
}

TEST_F(HooksTest, HostMenuCommands) {
  // clang-format off
  struct Row {
    HWND to;
    UINT id;
    bool consumed;
    std::vector<std::string> viewer_done, done;
    std::vector<Posted> to_parent;
  } rows[] = {
      {top, 169, false, {"wrap"}, {}, {}},
      {top, 361, false, {"wrap"}, {}, {}},
      {nullptr, 221, false, {"reload"}, {}, {}},  // to the viewer's parent
      {top, 221, false, {}, {}, {{WM_COMMAND, 221, 0}}},
      {top, 4097, true, {}, {"window menu 4097"}, {}},
      {top, 500, false, {}, {"window menu 500"}, {}},
      {top, kCopyPictureItem, true, {}, {}, {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    viewer.done.clear();
    done.clear();
    EXPECT_EQ(Command(row.to ? row.to : viewer.parent, row.id), row.consumed);
    EXPECT_EQ(viewer.done, row.viewer_done);
    EXPECT_EQ(done, row.done);
    EXPECT_EQ(Drain(viewer.parent), row.to_parent);
  }
  // With VarnHtml showing the messages only the window menu is Ombrel's.
  varn = true;
  // Here 169 is offered to the window menu like any other command and no viewer hears of it,
  // unlike in the rows above.
  done.clear();
  EXPECT_TRUE(Command(top, 4100));
  EXPECT_FALSE(Command(top, 169));
  EXPECT_EQ(done, (std::vector<std::string>{"window menu 4100", "window menu 169"}));
  EXPECT_TRUE(viewer.done.empty());
}

// The host's print dialog, a "#32770" window with the language module's
// caption.
INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  // Notes the close request in the window's user data and leaves the dialog standing, so the test
  // can still ask it afterwards whether it was told to close.
  if (message == WM_CLOSE) {
    SetWindowLongPtrW(dialog, GWLP_USERDATA, 1);
    return TRUE;
  }
  return FALSE;
}

HWND PrintDialog(HWND owner, const wchar_t* caption) {
  // A dialog template in memory is the fixed part followed directly by the menu, the class and the
  // title, with zeros for no menu and the standard dialog class. The title has room for 31
  // characters and the closing zero. Without WS_VISIBLE the dialog does not appear on the screen.
  struct {
    DLGTEMPLATE tmpl;
    WORD menu = 0, window_class = 0;
    wchar_t title[32];
  } data{};
  data.tmpl.style = WS_POPUP | WS_CAPTION;
  data.tmpl.cx = 100;
  data.tmpl.cy = 50;
  lstrcpyW(data.title, caption);
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &data.tmpl, owner, &PrintDialogProc, 0);
}

TEST_F(HooksTest, PrintDialogClosedAndThePrintPostedOrAsked) {
  // clang-format off
  struct Row {
    const char* what;
    bool with_viewer, default_printing, hint, yes, tick, varn_window;
    const wchar_t* caption;
    bool closed;
    std::vector<std::string> viewer_done, done;
  } rows[] = {
      {"printing by default", true, true, true, false, false, false, L"Print message", true, {"print"}, {}},
      {"another dialog", true, true, true, false, false, false, L"Print", false, {}, {}},
      {"asked, Yes", true, false, true, true, false, false, L"Print message", true, {"print"}, {"ask PrintShortcutHint"}},
      {"asked, No and not again", true, false, true, false, true, false, L"Print message", false, {},
       {"ask PrintShortcutHint", "hint off"}},
      {"no hint", true, false, false, true, false, false, L"Print message", false, {}, {}},
      {"no viewer at all", false, true, true, false, false, false, L"Print message", false, {}, {}},
      {"VarnHtml prints", false, true, true, false, false, true, L"Print message", true, {},
       {"down 17", "down 16", "down 80", "up 80", "up 16", "up 17"}},
  };
  // clang-format on
  HWND varn_viewer = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    viewer.done.clear();
    done.clear();
    default_printing = row.default_printing;
    printing_hint = row.hint;
    answer = row.yes;
    tick = row.tick;
    // Created for the last row and never removed. An earlier place would make the hooks find
    // VarnHtml in rows that are about the other viewer.
    if (row.varn_window && !varn_viewer) varn_viewer = Window(L"THTMLVIEWER", child);
    FakeViewer* shown_viewer = row.with_viewer ? &viewer : nullptr;
    HWND dialog = PrintDialog(top, row.caption);
    ASSERT_NE(dialog, nullptr);
    if (shown_viewer) {
      // A shown dialog is noticed by WM_SHOWWINDOW with a wParam of TRUE. The rows without a
      // viewer skip this step and call the next one directly with a null viewer.
      CWPSTRUCT message{0, TRUE, WM_SHOWWINDOW, dialog};
      hooks->CallWndHook(message);
    } else {
      hooks->HostPrintDialogShown(nullptr, dialog);
    }
    MSG msg;
    // Closing and printing arrive as later messages, so the queue has to be worked off before
    // anything is checked. The repeated rounds pick up messages posted in answer to others.
    for (int i = 0; i < 20; ++i)
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(dialog, &msg)) DispatchMessageW(&msg);
      }
    EXPECT_EQ(GetWindowLongPtrW(dialog, GWLP_USERDATA) == 1, row.closed);
    EXPECT_EQ(viewer.done, row.viewer_done);
    EXPECT_EQ(done, row.done);
    DestroyWindow(dialog);
  }
}

TEST_F(HooksTest, HostPopupMenuGetsTheBrowsers) {
  ShowWindow(top, SW_SHOWNA);
  SetForegroundWindow(top);
  // The hooks look at the focus to decide whether a menu belongs to the viewer, so top has to be
  // shown and in front first. The ASSERT stops the test where the desktop does not grant the
  // focus.
  SetFocus(viewer.browser);
  ASSERT_EQ(GetFocus(), viewer.browser);
  viewer.menu_data.Document = u"C:\\cache\\m.htm";
  auto host_menu = [] {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 100, L"Copy");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 215, L"Open link in browser");
    AppendMenuW(menu, MF_STRING, 392, L"Open message in browser");
    return menu;
  };
  auto text = [](HMENU menu, int position) {
    wchar_t buffer[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
    return std::wstring(buffer);
  };
  struct Row {
    std::vector<std::wstring> installed;
    int protocol;
    UINT link_id, message_id;  // 0: a submenu
    int link_items, message_items;
  } rows[] = {
      {{}, 0, 215, 392, 0, 0},
      {{L"WebA"}, 0, 32769, 33025, 0, 0},
      {{L"WebA", L"WebB", L"WebC"}, 0, UINT(-1), UINT(-1), 3, 3},
      {{L"WebA", L"WebB", L"WebC"}, 7, 32769, UINT(-1), 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.installed.size());
    InstallBrowsers(row.installed);
    ASSERT_EQ(browsers->Count(), static_cast<int>(row.installed.size()));
    viewer.menu_data.Protocol = row.protocol;
    HMENU menu = host_menu();
    hooks->HostMenuItems(menu, top);
    EXPECT_EQ(GetMenuItemID(menu, 2), row.link_id);
    EXPECT_EQ(GetMenuItemID(menu, 3), row.message_id);
    // The host's texts stay.
    EXPECT_EQ(text(menu, 2), L"Open link in browser");
    EXPECT_EQ(text(menu, 3), L"Open message in browser");
    HMENU link_menu = GetSubMenu(menu, 2), message_menu = GetSubMenu(menu, 3);
    EXPECT_EQ(link_menu ? GetMenuItemCount(link_menu) : 0, row.link_items);
    EXPECT_EQ(message_menu ? GetMenuItemCount(message_menu) : 0, row.message_items);
    if (message_menu) EXPECT_EQ(GetMenuItemID(message_menu, 1), 33026u);
    DestroyMenu(menu);
    // The end of the menu loop makes the hooks drop what they kept for this menu, so the next row
    // starts afresh.
    CWPSTRUCT exit{0, TRUE, WM_EXITMENULOOP, top};
    hooks->CallWndHook(exit);
  }
  // A picture under the menu: copy-picture after the first separator, once.
  viewer.image_file = u"C:\\cache\\pic.png";
  HMENU menu = host_menu();
  hooks->HostMenuItems(menu, top);
  // The second call must find the item already there: the host's four items and one new one make
  // five.
  hooks->HostMenuItems(menu, top);
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 2), kCopyPictureItem);
  EXPECT_EQ(text(menu, 2), L"MenuItemCopyImage");
  DestroyMenu(menu);
  // The focus elsewhere: a menu of the top child forgets the viewer's link.
  SetFocus(form);
  menu = host_menu();
  hooks->HostMenuItems(menu, viewer.parent);
  // The menu is not the viewer's now, so neither browsers nor the picture are added, and the
  // remembered link is cleared lest a later command open it.
  EXPECT_EQ(GetMenuItemID(menu, 2), 215u);
  EXPECT_TRUE(viewer.menu_data.Document.empty());
  DestroyMenu(menu);
  ShowWindow(top, SW_HIDE);
}

TEST_F(HooksTest, BrowserItemsDrawnAndChosenByTheirAccelerator) {
  InstallBrowsers({L"Alpha", L"Beta", L"Gamma"});
  HWND owner = Window(L"HookTestWindow", top);
  // Owner-drawn items have no text the system could measure or search for letters, so the menu's
  // owner must answer for them while the menu is open.
  hooks->SubclassForBrowserItems(owner);
  HMENU menu = browsers->CreatePopupMenu(u"", kSavedCopyItems);
  ASSERT_NE(menu, nullptr);
  // The low word of the answer is the position of the item, the high word the order to run it. A
  // small g finds Gamma at position 2, so case does not matter; z fits nothing and gets the
  // default answer, 0.
  EXPECT_EQ(SendMessageW(owner, WM_MENUCHAR, MAKEWPARAM('g', MF_POPUP), reinterpret_cast<LPARAM>(menu)),
            MAKELRESULT(2, MNC_EXECUTE));
  EXPECT_EQ(SendMessageW(owner, WM_MENUCHAR, MAKEWPARAM('B', MF_POPUP), reinterpret_cast<LPARAM>(menu)),
            MAKELRESULT(1, MNC_EXECUTE));
  EXPECT_EQ(SendMessageW(owner, WM_MENUCHAR, MAKEWPARAM('z', MF_POPUP), reinterpret_cast<LPARAM>(menu)), 0);
  // Width and height start at 0, so values above 0 must come from the handler. 33025 is the first
  // item for the saved copy.
  MEASUREITEMSTRUCT item{ODT_MENU, 0, 33025, 0, 0, 0};
  EXPECT_TRUE(SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_GT(item.itemWidth, 0u);
  EXPECT_GT(item.itemHeight, 0u);
  // The menu loop ends: the window has its own procedure again.
  CWPSTRUCT exit{0, TRUE, WM_EXITMENULOOP, owner};
  hooks->CallWndHook(exit);
  EXPECT_EQ(SendMessageW(owner, WM_MENUCHAR, MAKEWPARAM('g', MF_POPUP), reinterpret_cast<LPARAM>(menu)), 0);
  DestroyMenu(menu);
}

TEST_F(HooksTest, ChosenBrowserItemsOpenTheLinkOrTheSavedMessage) {
  InstallBrowsers({L"WebA", L"WebB"});
  viewer.menu_data = {u"http://example.com/a?x=1", u"label", u"C:\\cache\\m.htm", 3};
  struct Row {
    UINT id;
    uint32_t shift;
    int protocol;
    bool refuse;
    bool taken;
    std::vector<std::string> done;
  } rows[] = {
      {32769, 0, 3, false, true, {"check http://example.com/a?x=1", "launch 0 http://example.com/a?x=1"}},
      {32770, 4, 3, false, true, {"check http://example.com/a?x=1", "launch 1 http://example.com/a?x=1 (background)"}},
      {32770, 0, 3, true, true, {"check http://example.com/a?x=1"}},
      {33026, 0, 3, false, true, {"launch 1 file://C:\\cache\\copy.htm?x=1"}},
      {32769, 0, 7, false, true, {"mail http://example.com/a?x=1"}},
      // The host's own items open in the host's browser, which is none of these.
      {215, 0, 3, false, false, {"window menu 215"}},
      {32771, 0, 3, false, false, {"window menu 32771"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    done.clear();
    viewer.menu_data.Protocol = row.protocol;
    refuse_links = row.refuse;
    SetShift(row.shift);
    EXPECT_EQ(Command(top, row.id), row.taken);
    // The window menu has the first say.
    std::vector<std::string> expected{"window menu " + std::to_string(row.id)};
    // The rows list just what follows the window menu's refusal. A row that is not taken already
    // contains the whole record.
    if (row.taken) expected.insert(expected.end(), row.done.begin(), row.done.end());
    else expected = row.done;
    EXPECT_EQ(done, expected);
  }
  // Without a menu document nothing is Ombrel's.
  viewer.menu_data = {};
  done.clear();
  EXPECT_FALSE(Command(top, 32769));
}

TEST_F(HooksTest, CopyPictureFromAFileOrADataAddress) {
  // A 1 x 1 picture, as a file and as data.
  const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                               0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                               0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
  const std::string bytes(reinterpret_cast<const char*>(bmp), sizeof bmp);
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring file = std::wstring(folder) + L"ombrel_copy_picture.bmp";
  HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(out);
  std::string percent;
  for (unsigned char c : bytes) {
    char hex[4];
    // The doubled percent sign writes one, so the byte 66 becomes %42. Three characters and the
    // closing zero fill hex exactly.
    wsprintfA(hex, "%%%02X", c);
    percent += hex;
  }
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string base64;
  // Takes three bytes at a time as four characters of six bits. The picture's 58 bytes leave one
  // over, so the last group has two real characters and two = signs.
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    base64 += kAlphabet[v >> 18 & 63];
    base64 += kAlphabet[v >> 12 & 63];
    base64 += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
    base64 += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
  }
  auto u16 = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
  struct Row {
    std::u16string picture;
    bool copied;
  } rows[] = {
      {std::u16string(file.begin(), file.end()), true},
      {u16("data:image/bmp;base64," + base64), true},
      {u16("data:image/bmp," + percent), true},
      {u16("data:text/plain;base64," + base64), false},
      {u"C:\\no\\such\\picture.png", false},
      {u"", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(U8(row.picture.substr(0, 30)));
    // Emptied before each row, or the picture of an earlier row would make a failed copy look like
    // a success.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(TMessageHooks::CopyPicture(row.picture), row.copied);
    // Windows makes either of these formats from the other on request, so whichever one was put
    // there will do. The rows that fail must leave the clipboard without a picture.
    EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB), row.copied);
  }
  DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace Ombrel
