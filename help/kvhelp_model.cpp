// Opening and closing help contexts; the set of live contexts; topics.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "help/kvhelp_model_internal.h"
#include "help/kvhelp_screen.h"
#include "base/str_tools.h"
#include "boundary/guard.h"

namespace {

std::set<const kvhelp_context*>& live_contexts() {
  static std::set<const kvhelp_context*> live;
  return live;
}

kvhelp_context* g_current = nullptr;

void load_index(kvhelp_context* c) {
  kvhelp_for_each_line(c->file, KVHELP_REC_INDEX, KVHELP_INDEX_LINE, [&](const char* line) {
    kvhelp_index_entry entry;
    if (kvhelp_parse_index_line(line, &entry)) list_append(&c->index, &entry);
  });
}

bool build(kvhelp_context* c, const char* path) {
  if (recfile_open(path, RECFILE_MODE_READ_ONLY, &c->file) != RECFILE_OK) return false;
  std::string header;
  bool missing;
  if (!kvhelp_read_whole(c->file, KVHELP_REC_HEADER, 0, &header, &missing)) header.clear();
  kvhelp_read_header(header, &c->header);
  int width = 0, height = 0;
  kvhelp_screen_size(&width, &height);
  const char* placement = kvhelp_choose_placement(c->header, width, height);
  if (placement[0]) str_copy_n(c->placement, placement, sizeof c->placement);
  c->path = path;
  kvhelp_load_contents(c);
  load_index(c);
  if (!kvhelp_read_whole(c->file, KVHELP_REC_TOPICS, 0, &c->topic_table, &missing) && !missing) return false;
  c->has_topic_table = !missing;
  c->has_file_table = kvhelp_read_whole(c->file, KVHELP_REC_FILES, 0, &c->file_table, &missing);
  if (!c->has_file_table) c->file_table.clear();
  c->topics = kvhelp_name_table(c->has_topic_table ? &c->topic_table : nullptr, '\t');
  c->files = kvhelp_name_table(c->has_file_table ? &c->file_table : nullptr, '*');
  return true;
}

void destroy(kvhelp_context* c) {
  if (c->file) recfile_close(c->file);
  kvhelp_delete_temp_files(c);
  kvhelp_free_lists(c);
  delete c;
}

struct destroy_context {
  void operator()(kvhelp_context* c) const { destroy(c); }
};

}  // namespace

bool kvhelp_read_whole(recfile* file, uint32_t type, uint32_t id, std::string* out, bool* missing) {
  recfile_stream* s = recfile_open_record(file, type, id, RECFILE_STREAM_READ_ONLY);
  *missing = s == nullptr;
  if (!s) return false;
  out->assign(recfile_length(s), '\0');
  int n = recfile_read(s, out->data(), uint32_t(out->size()));
  recfile_close_record(s);
  return n == int(out->size());
}

kvhelp_context* kvhelp_model_open(const char* path) {
  if (!path) return nullptr;
  return boundary::Guard("kvhelp_model_open", static_cast<kvhelp_context*>(nullptr), [&]() -> kvhelp_context* {
    std::unique_ptr<kvhelp_context, destroy_context> c(new kvhelp_context);
    list_init(&c->visible, sizeof(kvhelp_contents_entry), LIST_MODE_REFERENCE, 0);
    list_init(&c->index, sizeof(kvhelp_index_entry), LIST_MODE_COPY, 0);
    if (!build(c.get(), path)) return nullptr;
    live_contexts().insert(c.get());
    return c.release();
  });
}

int kvhelp_model_close(kvhelp_context* c) {
  if (!c || !kvhelp_context_live(c)) return 0;
  live_contexts().erase(c);
  if (g_current == c) g_current = nullptr;
  destroy(c);
  return 1;
}

bool kvhelp_context_live(const kvhelp_context* c) { return c && live_contexts().count(c) != 0; }
kvhelp_context* kvhelp_current_context() { return g_current; }
void kvhelp_set_current_context(kvhelp_context* c) { g_current = kvhelp_context_live(c) ? c : nullptr; }

kvhelp_context* kvhelp_resolve_context(kvhelp_context* c) {
  if (!c) return g_current;
  return kvhelp_context_live(c) ? c : nullptr;
}

int32_t kvhelp_topic_page(const kvhelp_context* c, const char* topic) {
  int32_t page = 0;
  if (!c || !topic || !c->topics.number_of(topic, &page)) return 0;
  return page;
}

bool kvhelp_page_topic(const kvhelp_context* c, int32_t page, std::string* topic) {
  return c && c->topics.name_of(page, topic);
}

int32_t kvhelp_start_page(const kvhelp_context* c) {
  if (!c) return 0;
  if (!c->header.start_topic[0]) return 1;
  return kvhelp_topic_page(c, c->header.start_topic);
}
