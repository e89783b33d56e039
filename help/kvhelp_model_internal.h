// What the model's files share: reading records of the open help file.
#pragma once

#include <string>

#include "help/kvhelp_model.h"

// The whole record; false when it is missing or a read fails.
bool kvhelp_read_whole(recfile* file, uint32_t type, uint32_t id, std::string* out, bool* missing);
// Line readers over a record: one call per line, keeping at most `keep` characters.
template <class F>
bool kvhelp_for_each_line(recfile* file, uint32_t type, size_t keep, F&& each) {
  recfile_stream* s = recfile_open_record(file, type, 0, RECFILE_STREAM_READ_ONLY);
  if (!s) return false;
  std::string line(keep + 2, '\0');
  int n;
  while ((n = recfile_read_line(s, line.data(), uint32_t(keep + 2))) > 0) each(line.c_str());
  recfile_close_record(s);
  return n == 0;
}

bool kvhelp_load_contents(kvhelp_context* context);
void kvhelp_free_lists(kvhelp_context* context);
void kvhelp_delete_temp_files(kvhelp_context* context);
