// Small helpers the record-manager tests share.
#pragma once

#include <string>
#include <vector>

#include "help/recfile.h"
#include "help/tests/test_files.h"

// The whole record as text; false when it cannot be opened or a read fails.
inline bool read_record(recfile* f, uint32_t type, uint32_t id, std::string* out) {
  recfile_stream* s = recfile_open_record(f, type, id, RECFILE_STREAM_READ_ONLY);
  if (!s) return false;
  out->clear();
  char chunk[700];
  int n;
  while ((n = recfile_read(s, chunk, sizeof chunk)) > 0) out->append(chunk, size_t(n));
  recfile_close_record(s);
  return n == 0;
}

// Writes a new committed version of (type, id).
inline bool write_record(recfile* f, uint32_t type, uint32_t id, const std::string& bytes) {
  recfile_stream* s = recfile_create_record(f, type, id);
  if (!s) return false;
  bool ok = recfile_write(s, bytes.data(), uint32_t(bytes.size())) == int(bytes.size());
  return recfile_close_record(s) == RECFILE_OK && ok;
}

// The bytes as a file in the directory, opened in the given mode; NULL on failure.
inline recfile* open_bytes(const test_dir& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                           uint32_t mode) {
  std::string path = dir.path(name);
  write_file(path, bytes);
  recfile* f = nullptr;
  return recfile_open(path.c_str(), mode, &f) == RECFILE_OK ? f : nullptr;
}

// A new file (U, B, N, X) opened for reading and writing; NULL on failure.
inline recfile* create_and_open(const std::string& path, uint32_t u, uint32_t b, uint32_t n, uint32_t x) {
  recfile* f = nullptr;
  if (recfile_create(path.c_str(), u, b, n, x, 1) != RECFILE_OK) return nullptr;
  return recfile_open(path.c_str(), 0, &f) == RECFILE_OK ? f : nullptr;
}
