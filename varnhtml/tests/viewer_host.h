// What the viewer tests share: the exports as the module has them, one
// top-level window for the whole run (hiding or destroying a shown
// top-level window costs Wine seconds without a window manager) with a
// child parent per test, and pointers as the 32-bit command parameters.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "interfaces/renderer_api.h"

extern "C" uint32_t WINAPI CreateViewer(const RECT*, HWND, uint32_t, uint32_t, TMsgFunc, uint32_t, void*);
extern "C" int32_t WINAPI ViewerCommand(uint32_t, uint32_t, uint32_t, uint32_t);

namespace viewer_tests {

inline uint32_t P(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The directory a plain host names for both home and base.
inline std::string home_dir;

// A plain host: its directory for both, every picture refused.
inline int32_t WINAPI PlainHost(void*, uint32_t code, uint32_t, uint32_t lParam) {
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, home_dir.c_str());
  return code == CB_REQUEST_URL ? 4 : 0;
}

// A shown child window of the run's one top-level window.
inline HWND NewParent() {
  static HWND frame =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame, nullptr, nullptr, nullptr);
}

// The suite's iconv.dll in a folder that a test host names as its base
// directory, where VarnHtml binds it; let go at the end so that the folder
// can go.
class BaseIconv {
 public:
  explicit BaseIconv(const std::string& folder) : path_(folder + "\\iconv.dll") {
    char exe[MAX_PATH];
    const std::string own(exe, GetModuleFileNameA(nullptr, exe, MAX_PATH));
    CopyFileA((own.substr(0, own.find_last_of('\\') + 1) + "iconv.dll").c_str(), path_.c_str(), FALSE);
  }
  ~BaseIconv() {
    if (HMODULE loaded = GetModuleHandleA(path_.c_str())) FreeLibrary(loaded);
  }
  BaseIconv(const BaseIconv&) = delete;
  BaseIconv& operator=(const BaseIconv&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A viewer of that size at the parent's origin.
inline uint32_t NewViewer(HWND parent, TMsgFunc callback, int32_t width = 300, int32_t height = 200) {
  RECT bounds{0, 0, width - 1, height - 1};
  return CreateViewer(&bounds, parent, 0, 0, callback, 0, nullptr);
}

}  // namespace viewer_tests
