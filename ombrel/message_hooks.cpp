#include "ombrel/message_hooks.h"

#include "boundary/guard.h"
#include "interfaces/renderer_api.h"

namespace Ombrel {

namespace {
constexpr uint32_t kShift = 1, kAlt = 2, kCtrl = 4;
constexpr UINT kHostReloadPictures = 221, kHostReformat = 169, kHostWordWrap = 361;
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

TMessageHooks* TMessageHooks::Current() { return installed; }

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
  if (message.message == WM_EXITMENULOOP) {
    in_menu_loop_ = false;
    RestoreSubclass();
  }
  if (!parts_.Active()) return;
  const UINT code = message.message;
  if ((code == WM_DESTROY || code == WM_MENUSELECT) && parts_.FormProc && message.hwnd == parts_.FormWindow()) {
    parts_.FormProc(message.hwnd, code, message.wParam, message.lParam);
    return;
  }
  // Only what acts on the viewer looks it up, and never from inside a
  // look-up: asking the host for its top window sends messages that come
  // back through this hook.
  const bool acts_on_viewer =
      code == WM_NCPAINT || code == WM_ACTIVATE || code == WM_SHOWWINDOW || code == WM_EXITMENULOOP;
  if (acts_on_viewer && looking_up_viewer_) return;
  THookViewer* viewer = nullptr;
  if (acts_on_viewer && parts_.TopViewer) {
    looking_up_viewer_ = true;
    struct Lowered {
      bool& flag;
      ~Lowered() { flag = false; }
    } lowered{looking_up_viewer_};
    viewer = parts_.TopViewer();
  }
  switch (code) {
    case WM_NCPAINT:
      if (!viewer || message.hwnd != viewer->BrowserWindow()) break;
      [[fallthrough]];
    case WM_ACTIVATE:
      if (viewer) {
        if (viewer->ParentWindow()) UpdateWindow(viewer->ParentWindow());
        InvalidateRect(viewer->BrowserWindow(), nullptr, FALSE);
      }
      break;
    case WM_SHOWWINDOW: {
      if (!message.wParam || !IsClass(message.hwnd, L"#32770") || !parts_.PrintDialogCaption) break;
      const std::u16string caption = parts_.PrintDialogCaption();
      wchar_t text[256] = {};
      GetWindowTextW(message.hwnd, text, 256);
      if (!caption.empty() && caption == std::u16string(text, text + lstrlenW(text)))
        HostPrintDialogShown(viewer, message.hwnd);
      break;
    }
    case WM_INITMENUPOPUP:
      if (LOWORD(message.lParam) == 0 && !HIWORD(message.lParam)) {
        HostMenuItems(reinterpret_cast<HMENU>(message.wParam), message.hwnd);
      } else if (parts_.FrameWindow && message.hwnd == parts_.FrameWindow() && parts_.MdiMenuPopup) {
        parts_.MdiMenuPopup(reinterpret_cast<HMENU>(message.wParam));
      }
      break;
    case WM_EXITMENULOOP:
      if (message.wParam && viewer) InvalidateRect(viewer->BrowserWindow(), nullptr, FALSE);
      break;
    case WM_MDIDESTROY:
      if (parts_.MdiClient && message.hwnd == parts_.MdiClient() && parts_.RemoveMdiChild)
        parts_.RemoveMdiChild(reinterpret_cast<HWND>(message.wParam));
      break;
    default: break;
  }
}

bool TMessageHooks::GetMessageHook(MSG& msg) {
  // Keys taken out of the queue while a key is handled are not handled.
  if (discarding_ || !parts_.Active()) return false;
  return parts_.UseVarnHtml() ? VarnMessage(msg) : OmbrelMessage(msg);
}

void TMessageHooks::DiscardKeys(HWND window) {
  discarding_ = true;
  MSG pending;
  while (PeekMessageW(&pending, window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
  }
  discarding_ = false;
}

void TMessageHooks::HostPrintDialogShown(THookViewer* viewer, HWND dialog) {
  // Hidden and closed once its own showing is done, which would undo a
  // hide made now.
  auto close = [dialog] {
    ShowWindowAsync(dialog, SW_HIDE);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  };
  const bool default_printing = parts_.DefaultPrinting && parts_.DefaultPrinting();
  if (viewer) {
    if (default_printing) {
      close();
      viewer->PrintDocument();
      return;
    }
    if (!parts_.ShowPrintingHint || !parts_.ShowPrintingHint() || !parts_.AskYesCheck) return;
    bool ticked = false;
    const bool yes = parts_.AskYesCheck(parts_.Text ? parts_.Text(u"PrintShortcutHint") : std::u16string(), ticked);
    if (yes) {
      close();
      viewer->PrintDocument();
    }
    if (ticked && parts_.StopPrintingHint) parts_.StopPrintingHint();
    return;
  }
  if (!default_printing || !FindVarnViewer(parts_.ActiveMdiChild())) return;
  close();
  // VarnHtml prints on its own Shift+Ctrl+P.
  INPUT keys[6] = {};
  const WORD order[3] = {VK_CONTROL, VK_SHIFT, 'P'};
  for (int i = 0; i < 3; ++i) {
    keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = keys[5 - i].ki.wVk = order[i];
    keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  if (parts_.SendInput) parts_.SendInput(6, keys);
  else ::SendInput(6, keys, sizeof(INPUT));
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
    if (key == 'Y') return viewer.WipeCache(), true;
    if (key == VK_F1) return viewer.ChangeOptionsLater(), true;
    return false;
  }
  if (shift == kShift && key == VK_F1) return viewer.ShowHelpLater(), true;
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
    return viewer && (HandleShortcut(*viewer, msg.wParam, shift) || ForwardFolderKey(*viewer, msg, shift));
  }
  if (msg.message == WM_COMMAND && msg.lParam == 0) return MenuCommand(msg);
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

bool TMessageHooks::ForwardFolderKey(THookViewer& viewer, const MSG& msg, uint32_t shift) {
  HWND folder_manager = parts_.FolderManagerOf ? parts_.FolderManagerOf(msg.hwnd) : nullptr;
  if (!folder_manager || (shift & kShift)) return false;
  if (msg.wParam == 'A' && shift == kCtrl && msg.hwnd == viewer.BrowserWindow()) {
    DiscardKeys(viewer.ParentWindow());
    viewer.SelectAllText();
    return true;
  }
  const bool next = msg.wParam == VK_ADD || msg.wParam == VK_OEM_PLUS;
  const bool previous = msg.wParam == VK_SUBTRACT || msg.wParam == VK_OEM_MINUS;
  if (!(next || previous) || shift != 0) return false;
  // A held key would page through the folder long after it is let go.
  DiscardKeys(nullptr);
  HWND pane = parts_.FolderPane ? parts_.FolderPane(folder_manager) : nullptr;
  if (!viewer.ShowingWarnings() && pane) PostMessageW(pane, WM_KEYDOWN, next ? VK_DOWN : VK_UP, msg.lParam);
  return true;
}

bool TMessageHooks::MenuCommand(MSG& msg) {
  const UINT id = LOWORD(msg.wParam);
  THookViewer* viewer = parts_.TopViewer();
  if (id == kHostReformat || id == kHostWordWrap) {
    if (viewer) viewer->RefreshWrapLinesLater();
    return false;
  }
  if (id == kHostReloadPictures) {
    if (!viewer) return false;
    if (msg.hwnd == viewer->ParentWindow()) viewer->ReloadPictures();
    else PostMessageW(viewer->ParentWindow(), WM_COMMAND, kHostReloadPictures, 0);
    return false;
  }
  if (id == kCopyPictureItem) {
    if (!viewer) return false;
    CopyPicture(viewer->MenuImageFile());
    return true;
  }
  if (parts_.MdiMenuCommand && parts_.MdiMenuCommand(id)) return true;
  return viewer && HostMenuCommand(*viewer, id);
}

bool TMessageHooks::VarnMessage(MSG& msg) {
  const uint32_t shift = parts_.ShiftState();
  if (msg.message == WM_COMMAND && msg.lParam == 0)
    return parts_.MdiMenuCommand && parts_.MdiMenuCommand(LOWORD(msg.wParam));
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
