// The thread hooks over fake windows: an active MDI child holding a viewer
// (or VarnHtml's window tree), the host form window, the keyboard state
// set before every key.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interfaces/renderer_api.h"
#include "ombrel/message_hooks.h"

namespace Ombrel {
namespace {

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
std::vector<Posted> Drain(HWND window) {
  std::vector<Posted> out;
  MSG msg;
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) out.push_back({msg.message, msg.wParam, msg.lParam});
  return out;
}

struct FakeViewer : THookViewer {
  HWND browser = nullptr, parent = nullptr;
  std::vector<std::string> done;
  HWND BrowserWindow() const override { return browser; }
  HWND ParentWindow() const override { return parent; }
  void ZoomBy(bool in) override { done.push_back(in ? "zoom in" : "zoom out"); }
  void History(bool back) override { done.push_back(back ? "back" : "forward"); }
  void PrintDocument() override { done.push_back("print"); }
  void ClearSelection() override { done.push_back("clear"); }
};

class HooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = Window(L"HookTestWindow", nullptr);
    form = Window(L"HookTestWindow", top);
    child = Window(L"HookTestWindow", top);
    other_child = Window(L"HookTestWindow", top);
    viewer.parent = Window(L"HookTestWindow", child);
    viewer.browser = Window(L"HookTestWindow", viewer.parent);
    THookParts parts;
    parts.Active = [] { return true; };
    parts.UseVarnHtml = [this] { return varn; };
    parts.FormWindow = [this] { return form; };
    parts.ActiveMdiChild = [this] { return active; };
    parts.TopViewer = [this] { return &viewer; };
    parts.WheelLines = [this] { return lines; };
    hooks = std::make_unique<TMessageHooks>(parts);
    active = child;
  }
  void TearDown() override {
    hooks.reset();
    SetShift(0);
    DestroyWindow(top);
  }
  bool Key(HWND to, WPARAM key, uint32_t shift, UINT message = WM_KEYDOWN) {
    SetShift(shift);
    MSG msg{to, message, key, 0x00010001};
    return hooks->GetMessageHook(msg);
  }
  bool Wheel(HWND over, int delta, uint32_t shift) {
    SetShift(shift);
    MSG msg{over, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), 0};
    return hooks->GetMessageHook(msg);
  }

  HWND top, form, child, other_child, active;
  FakeViewer viewer;
  bool varn = false;
  int lines = 3;
  std::unique_ptr<TMessageHooks> hooks;
};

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
  EXPECT_EQ(Drain(viewer.parent), (std::vector<Posted>{{WM_COMMAND, 221, 0}}));
  // Not in the active MDI child: nothing.
  active = other_child;
  viewer.done.clear();
  EXPECT_FALSE(Key(viewer.browser, VK_PRIOR, 4));
  EXPECT_TRUE(viewer.done.empty());
}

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
  EXPECT_EQ(viewer.done, (std::vector<std::string>{"zoom in", "zoom out"}));
  EXPECT_FALSE(Wheel(viewer.browser, 120, 1));
  EXPECT_FALSE(Wheel(viewer.parent, 120, 0));
}

TEST_F(HooksTest, VarnHtmlViewerGetsItsKeysAndWheel) {
  varn = true;
  HWND varn_viewer = Window(L"THTMLVIEWER", child);
  HWND bar = Window(L"T32SCROLLBAR", varn_viewer);
  HWND inner = Window(L"HookTestWindow", varn_viewer);
  EXPECT_TRUE(Key(viewer.browser, 'P', 5));
  EXPECT_TRUE(Key(viewer.browser, 'Y', 5));
  EXPECT_TRUE(Key(viewer.browser, VK_F1, 1));
  EXPECT_FALSE(Key(viewer.browser, 'P', 4));
  EXPECT_FALSE(Key(varn_viewer, 'P', 5));  // already its own
  EXPECT_TRUE(Key(varn_viewer, '<', 0, WM_CHAR));
  EXPECT_TRUE(Key(varn_viewer, '>', 0, WM_CHAR));
  EXPECT_FALSE(Key(varn_viewer, 'a', 0, WM_CHAR));
  EXPECT_TRUE(Wheel(inner, -120, 4));
  EXPECT_TRUE(Wheel(inner, 120, 4));
  EXPECT_EQ(Drain(varn_viewer), (std::vector<Posted>{{WM_KEYDOWN, 'P', 0x00010001},
                                                     {WM_KEYDOWN, 'Y', 0x00010001},
                                                     {WM_KEYDOWN, VK_F1, 0x00010001},
                                                     {WM_KEYDOWN, VK_MULTIPLY, 0},
                                                     {WM_KEYDOWN, VK_DIVIDE, 0},
                                                     {WM_KEYDOWN, VK_MULTIPLY, 0},
                                                     {WM_KEYDOWN, VK_DIVIDE, 0}}));
  lines = 0;
  EXPECT_TRUE(Wheel(inner, 120, 0));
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
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(viewer.done.empty());
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
  EXPECT_EQ(viewer.done, std::vector<std::string>{"zoom in"});
  hooks.reset();
  PostMessageW(viewer.browser, WM_KEYDOWN, VK_PRIOR, 0);
  ASSERT_TRUE(PeekMessageW(&msg, viewer.browser, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
}

}  // namespace
}  // namespace Ombrel
