#include "setup/kitset32/install_files.h"

#include <vector>

#include "base/win_handles.h"
#include "base/ascii_case.h"

namespace {

int64_t write_limit = -1;
int64_t written_so_far = 0;

std::string full_path(const std::string& path) {
  char buffer[MAX_PATH * 2];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  return n && n < sizeof buffer ? std::string(buffer, n) : path;
}

bool file_identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  KernelHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.get() != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file.get(), &info);
}

bool write_all(HANDLE file, const char* data, DWORD size) {
  if (write_limit >= 0 && written_so_far + size > write_limit) {
    SetLastError(ERROR_DISK_FULL);
    return false;
  }
  DWORD done = 0;
  if (!WriteFile(file, data, size, &done, nullptr) || done != size) return false;
  written_so_far += size;
  return true;
}

std::string dir_of(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "." : path.substr(0, cut);
}

// Copies the bytes and times; the caller removes `temp` on failure.
copy_result copy_into(HANDLE source, HANDLE temp, const copy_advance& advance) {
  std::vector<char> block(copy_block_size);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source, block.data(), copy_block_size, &got, nullptr)) return copy_result::failed;
    if (got == 0) break;
    if (!write_all(temp, block.data(), got)) return copy_result::failed;
    if (advance && !advance(got)) return copy_result::cancelled;
  }
  FILETIME created, accessed, written;
  if (GetFileTime(source, &created, &accessed, &written)) SetFileTime(temp, &created, &accessed, &written);
  return copy_result::copied;
}

}  // namespace

void set_copy_write_limit(int64_t bytes) { write_limit = bytes; }

bool is_directory(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool is_file(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool same_file(const std::string& a, const std::string& b) {
  if (ascii_equal_nocase(full_path(a), full_path(b))) return true;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  if (!file_identity(a, ia) || !file_identity(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

copy_result copy_file_replacing(const std::string& source, const std::string& target, const copy_advance& advance) {
  if (same_file(source, target)) return copy_result::failed;
  KernelHandle in(CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (in.get() == INVALID_HANDLE_VALUE) return copy_result::failed;
  char temp[MAX_PATH];
  if (!GetTempFileNameA(dir_of(target).c_str(), "kit", 0, temp)) return copy_result::failed;
  copy_result result;
  {
    KernelHandle out(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (out.get() == INVALID_HANDLE_VALUE) {
      DeleteFileA(temp);
      return copy_result::failed;
    }
    written_so_far = 0;
    result = copy_into(in.get(), out.get(), advance);
  }
  if (result == copy_result::copied && !MoveFileExA(temp, target.c_str(), MOVEFILE_REPLACE_EXISTING))
    result = copy_result::failed;
  if (result != copy_result::copied) DeleteFileA(temp);
  return result;
}

bool create_directories(const std::string& path, const std::function<void(const std::string&)>& created) {
  if (path.empty()) return false;
  if (is_directory(path)) return true;
  std::size_t cut = path.find_last_of("\\/");
  // A drive ("C:") or a share root ends the climb.
  if (cut != std::string::npos && cut > 0 && path[cut - 1] != ':' && path[cut - 1] != '\\') {
    if (!create_directories(path.substr(0, cut), created)) return false;
  }
  if (!CreateDirectoryA(path.c_str(), nullptr)) return is_directory(path);
  if (created) created(path);
  return true;
}
