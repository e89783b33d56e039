// Small helpers the record-manager tests share.
#pragma once

#include <string>

#include "recfile.h"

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
