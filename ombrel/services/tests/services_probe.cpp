// The program the process tests start:
//   exit MS             ends after MS milliseconds
//   window MS           opens a (hidden) top-level window after MS ms, then idles
//   idle MS             idles MS ms without any window
//   args FILE ...       writes its folder and arguments to FILE (UTF-8 lines)
//   osversion FILE      writes what GetOsVersionText says
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "ombrel/services/os_version.h"

namespace {

std::string Utf8(const std::wstring& s) {
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

void Idle(DWORD ms) {
  SetTimer(nullptr, 0, ms, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER) return;
    DispatchMessageW(&msg);
  }
}

bool WriteLines(const wchar_t* file, const std::wstring& text) {
  FILE* f = _wfopen(file, L"wb");
  if (!f) return false;
  std::string bytes = Utf8(text);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3) return 2;
  std::wstring mode = argv[1];
  DWORD ms = wcstoul(argv[2], nullptr, 10);
  if (mode == L"exit") {
    Sleep(ms);
    return 3;
  }
  if (mode == L"idle") {
    Idle(ms);
    return 0;
  }
  if (mode == L"window") {
    Sleep(ms);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"OmbrelProbeWindow";
    RegisterClassW(&wc);
    CreateWindowExW(0, L"OmbrelProbeWindow", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    Idle(60000);
    return 0;
  }
  if (mode == L"args") {
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::wstring text = std::wstring(folder) + L"\n";
    for (int i = 3; i < argc; ++i) text += std::wstring(argv[i]) + L"\n";
    return WriteLines(argv[2], text) ? 0 : 1;
  }
  if (mode == L"osversion") {
    std::wstring text = Wide(StrTools::GetOsVersionText(false, true, false, false)) + L"\n" +
                        Wide(StrTools::GetOsVersionText(true, false, false, false)) + L"\n";
    return WriteLines(argv[2], text) ? 0 : 1;
  }
  return 2;
}
