// What the model's files share: the context's fields and reading records
// of the open help file.
#pragma once

#include <string>

#include "help/kvhelp_model.h"

struct kvhelp_context {
  kvhelp_header header = {};
  void* dialog = nullptr;  // the help dialog's window while it is open
  std::string path;
  recfile* file = nullptr;
  bool has_topic_table = false, has_file_table = false;
  std::string topic_table, file_table;
  kvhelp_name_table topics, files;
  std::vector<kvhelp_contents_entry> contents;
  LinkedList visible = {};  // mode 0: rows refer to entries of `contents`
  LinkedList index = {};    // mode 1: kvhelp_index_entry copies
  void* popup = nullptr;    // the popup dialog while it runs
  std::vector<kvhelp_cache_item> cache;
  int32_t history[104] = {};
  char placement[32] = {};
  int32_t suppress_start_page = 0;
};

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
