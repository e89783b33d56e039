/*
 * Reads and replaces small files in directories that the host names on request. Reading tries the
 * mailbox directory and then the base directory, while writing goes to the mailbox directory
 * alone, so a file in the base directory acts as a fallback that is not modified here.
 */
#include "forms/lookup/pref_location.h"

#include "interfaces/form_api.h"

namespace {

constexpr size_t kDirectorySize = 128;
constexpr DWORD kFileMax = 1 << 20;  // far above any preference file; a larger one is not ours

std::string path_in(HWND frame, UINT request, const char* name) {
  char directory[kDirectorySize] = {};
  SendMessageA(frame, request, sizeof directory, reinterpret_cast<LPARAM>(directory));
  // Ends the string whatever the host wrote. An empty answer becomes an empty path, which reading
  // and writing both treat as failure.
  directory[sizeof directory - 1] = 0;
  if (!directory[0]) return "";
  std::string path = directory;
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + name;
}

}  // namespace

bool read_small_file(const std::string& path, std::string& text) {
  if (path.empty()) return false;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD size = GetFileSize(file, nullptr);
  bool ok = size != INVALID_FILE_SIZE && size <= kFileMax;
  if (ok) {
    text.assign(size, '\0');
    DWORD got = 0;
    // An empty file succeeds without a read, and a short read is a failure; text has been
    // overwritten by then.
    ok = size == 0 || (ReadFile(file, text.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return ok;
}

bool read_pref_file(HWND frame, const char* name, std::string& text) {
  return read_small_file(path_in(frame, WM_F_GETMAILBOXDIR, name), text) ||
         read_small_file(path_in(frame, WM_F_GETBASEDIR, name), text);
}

bool write_pref_file(HWND frame, const char* name, const std::string& text) {
  const std::string path = path_in(frame, WM_F_GETMAILBOXDIR, name);
  if (path.empty()) return false;
  // Written beside the target and moved over it at the end, so a failed write leaves the old file
  // as it was.
  const std::string temporary = path + ".new";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok =
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
  // Has to come before the move, since the file was opened without sharing and an open handle
  // would block the rename.
  CloseHandle(file);
  if (!ok || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary.c_str());
    return false;
  }
  return true;
}
