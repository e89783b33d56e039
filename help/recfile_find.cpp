// Enumerating the committed entries of a file by type and id.
#include "help/recfile_internal.h"

struct recfile_cursor {
  recfile* file;
  uint32_t type;
  uint32_t id;
  uint32_t match;
  uint32_t next_index;
};

static bool matches(const recfile_cursor& c, const recfile_toc_entry& e) {
  bool type_ok = (c.match & RECFILE_MATCH_TYPE_MASK) ? (e.type & c.type) != 0 : e.type == c.type;
  bool id_ok = (c.match & RECFILE_MATCH_ID_MASK) ? (e.id & c.id) != 0 : e.id == c.id;
  return type_ok && id_ok && rf_entry_committed(e.flags);
}

int recfile_find_next(recfile_find* h) {
  if (!h || !h->cursor) return RECFILE_NOTHING;
  recfile_cursor& c = *h->cursor;
  uint32_t count = c.file->entry_count();
  while (c.next_index < count) {
    recfile_toc_entry e = rf_entry(c.file, c.next_index++);
    if (matches(c, e)) {
      h->type = e.type;
      h->id = e.id;
      h->length = e.length;
      return RECFILE_OK;
    }
  }
  return RECFILE_NOTHING;
}

void recfile_find_close(recfile_find* h) {
  if (!h) return;
  delete h->cursor;
  h->cursor = nullptr;
}

int recfile_find_first(recfile* f, uint32_t type, uint32_t id, recfile_find* h, uint32_t match) {
  if (!f || !h || !(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_NOTHING;
  h->cursor = nullptr;
  return rf_guarded(int(RECFILE_NOTHING), [&] {
    if (rf_load_toc(f) != RECFILE_OK) return int(RECFILE_NOTHING);
    h->cursor = new recfile_cursor{f, type, id, match, 0};
    if (recfile_find_next(h) == RECFILE_OK) return int(RECFILE_OK);
    recfile_find_close(h);
    return int(RECFILE_NOTHING);
  });
}
