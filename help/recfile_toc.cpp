// The table of contents: loading it, reading and updating entries, finding
// and adding them, and deleting the record an entry names.
#include <cstring>

#include "help/recfile_internal.h"

namespace {
recfile_diagnostic_hook g_hook = nullptr;
constexpr uint32_t TOC_GROWTH = 256;
constexpr uint32_t TOC_PROVISIONAL_ENTRIES = 16;
}  // namespace

void rf_diagnostic(const char* text) {
  if (g_hook) g_hook(text);
}

recfile_diagnostic_hook recfile_set_diagnostic_hook(recfile_diagnostic_hook hook) {
  recfile_diagnostic_hook old = g_hook;
  g_hook = hook;
  return old;
}

bool rf_entry_committed(uint32_t flags) {
  return (flags & RECFILE_ENTRY_IN_USE) && !(flags & (RECFILE_ENTRY_DELETED | RECFILE_ENTRY_PENDING));
}

bool rf_entry_free(uint32_t flags) { return (flags & RECFILE_ENTRY_DELETED) || !(flags & RECFILE_ENTRY_IN_USE); }

recfile_toc_entry rf_entry(const recfile* f, uint32_t index) {
  recfile_toc_entry e;
  std::memcpy(&e, f->toc.data() + uint64_t(index) * f->entry_size(), sizeof e);
  return e;
}

int rf_load_toc(recfile* f) {
  if (f->toc_loaded) return RECFILE_OK;
  uint32_t e = f->entry_size();
  recfile_toc_entry toc_entry = {RECFILE_ENTRY_IN_USE, 0, TOC_PROVISIONAL_ENTRIES * e, 0, 0};
  uint32_t flags = RECFILE_STREAM_TOC | (f->read_only() ? RECFILE_STREAM_READ_ONLY : 0);
  recfile_stream* s = rf_make_stream(f, 0, toc_entry, flags);
  std::vector<uint8_t> first(e);
  if (recfile_read(s, first.data(), e) != int(e)) {
    delete s;
    return RECFILE_ERR_OPEN;
  }
  uint32_t length = get_u32le(first.data() + 8);
  if (length % e != 0 || length < e || length > f->file_size) {
    delete s;
    return RECFILE_ERR_OPEN;
  }
  s->length = length;
  f->toc.resize(length);
  if (recfile_seek(s, 0) != RECFILE_OK || recfile_read(s, f->toc.data(), length) != int(length)) {
    f->toc.clear();
    delete s;
    return RECFILE_ERR_OPEN;
  }
  f->slots[0] = s;
  f->toc_loaded = true;
  return RECFILE_OK;
}

static bool write_toc_bytes(recfile* f, uint32_t offset, uint32_t n) {
  recfile_stream* s = f->slots[0];
  return recfile_seek(s, offset) == RECFILE_OK && recfile_write(s, f->toc.data() + offset, n) == int(n) &&
         recfile_flush_record(s) >= 0;
}

bool rf_put_entry(recfile* f, uint32_t index, const recfile_toc_entry& e) {
  uint64_t offset = uint64_t(index) * f->entry_size();
  if (offset % f->entry_size() != 0) {
    rf_diagnostic(RECFILE_TOC_OFFSET_MESSAGE);
    return false;
  }
  if (f->read_only() || offset + f->entry_size() > f->toc.size()) return false;
  std::memcpy(f->toc.data() + offset, &e, sizeof e);
  return write_toc_bytes(f, uint32_t(offset), f->entry_size());
}

int64_t rf_find_entry(const recfile* f, uint32_t type, uint32_t id, bool pending) {
  uint32_t count = f->entry_count();
  for (uint32_t i = 1; i < count; ++i) {
    recfile_toc_entry e = rf_entry(f, i);
    if (e.type != type || e.id != id) continue;
    bool match = pending ? (e.flags & RECFILE_ENTRY_IN_USE) && (e.flags & RECFILE_ENTRY_PENDING) &&
                               !(e.flags & RECFILE_ENTRY_DELETED)
                         : rf_entry_committed(e.flags);
    if (match) return i;
  }
  return -1;
}

// Appends free entries through the TOC's own stream and records the new
// length in entry 0 at once, so that a flush leaves a TOC that says its size.
static bool grow_toc(recfile* f) {
  uint32_t e = f->entry_size();
  uint64_t old_length = f->toc.size();
  uint64_t new_length = old_length + uint64_t(TOC_GROWTH) * e;
  if (new_length > 0xFFFFFFFFull) return false;
  f->toc.resize(new_length);
  for (uint32_t i = 0; i < TOC_GROWTH; ++i) {
    recfile_toc_entry free_entry = {0, 0, 0, RECFILE_NO_BLOCK, 0};
    std::memcpy(f->toc.data() + old_length + uint64_t(i) * e, &free_entry, sizeof free_entry);
  }
  if (!write_toc_bytes(f, uint32_t(old_length), uint32_t(new_length - old_length))) {
    f->toc.resize(old_length);
    return false;
  }
  recfile_toc_entry zero = rf_entry(f, 0);
  zero.length = uint32_t(new_length);
  f->slots[0]->length = uint32_t(new_length);
  return rf_put_entry(f, 0, zero);
}

int64_t rf_new_entry(recfile* f, uint32_t type, uint32_t id, uint32_t flags) {
  if (f->read_only()) return -1;
  uint32_t count = f->entry_count();
  uint32_t index = 1;
  while (index < count && !rf_entry_free(rf_entry(f, index).flags)) ++index;
  if (index == count && !grow_toc(f)) return -1;
  // New entries start with zero extra bytes.
  std::memset(f->toc.data() + uint64_t(index) * f->entry_size(), 0, f->entry_size());
  recfile_toc_entry e = {flags, type, 0, RECFILE_NO_BLOCK, id};
  if (!rf_put_entry(f, index, e)) return -1;
  return index;
}

bool rf_entry_open(const recfile* f, uint32_t index) {
  for (int i = 1; i < f->slot_count; ++i)
    if (f->slots[i] && f->slots[i]->index == index) return true;
  return false;
}

bool rf_mark_deleted(recfile* f, uint32_t index) {
  recfile_toc_entry e = rf_entry(f, index);
  e.flags = (e.flags | RECFILE_ENTRY_DELETED) & ~uint32_t(RECFILE_ENTRY_IN_USE);
  e.first_block = RECFILE_NO_BLOCK;
  return rf_put_entry(f, index, e);
}

int rf_delete_entry(recfile* f, uint32_t index) {
  std::vector<uint32_t> chain;
  if (!rf_chain(f, rf_entry(f, index).first_block, &chain)) return RECFILE_ERR_IO;
  for (uint32_t block : chain)
    if (!rf_set_link(f, block, RECFILE_LINK_FREE)) return RECFILE_ERR_IO;
  return rf_mark_deleted(f, index) ? RECFILE_OK : RECFILE_ERR_WRITE;
}
