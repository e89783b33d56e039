// Starting a program and waiting for it, and finding a process's window.
#pragma once

#include <windows.h>

#include <string>

#include "ombrel/services/command_line.h"

namespace Processes {

// The state of a process-window search.
struct TWindowData {
  DWORD ProcessId = 0;
  std::u16string ClassName;  // empty for any class
  HWND FoundWindow = nullptr;
};

// How long a shown program may take to open its first top-level window.
constexpr DWORD kShowWaitLimitMs = 5000;

// Starts command_line in folder (no handle inheritance), shown normally or
// hidden. With wait_for_end it waits for the end without limit (a failed
// wait is left as the thread's last error); else, when shown, until the
// program has a top-level window, is gone, stops answering the idle wait
// or kShowWaitLimitMs have passed. The process id, 0 when it did not start.
// A command line with outside text is made with BuildCommandLine.
DWORD ExecuteProcess(const std::u16string& command_line, const std::u16string& folder, bool show, bool wait_for_end);
// The first top-level window of the process whose upper-cased class is
// class_name (any class when empty).
HWND FindProcessWindow(DWORD process_id, const std::u16string& class_name);

// Test seam: the system calls that start the process and close its
// handles (nullptr restores them).
struct TProcessCalls {
  BOOL(WINAPI* CreateProcessW)
  (const wchar_t*, wchar_t*, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL, DWORD, void*, const wchar_t*,
   STARTUPINFOW*, PROCESS_INFORMATION*);
  BOOL(WINAPI* CloseHandle)(HANDLE);
};
void SetProcessCalls(const TProcessCalls* calls);

}  // namespace Processes
