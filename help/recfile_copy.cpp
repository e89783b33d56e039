// Copying a record to an ordinary file and an ordinary file into a record.
#include <vector>

#include "base/unique_with.h"
#include "help/recfile_internal.h"

namespace {
using open_record = unique_with<recfile_stream, recfile_close_record>;
}  // namespace

int recfile_extract(recfile* f, uint32_t type, uint32_t id, const char* target_path) {
  if (!f || !target_path) return RECFILE_ERR_NULL;
  return rf_guarded(int(RECFILE_ERR_MEMORY), [&] {
    open_record s(recfile_open_record(f, type, id, RECFILE_STREAM_READ_ONLY));
    if (!s) return int(RECFILE_ERR_OPEN);
    const rf_file_system& fs = rf_current();
    rf_file* opened = nullptr;
    if (fs.open(target_path, RF_OPEN_CREATE_TRUNCATE, &opened) != RF_OK) return int(RECFILE_ERR_OPEN);
    rf_file_ptr out(opened);
    std::vector<uint8_t> chunk(RECFILE_COPY_CHUNK);
    int rc = RECFILE_OK;
    uint64_t offset = 0;
    for (;;) {
      int n = recfile_read(s.get(), chunk.data(), RECFILE_COPY_CHUNK);
      if (n < 0 || (n > 0 && !out->write_at(offset, chunk.data(), uint32_t(n)))) rc = RECFILE_ERR_IO;
      if (n <= 0 || rc != RECFILE_OK) break;
      offset += uint32_t(n);
    }
    if (!rf_close(out)) rc = RECFILE_ERR_IO;
    s.reset();
    // A half-written copy would pass for the record: remove it.
    if (rc != RECFILE_OK) fs.remove(target_path);
    return rc;
  });
}

// The source goes into a pending version that replaces the committed one
// only once the whole copy has succeeded.
int recfile_import(recfile* f, uint32_t type, uint32_t id, const char* source_path) {
  if (!f || !source_path) return RECFILE_ERR_NULL;
  if (!(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_ERR_NOT_OPEN;
  if (f->read_only()) return RECFILE_ERR_READ_ONLY;
  return rf_guarded(int(RECFILE_ERR_MEMORY), [&] {
    if (rf_load_toc(f) != RECFILE_OK) return int(RECFILE_ERR_OPEN);
    // An open committed version could not give way to the copy: refuse before copying.
    int64_t old = rf_find_entry(f, type, id, false);
    if (old >= 0 && rf_entry_open(f, uint32_t(old))) return int(RECFILE_ERR_OPEN);
    rf_file* opened = nullptr;
    if (rf_current().open(source_path, RF_OPEN_READ_PLAIN, &opened) != RF_OK) return int(RECFILE_ERR_OPEN);
    rf_file_ptr in(opened);
    std::vector<uint8_t> chunk(RECFILE_COPY_CHUNK);  // before the stream, which nothing else would release
    recfile_stream* s = recfile_create_record(f, type, id);
    if (!s) return int(RECFILE_ERR_OPEN);
    bool ok = true;
    uint64_t offset = 0;
    for (;;) {
      uint32_t got = 0;
      if (!in->read_at(offset, chunk.data(), RECFILE_COPY_CHUNK, &got)) ok = false;
      if (!ok || got == 0) break;
      if (recfile_write(s, chunk.data(), got) != int(got)) {
        ok = false;
        break;
      }
      offset += got;
    }
    in.reset();
    if (ok) return recfile_close_record(s) == RECFILE_OK ? int(RECFILE_OK) : int(RECFILE_ERR_IO);
    rf_release_stream(s, false);
    recfile_delete_ex(f, type, id, RECFILE_STREAM_PENDING);
    return int(RECFILE_ERR_IO);
  });
}
