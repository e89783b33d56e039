// POSIX files for the native build: no share modes (the Win32 build enforces
// them), otherwise the same open kinds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "help/recfile_io.h"

namespace {

// Owns one descriptor. rf_close() and rf_file_closer call close() and then delete the object, so
// fd_ becomes -1 in between to keep the destructor from closing it again.
class posix_file final : public rf_file {
 public:
  explicit posix_file(int fd) : fd_(fd) {}
  ~posix_file() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool read_at(uint64_t offset, void* buffer, uint32_t n, uint32_t* got) override {
    *got = 0;
    // pread may deliver fewer bytes than asked, so the loop goes on from offset + *got. End of
    // file still returns true with a short count, which rf_read_exact() turns into a failure.
    while (*got < n) {
      ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + *got, n - *got, off_t(offset + *got));
      if (r < 0) {
        // A signal interrupted the call before it moved any data, so the same range is tried
        // again.
        if (errno == EINTR) continue;
        return false;
      }
      if (r == 0) break;
      *got += uint32_t(r);
    }
    return true;
  }
  bool write_at(uint64_t offset, const void* buffer, uint32_t n) override {
    uint32_t done = 0;
    while (done < n) {
      ssize_t r = ::pwrite(fd_, static_cast<const char*>(buffer) + done, n - done, off_t(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += uint32_t(r);
    }
    return true;
  }
  bool size(uint64_t* out) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    *out = uint64_t(st.st_size);
    return true;
  }
  bool close() override {
    int fd = fd_;
    // Given up before the call, so even a failed close is not repeated on a number the system may
    // have handed out again.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

rf_status posix_open(const char* path, rf_open_kind kind, rf_file** out) {
  *out = nullptr;
  int flags = O_RDWR;
  switch (kind) {
    case RF_OPEN_READ_SHARED:
    case RF_OPEN_READ_PLAIN: flags = O_RDONLY; break;
    case RF_OPEN_READ_WRITE: break;
    // O_EXCL makes the existence test and the creation one step, so two creators cannot both
    // succeed.
    case RF_OPEN_CREATE_NEW: flags = O_RDWR | O_CREAT | O_EXCL; break;
    case RF_OPEN_CREATE_TRUNCATE: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
  }
  int fd = ::open(path, flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return RF_NOT_FOUND;
    if (errno == EEXIST) return RF_EXISTS;
    return RF_FAILED;
  }
  struct stat st;
  // A directory can be opened for reading, so anything but a regular file is turned away here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return RF_FAILED;
  }
  *out = new posix_file(fd);
  return RF_OK;
}

bool posix_exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}
bool posix_remove(const char* path) { return ::unlink(path) == 0; }

const rf_file_system g_posix_fs = {posix_open, posix_exists, posix_remove};

}  // namespace

const rf_file_system& rf_platform_file_system() { return g_posix_fs; }

uint32_t rf_platform_tick() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, which gives the wrap: 4294967301 ms becomes 5.
  return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
