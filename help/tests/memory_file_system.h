// Files in memory behind the record manager's file layer, for the fuzzer
// and for tests that look at a file's bytes while it is still open.
// Optional faults: fail reads of one path after a given number of bytes,
// throw from writes to one path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "help/recfile_io.h"

namespace memory_fs {

std::map<std::string, std::vector<uint8_t>>& files();
const rf_file_system& file_system();

// Reads of `path` fail once this many bytes have been read from it (0: never).
void fail_reads_after(const std::string& path, uint64_t bytes);
// Writes to `path` throw std::bad_alloc ("": never), as a failed allocation would.
void throw_on_write(const std::string& path);
// Files opened and not yet freed.
int open_files();
// Counts writes of exactly the 152-byte header at offset 100.
uint32_t header_writes();
void reset();

// Installs the memory file system for a scope.
class scope {
 public:
  scope() : old_(rf_set_file_system(&file_system())) { reset(); }
  ~scope() {
    rf_set_file_system(old_);
    reset();
  }

 private:
  const rf_file_system* old_;
};

}  // namespace memory_fs
