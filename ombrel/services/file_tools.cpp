#include "ombrel/services/file_tools.h"

#include <shlobj.h>

#include <climits>
#include <vector>

#include "base/win_handles.h"
#include "ombrel/services/win_text.h"

namespace FileTools {

using StrTools::U;
using StrTools::W;

std::u16string GetShortPath(const std::u16string& path) {
  DWORD room = GetShortPathNameW(W(path), nullptr, 0);
  if (room == 0) return path;
  std::vector<wchar_t> buffer(room);
  DWORD n = GetShortPathNameW(W(path), buffer.data(), room);
  return n == 0 || n >= room ? path : U(buffer.data(), n);
}

std::u16string GetTempDir() {
  wchar_t buffer[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  return n == 0 || n > MAX_PATH ? std::u16string() : IncludeBackslash(U(buffer, n));
}

std::u16string GetTempFileNameIn(const std::u16string& folder, const std::u16string& prefix) {
  if (folder.empty() || prefix.empty()) return {};
  wchar_t buffer[MAX_PATH];
  return GetTempFileNameW(W(folder), W(prefix), 0, buffer) ? U(buffer) : std::u16string();
}

std::u16string GetSpecialFolder(int csidl) {
  wchar_t buffer[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return {};
  return IncludeBackslash(U(buffer));
}

bool IsFileWritable(const std::u16string& path) {
  KernelHandle file(CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.valid();
}

bool CopyFileTo(const std::u16string& source, const std::u16string& target, bool fail_if_exists) {
  return CopyFileW(W(source), W(target), fail_if_exists) != FALSE;
}

bool MoveFileTo(const std::u16string& source, const std::u16string& target, bool replace) {
  DWORD flags = MOVEFILE_WRITE_THROUGH | MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return MoveFileExW(W(source), W(target), flags) != FALSE;
}

bool WriteFileStr(const std::u16string& file, const std::string& bytes) {
  KernelHandle out(CreateFileW(W(file), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  if (!out.valid()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD chunk = bytes.size() - done > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size() - done);
    DWORD written = 0;
    if (!WriteFile(out.get(), bytes.data() + done, chunk, &written, nullptr) || written != chunk) return false;
    done += written;
  }
  return true;
}

std::string ReadFileStr(const std::u16string& file) {
  KernelHandle in(CreateFileW(W(file), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size;
  if (!in.valid() || !GetFileSizeEx(in.get(), &size) || size.QuadPart < 0 ||
      static_cast<uint64_t>(size.QuadPart) > INT_MAX)
    return {};
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(in.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) || got == 0)
      return {};
    done += got;
  }
  return bytes;
}

bool DeleteFileName(const std::u16string& file) { return DeleteFileW(W(file)) != FALSE; }

bool FileExistsEx(const std::u16string& file) {
  DWORD a = GetFileAttributesW(W(file));
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::u16string& folder) {
  DWORD a = GetFileAttributesW(W(folder));
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace FileTools
