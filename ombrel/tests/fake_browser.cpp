// A stand-in web browser: writes the arguments it was started with, one a
// line in UTF-8, to the file that FAKE_BROWSER_OUT names, then ends.
#include <windows.h>
#include <shellapi.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t out[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"FAKE_BROWSER_OUT", out, MAX_PATH)) return 2;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string text;
  for (int i = 1; argv && i < count; ++i) {
    char bytes[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, bytes, sizeof bytes, nullptr, nullptr);
    text.append(bytes, n > 0 ? n - 1 : 0);
    text += '\n';
  }
  // Written aside, then renamed: the test never reads half a file.
  std::wstring temporary = std::wstring(out) + L".part";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return MoveFileExW(temporary.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
