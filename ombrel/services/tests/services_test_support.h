// What the Windows tests of the service units share: wide and UTF-16
// strings, registry keys that go again, the probe program and module,
// files in a scratch folder, and a hidden top-level window for children.
#pragma once

#include <windows.h>

#include <string>

namespace services_test {

inline std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }
inline std::u16string U16(const std::wstring& s) { return std::u16string(s.begin(), s.end()); }
std::string Narrow(const std::u16string& s);  // UTF-8, for messages

// A key made for a test: what it had to create along its path is deleted
// with everything below it at the end.
class TScratchKey {
 public:
  TScratchKey(HKEY root, const std::wstring& path);
  ~TScratchKey();
  TScratchKey(const TScratchKey&) = delete;
  TScratchKey& operator=(const TScratchKey&) = delete;
  // Creates sub (and what lies between) below the key.
  void Create(const std::wstring& sub) const;
  void SetString(const std::wstring& sub, const wchar_t* name, const std::wstring& value) const;
  void SetDword(const std::wstring& sub, const wchar_t* name, DWORD value) const;
  void SetRaw(const std::wstring& sub, const wchar_t* name, DWORD type, const void* data, DWORD size) const;
  std::wstring Path(const std::wstring& sub = L"") const { return sub.empty() ? path_ : path_ + L"\\" + sub; }

 private:
  HKEY root_;
  std::wstring path_;
  std::wstring created_;
};

std::u16string BinFile(const char* name);  // beside the test program
std::u16string ProbeProgram();
// A fresh folder below the temporary folder; removed with its files.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  std::u16string Path() const { return path_; }  // with a trailing backslash
  std::u16string File(const char16_t* name) const { return path_ + name; }

 private:
  std::u16string path_;
};
std::string ReadBytes(const std::u16string& file);

// A never-shown top-level window: children of it cost nothing to destroy.
HWND HostWindow();
// A window of a class registered on first use (DefWindowProc), hidden.
HWND MakeWindow(const wchar_t* class_name, HWND parent, DWORD style, int x, int y, int width, int height);

}  // namespace services_test
