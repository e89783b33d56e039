#include "ombrel/message_hooks.h"

#include "boundary/guard.h"
#include "interfaces/renderer_api.h"

namespace Ombrel {

namespace {
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;
constexpr UINT kHostReloadPictures = 221;
constexpr WPARAM kFormMenuCommand = 1024;
constexpr LPARAM kFormOptions = -1, kFormHelp = -4;

// One instance per thread: the hook procedures find it here.
thread_local TMessageHooks* installed = nullptr;

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t text[64];
  return window && GetClassNameW(window, text, 64) && lstrcmpiW(text, name) == 0;
}

HWND FindDescendant(HWND parent, const wchar_t* class_name) {
  return parent ? FindWindowExW(parent, nullptr, class_name, nullptr) : nullptr;
}

// "THTMLVIEWER" anywhere below window.
HWND FindVarnViewer(HWND window) {
  if (!window) return nullptr;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsClass(child, L"THTMLVIEWER")) return child;
    if (HWND found = FindVarnViewer(child)) return found;
  }
  return nullptr;
}
}  // namespace

uint32_t KeyboardShiftState() {
  BYTE keys[256];
  if (!GetKeyboardState(keys)) return 0;
  return ((keys[VK_SHIFT] & 0x80) ? kShift : 0) | ((keys[VK_MENU] & 0x80) ? kAlt : 0) |
         ((keys[VK_CONTROL] & 0x80) ? kCtrl : 0);
}

std::vector<uint32_t> WheelScrollCodes(int lines, int delta) {
  if (lines <= 0) return {delta <= 0 ? uint32_t{SB_PAGEDOWN} : uint32_t{SB_PAGEUP}};
  return std::vector<uint32_t>(static_cast<size_t>(lines), delta <= 0 ? uint32_t{SB_LINEDOWN} : uint32_t{SB_LINEUP});
}

TMessageHooks::TMessageHooks(THookParts parts) : parts_(std::move(parts)) {
  if (!parts_.ShiftState) parts_.ShiftState = &KeyboardShiftState;
  if (!parts_.WheelLines)
    parts_.WheelLines = [] {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      return static_cast<int>(lines);
    };
}

TMessageHooks::~TMessageHooks() {
  if (get_message_) UnhookWindowsHookEx(get_message_);
  if (call_window_) UnhookWindowsHookEx(call_window_);
  if (installed == this) installed = nullptr;
}

bool TMessageHooks::Install() {
  if (installed) return installed == this;
  installed = this;
  get_message_ = SetWindowsHookExW(WH_GETMESSAGE, &GetMsgProc, nullptr, GetCurrentThreadId());
  call_window_ = SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, nullptr, GetCurrentThreadId());
  return get_message_ && call_window_;
}

