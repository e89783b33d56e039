/*
 * Keeps each file as a byte vector in one map keyed by path, and hands out rf_file objects that
 * hold the path, not the bytes. Reads, writes and size calls look the vector up again, so a test
 * that edits files() changes what an open handle sees. The fault settings and counters are globals
 * that the handles consult as they work. reset clears the map and the faults, but not the count of
 * open handles.
 */
#include "help/tests/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace memory_fs {
namespace {

std::string g_fail_path;
uint64_t g_fail_after = 0;
uint32_t g_header_writes = 0;
std::string g_throw_path;
int g_open_files = 0;

class memory_file final : public rf_file {
 public:
  memory_file(std::string path, bool writable) : path_(std::move(path)), writable_(writable) { ++g_open_files; }
  ~memory_file() override { --g_open_files; }
  bool read_at(uint64_t offset, void* buffer, uint32_t n, uint32_t* got) override {
    *got = 0;
    // operator[] creates a missing entry, so reading through a handle after remove or reset brings
    // the path back as an empty file.
    auto& bytes = files()[path_];
    if (g_fail_after && path_ == g_fail_path) {
      // Counts the bytes asked for, per handle: with a limit of 100, two reads of 60 succeed and
      // then fail, and a newly opened handle starts from zero.
      read_ += n;
      if (read_ > g_fail_after) return false;
    }
    if (offset >= bytes.size()) return true;
    *got = uint32_t(std::min<uint64_t>(n, bytes.size() - offset));
    std::memcpy(buffer, bytes.data() + offset, *got);
    return true;
  }
  bool write_at(uint64_t offset, const void* buffer, uint32_t n) override {
    if (!writable_) return false;
    if (!g_throw_path.empty() && path_ == g_throw_path) throw std::bad_alloc();
    if (offset == 100 && n == 152) ++g_header_writes;
    auto& bytes = files()[path_];
    // A gap before the offset is filled with zeros: 4 bytes at offset 10 of an empty file make it
    // 14 bytes long.
    if (bytes.size() < offset + n) bytes.resize(offset + n);
    std::memcpy(bytes.data() + offset, buffer, n);
    return true;
  }
  bool size(uint64_t* out) override {
    *out = files()[path_].size();
    return true;
  }
  bool close() override { return true; }

 private:
  std::string path_;
  bool writable_;
  uint64_t read_ = 0;
};

rf_status open(const char* path, rf_open_kind kind, rf_file** out) {
  auto& all = files();
  bool exists = all.count(path) != 0;
  switch (kind) {
    case RF_OPEN_READ_SHARED:
    case RF_OPEN_READ_PLAIN:
    case RF_OPEN_READ_WRITE:
      if (!exists) return RF_NOT_FOUND;
      break;
    case RF_OPEN_CREATE_NEW:
      if (exists) return RF_EXISTS;
      all[path];
      break;
    case RF_OPEN_CREATE_TRUNCATE: all[path].clear(); break;
  }
  bool writable = kind != RF_OPEN_READ_SHARED && kind != RF_OPEN_READ_PLAIN;
  *out = new memory_file(path, writable);
  return RF_OK;
}

bool exists(const char* path) { return files().count(path) != 0; }
bool remove(const char* path) { return files().erase(path) != 0; }

const rf_file_system g_fs = {open, exists, remove};

}  // namespace

std::map<std::string, std::vector<uint8_t>>& files() {
  static std::map<std::string, std::vector<uint8_t>> all;
  return all;
}

const rf_file_system& file_system() { return g_fs; }

void fail_reads_after(const std::string& path, uint64_t bytes) {
  g_fail_path = path;
  g_fail_after = bytes;
}

uint32_t header_writes() { return g_header_writes; }

void reset() {
  files().clear();
  g_fail_path.clear();
  g_fail_after = 0;
  g_header_writes = 0;
  g_throw_path.clear();
}

void throw_on_write(const std::string& path) { g_throw_path = path; }
int open_files() { return g_open_files; }

}  // namespace memory_fs
