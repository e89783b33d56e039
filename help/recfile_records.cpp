// Record-level operations: opening and closing record streams, new and
// pending versions, delete and rename.
#include "help/recfile_internal.h"

static bool file_usable(const recfile* f) { return f && (f->flags & RECFILE_OBJECT_OPEN); }

// Two streams on one entry are allowed only when both only read.
static bool sharing_allows(const recfile* f, uint32_t index, bool read_only) {
  // Slot 0 belongs to the TOC stream, so record streams are searched for from slot 1.
  for (int i = 1; i < f->slot_count; ++i) {
    const recfile_stream* s = f->slots[i];
    if (s && s->index == index && !(read_only && (s->flags & RECFILE_STREAM_READ_ONLY))) return false;
  }
  return true;
}

// Returns -1 when every record slot is taken.
static int free_slot(const recfile* f) {
  for (int i = 1; i < f->slot_count; ++i)
    if (!f->slots[i]) return i;
  return -1;
}

static recfile_stream* open_entry(recfile* f, uint32_t index, uint32_t flags) {
  // In a read-only file every stream is forced to read only, which also lets several of them share
  // one entry.
  if (f->read_only()) flags |= RECFILE_STREAM_READ_ONLY;
  int slot = free_slot(f);
  if (slot < 0 || !sharing_allows(f, index, flags & RECFILE_STREAM_READ_ONLY)) return nullptr;
  recfile_toc_entry e = rf_entry(f, index);
  // No record holds more bytes than the file: a larger length is damage,
  // and reading it through a cyclic chain would take ages.
  if (e.length > f->file_size) return nullptr;
  recfile_stream* s = rf_make_stream(f, index, e, flags);
  // The slot is what sharing_allows() looks at, and it stays taken until rf_release_stream()
  // clears it and deletes the stream.
  f->slots[slot] = s;
  return s;
}

recfile_stream* recfile_open_record(recfile* f, uint32_t type, uint32_t id, uint32_t flags) {
  if (!file_usable(f)) return nullptr;
  return rf_guarded<recfile_stream*>(nullptr, [&]() -> recfile_stream* {
    if (rf_load_toc(f) != RECFILE_OK) return nullptr;
    // The TOC stream is shared: type and id are ignored, and no further slot is used.
    if (flags & RECFILE_STREAM_TOC) return f->slots[0];
    int64_t index = rf_find_entry(f, type, id, flags & RECFILE_STREAM_PENDING);
    return index < 0 ? nullptr : open_entry(f, uint32_t(index), flags);
  });
}

// Writes the last block, settles the TOC entry, then clears the slot and deletes the stream. The
// stream is gone whatever the result, so the caller must not use it again. Without commit a
// pending entry stays pending.
int rf_release_stream(recfile_stream* s, bool commit) {
  recfile* f = s->owner;
  int rc = RECFILE_OK;
  if ((s->flags & RECFILE_STREAM_DIRTY) && !rf_stream_write_block(s)) rc = RECFILE_NOTHING;
  if (!(s->flags & RECFILE_STREAM_READ_ONLY)) {
    // Looks for the committed version that this pending one would replace; -1 means there is
    // nothing to replace or nothing to commit.
    int64_t old = commit && (s->entry_flags & RECFILE_ENTRY_PENDING) ? rf_find_entry(f, s->type, s->id, false) : -1;
    if (old >= 0 && uint32_t(old) != s->index && rf_entry_open(f, uint32_t(old))) {
      // The committed version is still open: freeing its chain under that
      // stream would lose data, so the new version stays pending.
      rc = RECFILE_NOTHING;
    } else if (commit && (s->entry_flags & RECFILE_ENTRY_PENDING)) {
      if (old >= 0 && uint32_t(old) != s->index && rf_delete_entry(f, uint32_t(old)) != RECFILE_OK) {
        // A broken old chain keeps its blocks, but the old version must
        // give way: one committed version per name.
        rf_mark_deleted(f, uint32_t(old));
        rc = RECFILE_NOTHING;
      }
      // This changes only the stream's copy of the flags; the entry itself becomes committed
      // through rf_put_entry() below.
      s->entry_flags &= ~uint32_t(RECFILE_ENTRY_PENDING);
    }
    // Writing updates length and first_block in the stream alone, so the entry is rebuilt from the
    // stream's fields. Without this step the TOC would still describe the record as it was when
    // opened.
    recfile_toc_entry e = {s->entry_flags, s->type, s->length, s->first_block, s->id};
    if (!rf_put_entry(f, s->index, e)) rc = RECFILE_NOTHING;
  }
  for (int i = 1; i < f->slot_count; ++i)
    if (f->slots[i] == s) f->slots[i] = nullptr;
  // Read before the delete, because the flush must come after the slot is cleared and the stream
  // is gone.
  bool written = s->flags & RECFILE_STREAM_WRITTEN;
  delete s;
  if (written) recfile_auto_flush(f);
  return rc;
}

int recfile_close_record(recfile_stream* s) {
  if (!s) return RECFILE_NOTHING;
  recfile* f = s->owner;
  if (s == f->slots[0]) {
    // The TOC stream stays with the file; closing it only writes its block.
    return rf_guarded(int(RECFILE_NOTHING),
                      [&] { return recfile_flush_record(s) >= 0 ? RECFILE_OK : RECFILE_NOTHING; });
  }
  return rf_guarded(int(RECFILE_NOTHING), [&] { return rf_release_stream(s, true); });
}

