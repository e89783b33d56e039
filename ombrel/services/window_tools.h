// Message pumping, centring, class-name tests and child-window searches.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace WindowTools {

// The state of a child-window search.
struct TSearchParams {
  std::u16string ClassName;  // upper-cased
  int32_t NameLength = 0;
  BOOL CheckRegEx = FALSE;  // '?' wildcards allowed
  uint32_t Instance = 0;    // the match wanted, from 1
  HWND ChildHandle = nullptr;
};

using TClassNameBuffer = char16_t[261];

// Dispatches what waits in the thread's queue. A quit message ends it and
// is posted again for the caller's loop.
void ProcessMessages();
// The face "MS Shell Dlg 2" stands for; "MS Shell Dlg" when not set.
std::u16string GetShellDlgFont();
inline void SplitLong(uint32_t value, uint16_t& low, uint16_t& high) {
  low = static_cast<uint16_t>(value);
  high = static_cast<uint16_t>(value >> 16);
}
// Moves window (not sized or activated) to the middle of over, or of the
// desktop without one, sizes counted right - left + 1. When over is
// disabled and the focus is outside window, window gets it. False for a
// missing window or an empty over.
bool CenterWindow(HWND window, HWND over);
// The class name upper-cased; its length (0 when there is none).
int GetClassNameBuf(HWND window, TClassNameBuffer& buffer);
// The instance-th descendant of parent (enumeration order, from 1) whose
// class is name ignoring case or, with wildcards, matches name by
// SameWildLength against the upper-cased class (so name is upper case).
HWND FindChildByClass(HWND parent, const std::u16string& name, bool wildcards, uint32_t instance);
bool IsWindowClass(HWND window, const std::u16string& name, bool wildcards);
// A dialog box: class "#32770" without the child style.
bool IsDialogWindow(HWND window);
// LockSetForegroundWindow (LSFW_LOCK 1, LSFW_UNLOCK 2); false without it.
bool LockForeground(UINT code);

}  // namespace WindowTools
