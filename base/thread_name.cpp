#include "base/thread_name.h"

namespace {

constexpr DWORD kThreadNameException = 0x406D1388;

struct ThreadNameInfo {
  DWORD type;  // 0x1000
  LPCSTR name;
  DWORD thread_id;
  DWORD flags;
};

// Runs after a debugger had its chance: the exception ends here instead
// of ending the process. (mingw has no __try.)
LONG CALLBACK swallow_thread_name(EXCEPTION_POINTERS* info) {
  return info->ExceptionRecord->ExceptionCode == kThreadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                      : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void set_debugger_thread_name(const char* name, DWORD thread_id) {
  ThreadNameInfo info{0x1000, name, thread_id, 0};
  PVOID handler = AddVectoredExceptionHandler(1, swallow_thread_name);
  if (!handler) return;
  RaiseException(kThreadNameException, 0, sizeof info / sizeof(ULONG_PTR), reinterpret_cast<const ULONG_PTR*>(&info));
  RemoveVectoredExceptionHandler(handler);
}
