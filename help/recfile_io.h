// The record manager's file layer: the few file operations it needs, behind
// a replaceable file system so that tests can count writes or make a read
// fail, and the fuzzer can run on bytes in memory. Each build brings its
// default: Win32 handles with share modes, or POSIX descriptors.
#pragma once

#include <cstdint>
#include <memory>

enum rf_open_kind {
  RF_OPEN_READ_SHARED,      // read; others may read, not write
  RF_OPEN_READ_WRITE,       // read and write; no other opener
  RF_OPEN_CREATE_NEW,       // read and write; fails when the path exists
  RF_OPEN_CREATE_TRUNCATE,  // write; a new or emptied file
  RF_OPEN_READ_PLAIN,       // read an ordinary file (import source)
};

enum rf_status {
  RF_OK = 0,
  RF_NOT_FOUND = 1,
  RF_EXISTS = 2,
  RF_SHARING = 3,  // refused by another opener's share mode
  RF_FAILED = 4,
};

class rf_file {
 public:
  virtual ~rf_file() = default;
  // Reads up to n bytes at offset; *got is the count (short at the end).
  virtual bool read_at(uint64_t offset, void* buffer, uint32_t n, uint32_t* got) = 0;
  // Writes all n bytes at offset, extending the file when needed.
  virtual bool write_at(uint64_t offset, const void* buffer, uint32_t n) = 0;
  virtual bool size(uint64_t* out) = 0;
  // Closes the file; false when the system reports a failure.
  virtual bool close() = 0;
};

// Owns an open file: it is closed and freed however the owner's scope ends.
struct rf_file_closer {
  void operator()(rf_file* f) const {
    f->close();
    delete f;
  }
};
using rf_file_ptr = std::unique_ptr<rf_file, rf_file_closer>;
// Closes and frees the file now; false when the system reports a failure.
inline bool rf_close(rf_file_ptr& f) { return std::unique_ptr<rf_file>(f.release())->close(); }

struct rf_file_system {
  rf_status (*open)(const char* path, rf_open_kind kind, rf_file** out);
  bool (*exists)(const char* path);
  bool (*remove)(const char* path);
};

// The file system in use and the build's own one.
const rf_file_system& rf_current();
const rf_file_system& rf_platform_file_system();
// Replaces the file system (NULL restores the platform's); returns the old one.
const rf_file_system* rf_set_file_system(const rf_file_system* fs);

inline bool rf_read_exact(rf_file* f, uint64_t offset, void* buffer, uint32_t n) {
  uint32_t got = 0;
  return f->read_at(offset, buffer, n, &got) && got == n;
}

// Milliseconds since an arbitrary start, wrapping at 2^32; replaceable for tests.
using rf_tick_source = uint32_t (*)();
uint32_t rf_tick();
uint32_t rf_platform_tick();
rf_tick_source rf_set_tick_source(rf_tick_source source);
