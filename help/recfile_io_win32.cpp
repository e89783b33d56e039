// Win32 files: mode 1 readers share reading only, writers share nothing, so
// the system refuses a writer while a reader is open and the other way round.
#include <windows.h>

#include "help/recfile_io.h"

namespace {

// Owns one handle; INVALID_HANDLE_VALUE marks it as closed, so deleting the object after close()
// does not close the handle twice.
class win32_file final : public rf_file {
 public:
  explicit win32_file(HANDLE h) : handle_(h) {}
  ~win32_file() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool read_at(uint64_t offset, void* buffer, uint32_t n, uint32_t* got) override {
    *got = 0;
    if (!seek(offset)) return false;
    DWORD done = 0;
    // At the end of the file ReadFile succeeds with fewer bytes or none, so the count and not the
    // result tells a short read.
    if (!ReadFile(handle_, buffer, n, &done, nullptr)) return false;
    *got = done;
    return true;
  }
  bool write_at(uint64_t offset, const void* buffer, uint32_t n) override {
    // Seeking and writing are two steps on the handle's one file pointer, so calls on the same
    // object must not overlap.
    if (!seek(offset)) return false;
    DWORD done = 0;
    return WriteFile(handle_, buffer, n, &done, nullptr) && done == n;
  }
  bool size(uint64_t* out) override {
    LARGE_INTEGER s;
    if (!GetFileSizeEx(handle_, &s)) return false;
    *out = static_cast<uint64_t>(s.QuadPart);
    return true;
  }
  bool close() override {
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  // Moves to an absolute offset. A position past the end is accepted, and a write there extends
  // the file.
  bool seek(uint64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) != 0;
  }
  HANDLE handle_;
};

rf_status win32_open(const char* path, rf_open_kind kind, rf_file** out) {
  *out = nullptr;
  // These defaults are the read-write case: the file must exist, and share 0 keeps every other
  // opener out. The two create kinds change only the disposition.
  DWORD access = GENERIC_READ | GENERIC_WRITE, share = 0, disposition = OPEN_EXISTING;
  switch (kind) {
    case RF_OPEN_READ_SHARED:
      access = GENERIC_READ;
      // Admits other readers only; the open itself fails with a sharing violation while another
      // handle has write access.
      share = FILE_SHARE_READ;
      break;
    case RF_OPEN_READ_WRITE: break;
    case RF_OPEN_CREATE_NEW: disposition = CREATE_NEW; break;
    case RF_OPEN_CREATE_TRUNCATE: disposition = CREATE_ALWAYS; break;
    case RF_OPEN_READ_PLAIN:
      access = GENERIC_READ;
      share = FILE_SHARE_READ;
      break;
  }
  HANDLE h = CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The error code belongs to the thread's last call, so it is read before anything else can
    // replace it.
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND: return RF_NOT_FOUND;
      case ERROR_FILE_EXISTS:
      case ERROR_ALREADY_EXISTS: return RF_EXISTS;
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION: return RF_SHARING;
      default: return RF_FAILED;
    }
  }
  *out = new win32_file(h);
  return RF_OK;
}

bool win32_exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
bool win32_remove(const char* path) { return DeleteFileA(path) != 0; }

const rf_file_system g_win32_fs = {win32_open, win32_exists, win32_remove};

}  // namespace

const rf_file_system& rf_platform_file_system() { return g_win32_fs; }
// GetTickCount is a 32-bit millisecond count, so it wraps after about 49.7 days.
uint32_t rf_platform_tick() { return GetTickCount(); }
