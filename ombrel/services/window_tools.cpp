#include "ombrel/services/window_tools.h"

#include "boundary/guard.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/str_copy.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/system_entries.h"
#include "ombrel/services/win_text.h"

namespace WindowTools {
namespace {

bool ClassMatches(const char16_t* upper_class, int length, const TSearchParams& p) {
  if (length != p.NameLength) return false;
  std::u16string name(upper_class, static_cast<size_t>(length));
  return p.CheckRegEx ? StrTools::SameWildLength(name, p.ClassName) : name == p.ClassName;
}

TSearchParams MakeParams(const std::u16string& name, bool wildcards, uint32_t instance) {
  TSearchParams p;
  // A wildcard pattern is compared as given, the plain name without case.
  p.ClassName = wildcards ? name : StrTools::UpperText(name);
  p.NameLength = static_cast<int32_t>(name.size());
  p.CheckRegEx = wildcards;
  p.Instance = instance;
  return p;
}

BOOL CALLBACK CheckChild(HWND child, LPARAM data) {
  return boundary::Guard("FindChildByClass", FALSE, [&]() -> BOOL {
    auto& p = *reinterpret_cast<TSearchParams*>(data);
    TClassNameBuffer buffer;
    int length = GetClassNameBuf(child, buffer);
    if (!ClassMatches(buffer, length, p) || --p.Instance != 0) return TRUE;
    p.ChildHandle = child;
    return FALSE;
  });
}

}  // namespace

void ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::u16string GetShellDlgFont() {
  std::u16string face = StrTools::RegReadStr(
      HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", u"MS Shell Dlg 2");
  return face.empty() ? u"MS Shell Dlg" : face;
}

bool CenterWindow(HWND window, HWND over) {
  if (!window || !IsWindow(window)) return false;
  HWND reference = over ? over : GetDesktopWindow();
  if (!IsWindow(reference)) return false;
  RECT w, o;
  if (!GetWindowRect(window, &w) || !GetWindowRect(reference, &o) || IsRectEmpty(&o)) return false;
  int window_width = w.right - w.left + 1, window_height = w.bottom - w.top + 1;
  int over_width = o.right - o.left + 1, over_height = o.bottom - o.top + 1;
  POINT at{(over_width - window_width) / 2 + o.left, (over_height - window_height) / 2 + o.top};
  // A child window is placed in its parent's client coordinates.
  HWND parent = GetAncestor(window, GA_PARENT);
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && parent) MapWindowPoints(nullptr, parent, &at, 1);
  SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsWindowEnabled(reference)) {
    HWND focus = GetFocus();
    if (focus != window && !IsChild(window, focus)) SetFocus(window);
  }
  return true;
}

int GetClassNameBuf(HWND window, TClassNameBuffer& buffer) {
  int n = GetClassNameW(window, StrTools::W(buffer), 261);
  if (n <= 0) {
    buffer[0] = 0;
    return 0;
  }
  CharUpperBuffW(StrTools::W(buffer), static_cast<DWORD>(n));
  return n;
}

HWND FindChildByClass(HWND parent, const std::u16string& name, bool wildcards, uint32_t instance) {
  if (instance == 0 || name.empty()) return nullptr;
  TSearchParams p = MakeParams(name, wildcards, instance);
  EnumChildWindows(parent, CheckChild, reinterpret_cast<LPARAM>(&p));
  return p.ChildHandle;
}

bool IsWindowClass(HWND window, const std::u16string& name, bool wildcards) {
  TClassNameBuffer buffer;
  int length = GetClassNameBuf(window, buffer);
  return length > 0 && ClassMatches(buffer, length, MakeParams(name, wildcards, 1));
}

bool IsDialogWindow(HWND window) {
  TClassNameBuffer buffer;
  int length = GetClassNameBuf(window, buffer);
  return std::u16string(buffer, static_cast<size_t>(length)) == u"#32770" &&
         !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
}

bool LockForeground(UINT code) {
  auto entry = StrTools::SystemEntries().LockSetForegroundWindow;
  return entry && entry(code);
}

}  // namespace WindowTools
