// Arbitrary bytes as a record file: open, TOC load, find, read every record
// whole and by lines, seek, statistics, then append, replace, rename and
// delete. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "help/tests/memory_file_system.h"
#include "help/recfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  memory_fs::scope fs;
  memory_fs::files()["FUZZ.KHC"].assign(data, data + size);
  recfile* f = nullptr;
  if (recfile_open("FUZZ.KHC", RECFILE_MODE_READ_ONLY, &f) != RECFILE_OK) return 0;
  std::vector<std::pair<uint32_t, uint32_t>> names;
  // Every committed entry: ids 0 and the rest, types 0 and the rest.
  recfile_find h;
  const uint32_t searches[][3] = {{0xFFFFFFFF, 0, RECFILE_MATCH_TYPE_MASK},
                                  {0xFFFFFFFF, 0xFFFFFFFF, RECFILE_MATCH_TYPE_MASK | RECFILE_MATCH_ID_MASK},
                                  {0, 0xFFFFFFFF, RECFILE_MATCH_ID_MASK},
                                  {0, 0, 0}};
  for (const auto& q : searches) {
    for (int r = recfile_find_first(f, q[0], q[1], &h, q[2]); r == RECFILE_OK && names.size() < 64;
         r = recfile_find_next(&h))
      names.push_back({h.type, h.id});
    recfile_find_close(&h);
  }
  for (auto [type, id] : names) {
    recfile_stream* s = recfile_open_record(f, type, id, RECFILE_STREAM_READ_ONLY);
    if (!s) continue;
    char buffer[1000];
    while (recfile_read(s, buffer, sizeof buffer) > 0) {
    }
    recfile_seek(s, 0);
    while (recfile_read_line(s, buffer, 100) > 0) {
    }
    recfile_seek(s, recfile_length(s) / 2);
    recfile_read(s, buffer, sizeof buffer);
    recfile_close_record(s);
  }
  recfile_stats st = {};
  st.record_size = sizeof st;
  recfile_statistics(f, &st);
  char area[64];
  recfile_read_user_area(f, area, sizeof area);
  recfile_close(f);

  // The write side on the same bytes: append, replace, rename, delete, grow.
  if (recfile_open("FUZZ.KHC", 0, &f) != RECFILE_OK) return 0;
  recfile_set_flush_mode(f, 0);
  const char more[700] = "appended";
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    auto [type, id] = names[i];
    if (type == 0 && id == 0) continue;
    switch (i % 4) {
      case 0:
        if (recfile_stream* s = recfile_open_record(f, type, id, 0)) {
          recfile_seek(s, 0xFFFFFFFF);
          recfile_write(s, more, sizeof more);
          recfile_close_record(s);
        }
        break;
      case 1:
        if (recfile_stream* s = recfile_create_record(f, type, id)) {
          recfile_write(s, more, 100);
          recfile_close_record(s);
        }
        break;
      case 2: recfile_rename(f, type, id, type + 1, id); break;
      case 3: recfile_delete(f, type, id); break;
    }
  }
  for (uint32_t id = 1; id <= 3; ++id) recfile_add_entry(f, 99, id, 0);
  recfile_flush(f);
  recfile_close(f);
  return 0;
}
