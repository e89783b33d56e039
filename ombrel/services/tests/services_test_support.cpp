/*
 * Gives the Windows tests temporary registry keys, scratch folders and hidden windows, plus small
 * helpers for text and file bytes. Keys and folders are tied to object lifetime: the constructor
 * creates, the destructor removes, so a test keeps the object alive while it or a child process
 * uses the path. All registry writes go through SetRaw, which creates the subkey it needs. Windows
 * come from MakeWindow, and the shared host is one of them, kept for later calls.
 */
#include "ombrel/services/tests/services_test_support.h"

#include <set>

#include "host/testing/test_process.h"

namespace services_test {

std::string Narrow(const std::u16string& s) {
  // The first conversion only measures and the second one fills the string. The explicit length
  // keeps a terminator out of the result, and an empty text measures 0 and skips the second call.
  std::wstring w = Wide(s);
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

namespace {

bool KeyExists(HKEY root, const std::wstring& path) {
  HKEY key;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

// Walks the path from its first part outwards in, before anything is created. For
// Software\Wine\AppDefaults with Wine missing, it tries "Software", then "Software\Wine", and
// remembers the latter as the branch to delete.
TScratchKey::TScratchKey(HKEY root, const std::wstring& path) : root_(root), path_(path) {
  // The outermost key of the path that is missing goes again at the end.
  for (size_t end = 0; end != std::wstring::npos;) {
    // On the last part find returns npos, so substr yields the whole path and the loop ends after
    // that check.
    end = path.find(L'\\', end + 1);
    std::wstring prefix = path.substr(0, end);
    if (!KeyExists(root, prefix)) {
      created_ = prefix;
      break;
    }
  }
  // Must come after the search: once the key exists, the missing part of the path could no longer
  // be told apart.
  Create(L"");
}

TScratchKey::~TScratchKey() {
  // An empty created_ means the whole path was there beforehand, and then nothing is deleted.
  // Otherwise the contents go first and then the key, since RegDeleteKeyW refuses a key that still
  // has subkeys.
  if (!created_.empty()) RegDeleteTreeW(root_, created_.c_str()), RegDeleteKeyW(root_, created_.c_str());
}

void TScratchKey::Create(const std::wstring& sub) const {
  HKEY key;
  if (RegCreateKeyExW(root_, Path(sub).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS)
    RegCloseKey(key);
}

// The size is in bytes, and the data is stored as given, so a test can also write values whose
// type and contents do not match.
void TScratchKey::SetRaw(const std::wstring& sub, const wchar_t* name, DWORD type, const void* data, DWORD size) const {
  HKEY key;
  if (RegCreateKeyExW(root_, Path(sub).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

void TScratchKey::SetString(const std::wstring& sub, const wchar_t* name, const std::wstring& value) const {
  // The stored size includes the terminator, as REG_SZ expects: "win7" takes (4 + 1) * 2 = 10
  // bytes.
  SetRaw(sub, name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void TScratchKey::SetDword(const std::wstring& sub, const wchar_t* name, DWORD value) const {
  SetRaw(sub, name, REG_DWORD, &value, sizeof value);
}

std::u16string BinFile(const char* name) { return U16(widen_ansi(bin_path(name))); }
std::u16string ProbeProgram() { return BinFile("services_probe.exe"); }

TScratchFolder::TScratchFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // Counts up from the tick count until a folder can be created. CreateDirectoryW fails for a name
  // that exists, so a folder left by another run is not taken over.
  for (unsigned n = GetTickCount();; ++n) {
    std::wstring path = std::wstring(temp) + L"ombrel_services_" + std::to_wstring(n);
    if (CreateDirectoryW(path.c_str(), nullptr)) {
      path_ = U16(path + L"\\");
      break;
    }
  }
}

TScratchFolder::~TScratchFolder() {
  std::wstring folder = Wide(path_);
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring file = folder + found.cFileName;
      // Skipping directories also skips the "." and ".." entries. Subfolders are left alone, and
      // RemoveDirectoryW below removes the folder only if it is empty.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // DeleteFileW refuses read-only files, so the attributes are reset first.
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file.c_str());
      }
    } while (FindNextFileW(find, &found));
    // The search handle has to be closed before the folder is removed, because an open one keeps
    // it in use.
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

std::string ReadBytes(const std::u16string& file) {
  // Sharing for writing lets it read a file that another handle still has open for writing. A file
  // that cannot be opened gives the same empty result as an empty one.
  HANDLE h = CreateFileW(Wide(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD got;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
  CloseHandle(h);
  return bytes;
}

HWND MakeWindow(const wchar_t* class_name, HWND parent, DWORD style, int x, int y, int width, int height) {
  static std::set<std::wstring> registered;
  // A class name can be registered only once per module, so the set lets the first call for a name
  // register it and later calls go straight to creation.
  if (registered.insert(class_name).second) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = class_name;
    RegisterClassW(&wc);
  }
  return CreateWindowExW(0, class_name, L"", style, x, y, width, height, parent, nullptr, GetModuleHandleW(nullptr),
                         nullptr);
}

HWND HostWindow() {
  // Created on the first call and reused. The window belongs to the thread that made that call and
  // goes when that thread ends.
  static HWND host = MakeWindow(L"OmbrelTestHost", nullptr, WS_POPUP, 0, 0, 800, 600);
  return host;
}

}  // namespace services_test