LRESULT CALLBACK TMessageHooks::GetMsgProc(int code, WPARAM wparam, LPARAM lparam) {
  // A peek that leaves the message queued shows it again later: act once.
  if (code == HC_ACTION && wparam == PM_REMOVE && installed) {
    MSG& msg = *reinterpret_cast<MSG*>(lparam);
    if (boundary::Guard("GetMsgProc", false, [&] { return installed->GetMessageHook(msg); })) {
      msg.message = WM_NULL;
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK TMessageHooks::CallWndProc(int code, WPARAM wparam, LPARAM lparam) {
  LRESULT result = CallNextHookEx(nullptr, code, wparam, lparam);
  if (code == HC_ACTION && installed) {
    const CWPSTRUCT& message = *reinterpret_cast<const CWPSTRUCT*>(lparam);
    boundary::GuardVoid("CallWndProc", [&] { installed->CallWndHook(message); });
  }
  return result;
}

void TMessageHooks::CallWndHook(const CWPSTRUCT& message) {
  if (message.message == WM_ENTERMENULOOP) in_menu_loop_ = true;
  if (message.message == WM_EXITMENULOOP) in_menu_loop_ = false;
  if (!parts_.Active() || !parts_.FormProc) return;
  if ((message.message == WM_DESTROY || message.message == WM_MENUSELECT) && message.hwnd == parts_.FormWindow())
    parts_.FormProc(message.hwnd, message.message, message.wParam, message.lParam);
}

bool TMessageHooks::GetMessageHook(MSG& msg) {
  if (!parts_.Active()) return false;
  return parts_.UseVarnHtml() ? VarnMessage(msg) : OmbrelMessage(msg);
}

bool TMessageHooks::InActiveChild(HWND window) const {
  HWND child = parts_.ActiveMdiChild();
  return child && window && (window == child || IsChild(child, window));
}

bool TMessageHooks::HandleShortcut(THookViewer& viewer, WPARAM key, uint32_t shift) {
  if (!InActiveChild(viewer.BrowserWindow())) return false;
  if (key == VK_ESCAPE) {
    if (!in_menu_loop_) viewer.ClearSelection();
    return false;
  }
  if (shift == (kShift | kCtrl)) {
    if (key == 'P') return viewer.PrintDocument(), true;
    if (key == 'U') return PostMessageW(viewer.ParentWindow(), WM_COMMAND, kHostReloadPictures, 0), true;
    return false;
  }
  if (shift == kCtrl && (key == VK_PRIOR || key == VK_NEXT)) return viewer.ZoomBy(key == VK_PRIOR), true;
  if (shift == kAlt && (key == VK_LEFT || key == VK_RIGHT)) return viewer.History(key == VK_LEFT), true;
  if (shift == kShift && key == VK_F10 && GetFocus() == viewer.BrowserWindow()) {
    SendMessageW(viewer.BrowserWindow(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(viewer.BrowserWindow()), -1);
    return true;
  }
  return false;
}

bool TMessageHooks::OmbrelMessage(MSG& msg) {
  const uint32_t shift = parts_.ShiftState();
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    if (msg.wParam == VK_F1 && (shift & kShift) && !(shift & kAlt)) {
      PostMessageW(parts_.FormWindow(), WM_COMMAND, kFormMenuCommand, (shift & kCtrl) ? kFormOptions : kFormHelp);
      return true;
    }
    THookViewer* viewer = parts_.TopViewer();
    return viewer && HandleShortcut(*viewer, msg.wParam, shift);
  }
  if (msg.message == WM_MOUSEWHEEL) {
    THookViewer* viewer = parts_.TopViewer();
    if (!viewer || msg.hwnd != viewer->BrowserWindow()) return false;
    const int delta = GET_WHEEL_DELTA_WPARAM(msg.wParam);
    if (shift == 0) {
      for (uint32_t code : WheelScrollCodes(parts_.WheelLines(), delta))
        PostMessageW(viewer->BrowserWindow(), WM_VSCROLL, code, 0);
      return true;
    }
    // Towards the user (a negative delta) zooms in, as everywhere.
    if (shift == kCtrl) return viewer->ZoomBy(delta < 0), true;
  }
  return false;
}

bool TMessageHooks::VarnMessage(MSG& msg) {
  const uint32_t shift = parts_.ShiftState();
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    HWND viewer = FindVarnViewer(parts_.ActiveMdiChild());
    if (!viewer || msg.hwnd == viewer) return false;
    const bool varn_key =
        (shift == (kShift | kCtrl) && (msg.wParam == 'P' || msg.wParam == 'U' || msg.wParam == 'Y')) ||
        (shift == kShift && msg.wParam == VK_F1);
    if (!varn_key) return false;
    PostMessageW(viewer, WM_KEYDOWN, msg.wParam, msg.lParam);
    return true;
  }
  if (msg.message == WM_CHAR && IsClass(msg.hwnd, L"THTMLVIEWER") && (msg.wParam == '<' || msg.wParam == '>')) {
    PostMessageW(msg.hwnd, WM_KEYDOWN, msg.wParam == '<' ? VK_MULTIPLY : VK_DIVIDE, 0);
    return true;
  }
  if (msg.message == WM_MOUSEWHEEL) {
    HWND viewer = GetParent(msg.hwnd);
    if (!IsClass(viewer, L"THTMLVIEWER")) return false;
    const int delta = GET_WHEEL_DELTA_WPARAM(msg.wParam);
    if (shift == 0) {
      HWND bar = FindDescendant(viewer, L"T32SCROLLBAR");
      for (uint32_t code : WheelScrollCodes(parts_.WheelLines(), delta)) PostMessageW(bar, CN_VSCROLL, code, 0);
      return true;
    }
    if (shift == kCtrl) {
      PostMessageW(viewer, WM_KEYDOWN, delta < 0 ? VK_MULTIPLY : VK_DIVIDE, 0);
      return true;
    }
  }
  return false;
}

}  // namespace Ombrel
