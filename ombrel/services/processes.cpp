#include "ombrel/services/processes.h"

#include <atomic>
#include <vector>

#include "boundary/guard.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_tools.h"

namespace Processes {
namespace {

const TProcessCalls kSystemCalls{::CreateProcessW, ::CloseHandle};
std::atomic<const TProcessCalls*> g_calls{&kSystemCalls};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data) {
  return boundary::Guard("FindProcessWindow", FALSE, [&]() -> BOOL {
    auto& wanted = *reinterpret_cast<TWindowData*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != wanted.ProcessId) return TRUE;
    if (!wanted.ClassName.empty()) {
      WindowTools::TClassNameBuffer buffer;
      int length = WindowTools::GetClassNameBuf(window, buffer);
      if (std::u16string(buffer, static_cast<size_t>(length)) != wanted.ClassName) return TRUE;
    }
    wanted.FoundWindow = window;
    return FALSE;
  });
}

// Both handles of the started process go on every path.
class TProcessHandles {
 public:
  TProcessHandles(const TProcessCalls& calls, const PROCESS_INFORMATION& info) : calls_(calls), info_(info) {}
  ~TProcessHandles() {
    DWORD error = GetLastError();  // the caller may want a failed wait's error
    if (info_.hThread) calls_.CloseHandle(info_.hThread);
    if (info_.hProcess) calls_.CloseHandle(info_.hProcess);
    SetLastError(error);
  }
  TProcessHandles(const TProcessHandles&) = delete;
  TProcessHandles& operator=(const TProcessHandles&) = delete;

 private:
  const TProcessCalls& calls_;
  PROCESS_INFORMATION info_;
};

void WaitForFirstWindow(HANDLE process, DWORD process_id) {
  DWORD started = GetTickCount();
  while (!FindProcessWindow(process_id, u"")) {
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return;  // ended without a window
    if (WaitForInputIdle(process, 100) == WAIT_FAILED) return;
    if (GetTickCount() - started >= kShowWaitLimitMs) return;
    Sleep(10);  // an idle program answers at once
  }
}

}  // namespace

void SetProcessCalls(const TProcessCalls* calls) { g_calls.store(calls ? calls : &kSystemCalls); }

HWND FindProcessWindow(DWORD process_id, const std::u16string& class_name) {
  TWindowData data;
  data.ProcessId = process_id;
  data.ClassName = class_name;
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&data));
  return data.FoundWindow;
}

DWORD ExecuteProcess(const std::u16string& command_line, const std::u16string& folder, bool show, bool wait_for_end) {
  const TProcessCalls& calls = *g_calls.load();
  // The system may write into the command line.
  std::vector<wchar_t> writable(command_line.begin(), command_line.end());
  writable.push_back(0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show ? SW_SHOWNORMAL : SW_HIDE;
  PROCESS_INFORMATION info{};
  if (!calls.CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : StrTools::W(folder), &startup, &info))
    return 0;
  TProcessHandles handles(calls, info);
  if (wait_for_end) WaitForSingleObject(info.hProcess, INFINITE);
  else if (show) WaitForFirstWindow(info.hProcess, info.dwProcessId);
  return info.dwProcessId;
}

}  // namespace Processes
