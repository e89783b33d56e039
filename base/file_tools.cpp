#include "base/file_tools.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstring>
#include <string>

#include "base/dir_scan.h"
#include "base/drive_root.h"
#include "base/path_tools.h"
#include "base/str_tools.h"
#include "base/temp_names.h"
#include "base/win_handles.h"
#include "base/tools_settings.h"

namespace {

constexpr int kCopyBlock = 20480;
constexpr int kPrintBuffer = 2048;

char* join_or_copy(char* out, const char* directory, const char* name) {
  if (directory && *directory) return path_join_n(out, MAX_PATH, directory, name);
  return str_copy_n(out, name, MAX_PATH);
}

MoveFileSteps default_steps{MoveFileA, copy_file};
MoveFileSteps move_steps = default_steps;

bool exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

char* program_dir_path(char* out, const char* name) { return join_or_copy(out, tools_program_dir(), name); }

char* data_dir_path(char* out, const char* name) { return join_or_copy(out, tools_data_dir(), name); }

char* temp_dir_path(char* out, const char* name) {
  char directory[MAX_PATH];
  get_temp_dir(directory, sizeof directory);
  return join_or_copy(out, directory, name);
}

int get_path_type(const char* path) {
  if (!path || !*path) return 0;
  if (is_bare_drive_root(path)) return drive_root_type(path);
  DirEntry entry;
  if (dir_scan_open(path, &entry, 0, 0) != 0 && dir_scan_open(path, &entry, FILE_ATTRIBUTE_DIRECTORY, 0) != 0) return 0;
  int type = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
  dir_scan_close(&entry);
  return type;
}

char* find_file_in_paths(const char* name, char* out) {
  if (!name || !out) return nullptr;
  if (get_path_type(name)) {
    if (std::strpbrk(name, "\\/:")) return str_copy_n(out, name, MAX_PATH);
    char current[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof current, current);
    return path_join_n(out, MAX_PATH, n && n < sizeof current ? current : "", name);
  }
  char directory[MAX_PATH];
  auto try_in = [&](const char* dir) {
    if (!dir || !*dir) return false;
    path_join_n(out, MAX_PATH, dir, name);
    return get_path_type(out) != 0;
  };
  if (try_in(tools_program_dir())) return out;
  UINT n = GetWindowsDirectoryA(directory, sizeof directory);
  if (n && n < sizeof directory && try_in(directory)) return out;
  n = GetSystemDirectoryA(directory, sizeof directory);
  if (n && n < sizeof directory && try_in(directory)) return out;
  out[0] = 0;
  return nullptr;
}

int make_directories(const char* path) {
  if (!path || !*path) return 1;
  std::string p(path);
  auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  size_t start = 0;
  if (p.size() >= 2 && is_separator(p[0]) && is_separator(p[1])) {
    size_t server_end = p.find_first_of("\\/", 2);
    if (server_end == std::string::npos || server_end + 1 >= p.size()) return 0;  // no share
    size_t share_end = p.find_first_of("\\/", server_end + 1);
    if (share_end == std::string::npos || share_end + 1 >= p.size()) return 1;  // nothing after it
    start = share_end + 1;
  } else if (p.size() >= 2 && p[1] == ':') {
    start = p.size() > 2 && is_separator(p[2]) ? 3 : 2;
  } else if (is_separator(p[0])) {
    start = 1;
  }
  for (size_t i = start; i < p.size(); ++i)
    if (is_separator(p[i])) CreateDirectoryA(p.substr(0, i).c_str(), nullptr);
  if (!is_separator(p.back())) CreateDirectoryA(p.c_str(), nullptr);
  return 1;
}

int same_file(const char* a, const char* b) {
  if (!a || !b) return 0;
  auto open = [](const char* path) {
    return CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  };
  KernelHandle ha(open(a));
  if (!ha) return 0;
  KernelHandle hb(open(b));
  if (!hb) return 0;
  BY_HANDLE_FILE_INFORMATION ia, ib;
  return GetFileInformationByHandle(ha.get(), &ia) && GetFileInformationByHandle(hb.get(), &ib) &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

int copy_file(const char* destination, const char* source) {
  if (!destination || !source || same_file(destination, source)) return 0;
  int in = _open(source, _O_RDONLY | _O_BINARY);
  if (in < 0) return 0;
  int out = _open(destination, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (out < 0) {
    _close(in);
    return 0;
  }
  static thread_local char block[kCopyBlock];
  int result = 0;
  for (;;) {
    int n = _read(in, block, kCopyBlock);
    if (n < 0) break;
    if (n > 0 && _write(out, block, n) != n) break;
    if (n < kCopyBlock) {
      result = 1;
      break;
    }
  }
  _close(in);
  _close(out);
  return result;
}

int move_file(const char* source, const char* destination) {
  if (!source || !destination || exists(destination)) return -1;
  if (move_steps.rename(source, destination)) return exists(destination) ? 0 : -1;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  int result = -1;
  if (move_steps.copy(destination, source) == 1) {
    DeleteFileA(source);
    result = exists(destination) ? 0 : -1;
  } else {
    DeleteFileA(destination);  // a partial copy is no file
  }
  SetCursor(previous);
  return result;
}

void set_move_file_steps(const MoveFileSteps* steps) { move_steps = steps ? *steps : default_steps; }

long file_length(FILE* file) {
  if (!file) return 0;
  return _filelength(_fileno(file));
}

int64_t disk_free_kb(char drive) {
  char root[] = {drive, ':', '\\', 0};
  DWORD sectors_per_cluster, bytes_per_sector, free_clusters, total_clusters;
  if (!GetDiskFreeSpaceA(root, &sectors_per_cluster, &bytes_per_sector, &free_clusters, &total_clusters)) return -1;
  return static_cast<int64_t>(static_cast<uint64_t>(free_clusters) * sectors_per_cluster * bytes_per_sector / 1024);
}

int fd_printf(int fd, const char* format, ...) {
  char buffer[kPrintBuffer];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return 0;
  if (n >= kPrintBuffer) n = kPrintBuffer - 1;
  return _write(fd, buffer, n);
}