// Adds an entry without opening a stream. Only a duplicate in the same state is refused, so a
// committed and a pending version of one name can exist side by side.
int recfile_add_entry(recfile* f, uint32_t type, uint32_t id, uint32_t flags) {
  if (!file_usable(f)) return RECFILE_NOTHING;
  return rf_guarded(int(RECFILE_NOTHING), [&] {
    bool pending = flags & RECFILE_STREAM_PENDING;
    if (rf_load_toc(f) != RECFILE_OK || rf_find_entry(f, type, id, pending) >= 0) return int(RECFILE_NOTHING);
    uint32_t entry_flags = RECFILE_ENTRY_IN_USE | (pending ? RECFILE_ENTRY_PENDING : 0);
    return rf_new_entry(f, type, id, entry_flags) >= 0 ? int(RECFILE_OK) : int(RECFILE_NOTHING);
  });
}

recfile_stream* recfile_create_record(recfile* f, uint32_t type, uint32_t id) {
  if (!file_usable(f) || f->read_only()) return nullptr;
  return rf_guarded<recfile_stream*>(nullptr, [&]() -> recfile_stream* {
    // The slot is checked before the entry is made, so a full slot table does not leave behind a
    // pending entry that nobody has open. A committed version is no obstacle; it is replaced when
    // the new stream is closed.
    if (rf_load_toc(f) != RECFILE_OK || rf_find_entry(f, type, id, true) >= 0 || free_slot(f) < 0) return nullptr;
    int64_t index = rf_new_entry(f, type, id, RECFILE_ENTRY_IN_USE | RECFILE_ENTRY_PENDING);
    return index < 0 ? nullptr : open_entry(f, uint32_t(index), RECFILE_STREAM_PENDING);
  });
}

int recfile_delete_ex(recfile* f, uint32_t type, uint32_t id, uint32_t flags) {
  if (!file_usable(f)) return RECFILE_NOTHING;
  return rf_guarded(int(RECFILE_ERR_MEMORY), [&] {
    if (rf_load_toc(f) != RECFILE_OK) return int(RECFILE_NOTHING);
    if (f->read_only()) return int(RECFILE_ERR_IO);
    int64_t index = rf_find_entry(f, type, id, flags & RECFILE_STREAM_PENDING);
    if (index < 0) return int(RECFILE_ERR_NO_FILE);
    // An open stream still follows this chain, and freed blocks could be given to another record
    // under it.
    if (rf_entry_open(f, uint32_t(index))) return int(RECFILE_ERR_OPEN);
    int rc = rf_delete_entry(f, uint32_t(index));
    if (rc == RECFILE_OK) recfile_auto_flush(f);
    return rc;
  });
}

int recfile_delete(recfile* f, uint32_t type, uint32_t id) { return recfile_delete_ex(f, type, id, 0); }

// Moves a committed record to a new name, which is stored in the TOC entry and in the trailer of
// every block. All checks on names and open streams come before the first write.
int recfile_rename(recfile* f, uint32_t type, uint32_t id, uint32_t new_type, uint32_t new_id) {
  if (!file_usable(f)) return RECFILE_NOTHING;
  return rf_guarded(int(RECFILE_ERR_MEMORY), [&] {
    if (rf_load_toc(f) != RECFILE_OK) return int(RECFILE_NOTHING);
    int64_t index = rf_find_entry(f, type, id, false);
    if (index < 0) return int(RECFILE_ERR_NO_FILE);
    if (rf_entry_open(f, uint32_t(index))) return int(RECFILE_ERR_OPEN);
    // Renaming a record to its own name also ends here, since the search finds the record itself.
    if (rf_find_entry(f, new_type, new_id, false) >= 0) return int(RECFILE_ERR_EXISTS);
    if (f->read_only()) return int(RECFILE_ERR_IO);
    recfile_toc_entry e = rf_entry(f, uint32_t(index));
    std::vector<uint32_t> chain;
    if (!rf_chain(f, e.first_block, &chain)) return int(RECFILE_ERR_IO);
    // Every trailer is checked before any is changed, so a mismatch leaves the record whole.
    uint32_t b = f->header.block_size;
    for (uint32_t block : chain) {
      recfile_block_trailer t;
      // The trailer starts right after the b data bytes of the block.
      if (!rf_read_exact(f->file, rf_block_offset(f, block) + b, &t, sizeof t)) return int(RECFILE_ERR_IO);
      if (t.record_id != id) return int(RECFILE_ERR_TRAILER);
    }
    for (uint32_t block : chain) {
      uint8_t ids[12];
      put_u32le(ids, new_id);
      // The 12 trailer bytes are id, previous block and type. The middle four are read back so
      // that one write can replace the ids around them and leave the back link unchanged.
      if (!rf_read_exact(f->file, rf_block_offset(f, block) + b + 4, ids + 4, 4)) return int(RECFILE_ERR_IO);
      put_u32le(ids + 8, new_type);
      if (!rf_write_at(f, rf_block_offset(f, block) + b, ids, sizeof ids)) return int(RECFILE_ERR_IO);
    }
    // load_block() compares each trailer's id with the id taken from the entry, so the entry has
    // to follow the trailers to the new name.
    e.type = new_type;
    e.id = new_id;
    if (!rf_put_entry(f, uint32_t(index), e)) return int(RECFILE_ERR_WRITE);
    recfile_auto_flush(f);
    return int(RECFILE_OK);
  });
}
