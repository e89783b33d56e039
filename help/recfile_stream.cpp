// Record streams: sequential reading and writing through one block buffer.
#include <algorithm>
#include <cstring>

#include "help/recfile_internal.h"

recfile_stream* rf_make_stream(recfile* f, uint32_t index, const recfile_toc_entry& e, uint32_t flags) {
  auto* s = new recfile_stream;
  s->owner = f;
  s->flags = flags;
  s->entry_flags = e.flags;
  s->index = index;
  s->type = e.type;
  s->id = e.id;
  s->first_block = e.first_block;
  s->length = e.length;
  s->buffer.assign(f->header.stored_block_size, 0);
  return s;
}

static uint32_t stream_position(const recfile_stream* s) {
  return s->block_offset == RECFILE_NO_BLOCK ? 0 : s->block_offset + s->position_in_block;
}

static uint32_t block_size(const recfile_stream* s) { return s->owner->header.block_size; }

bool rf_stream_write_block(recfile_stream* s) {
  recfile* f = s->owner;
  if (!rf_write_at(f, rf_block_offset(f, s->current_block), s->buffer.data(), uint32_t(s->buffer.size()))) return false;
  s->flags = (s->flags & ~uint32_t(RECFILE_STREAM_DIRTY)) | RECFILE_STREAM_WRITTEN;
  return true;
}

static bool flush_dirty(recfile_stream* s) { return !(s->flags & RECFILE_STREAM_DIRTY) || rf_stream_write_block(s); }

// Loads a block of the record at the given offset within the record.
static bool load_block(recfile_stream* s, uint32_t block, uint32_t offset) {
  recfile* f = s->owner;
  // A block is read only through a usable link table: a page with a bad
  // checksum makes every read through it fail.
  uint32_t link;
  if (!rf_link(f, block, &link) || !rf_read_block(f, block, s->buffer.data()) ||
      get_u32le(s->buffer.data() + block_size(s)) != s->id) {
    // The buffer no longer holds the current block: start again from the top.
    s->current_block = RECFILE_NO_BLOCK;
    s->block_offset = RECFILE_NO_BLOCK;
    s->position_in_block = 0;
    return false;
  }
  s->current_block = block;
  s->block_offset = offset;
  s->position_in_block = 0;
  s->valid = s->length > offset ? std::min(block_size(s), s->length - offset) : 0;
  return true;
}

// The block after the current one (the first block before any access).
// Returns 1 when loaded, 0 when the chain ends there, -1 on error.
static int advance(recfile_stream* s) {
  if (!flush_dirty(s)) return -1;
  uint32_t next = s->first_block, offset = 0;
  if (s->block_offset != RECFILE_NO_BLOCK) {
    if (!rf_link(s->owner, s->current_block, &next)) return -1;
    if (uint64_t(s->block_offset) + block_size(s) > 0xFFFFFFFFull) return -1;
    offset = s->block_offset + block_size(s);
  }
  if (next == RECFILE_LINK_END) return 0;
  if (!rf_link_target_valid(s->owner, next)) return -1;
  return load_block(s, next, offset) ? 1 : -1;
}

static bool block_exhausted(const recfile_stream* s) {
  return s->block_offset == RECFILE_NO_BLOCK || s->position_in_block == block_size(s);
}

int recfile_read(recfile_stream* s, void* buffer, uint32_t n) {
  if (!s || !buffer) return -1;
  return rf_guarded(-1, [&] {
    uint32_t total = 0;
    while (total < n && stream_position(s) < s->length) {
      // A chain that ends before the record's length is a broken record:
      // a short read would pass for the whole of it.
      if (block_exhausted(s)) {
        int r = advance(s);
        if (r <= 0) return -1;
      }
      if (s->position_in_block >= s->valid) return -1;
      uint32_t k = std::min(s->valid - s->position_in_block, n - total);
      std::memcpy(static_cast<uint8_t*>(buffer) + total, s->buffer.data() + s->position_in_block, k);
      s->position_in_block += k;
      total += k;
    }
    return int(total);
  });
}

int recfile_read_line(recfile_stream* s, char* buffer, uint32_t n) {
  if (!s || !buffer || n < 2) return -1;
  return rf_guarded(-1, [&] {
    uint32_t kept = 0;
    buffer[0] = 0;
    // Scans the block buffer for the line feed, one block at a time.
    while (stream_position(s) < s->length) {
      if (block_exhausted(s)) {
        int r = advance(s);
        if (r < 0) return -1;
        if (r == 0) break;
      }
      if (s->position_in_block >= s->valid) break;
      const uint8_t* from = s->buffer.data() + s->position_in_block;
      uint32_t available = s->valid - s->position_in_block;
      const void* feed = std::memchr(from, '\n', available);
      uint32_t take = feed ? uint32_t(static_cast<const uint8_t*>(feed) - from) + 1 : available;
      uint32_t keep = std::min(take, n - 2 - kept);
      std::memcpy(buffer + kept, from, keep);
      kept += keep;
      s->position_in_block += take;
      if (feed) break;
    }
    buffer[kept] = 0;
    return int(kept);
  });
}

// Puts a fresh block behind the current one (or first) and makes it current.
static bool append_block(recfile_stream* s) {
  recfile* f = s->owner;
  uint32_t block;
  if (!rf_allocate_block(f, &block)) return false;
  bool first = s->block_offset == RECFILE_NO_BLOCK;
  if (first) {
    s->first_block = block;
  } else if (!rf_set_link(f, s->current_block, block)) {
    return false;
  }
  std::fill(s->buffer.begin(), s->buffer.end(), 0);
  uint8_t* trailer = s->buffer.data() + block_size(s);
  put_u32le(trailer, s->id);
  put_u32le(trailer + 4, first ? RECFILE_NO_BLOCK : s->current_block);
  put_u32le(trailer + 8, s->type);
  s->block_offset = first ? 0 : s->block_offset + block_size(s);
  s->current_block = block;
  s->position_in_block = 0;
  s->valid = 0;
  return true;
}

int recfile_write(recfile_stream* s, const void* buffer, uint32_t n) {
  if (!s || !buffer) return -1;
  if ((s->flags & RECFILE_STREAM_READ_ONLY) || s->owner->read_only()) return -1;
  if (uint64_t(stream_position(s)) + n > 0xFFFFFFFFull) return -1;
  return rf_guarded(-1, [&] {
    uint32_t done = 0;
    while (done < n) {
      if (block_exhausted(s)) {
        int r = advance(s);
        if (r < 0 || (r == 0 && !append_block(s))) return -1;
      }
      uint32_t k = std::min(block_size(s) - s->position_in_block, n - done);
      std::memcpy(s->buffer.data() + s->position_in_block, static_cast<const uint8_t*>(buffer) + done, k);
      s->position_in_block += k;
      done += k;
      s->flags |= RECFILE_STREAM_DIRTY;
      s->valid = std::max(s->valid, s->position_in_block);
      s->length = std::max(s->length, stream_position(s));
      if (s->position_in_block == block_size(s) && !rf_stream_write_block(s)) return -1;
    }
    return int(n);
  });
}

int recfile_seek(recfile_stream* s, uint32_t position) {
  if (!s) return -1;
  return rf_guarded(-1, [&] {
    if (position > s->length) position = s->length;
    if (position == stream_position(s)) return RECFILE_OK;
    if (!flush_dirty(s)) return -1;
    if (position == 0) {
      s->current_block = RECFILE_NO_BLOCK;
      s->block_offset = RECFILE_NO_BLOCK;
      s->position_in_block = 0;
      return RECFILE_OK;
    }
    // The block holding the byte before the position: an end on a block
    // boundary stays in the full block, so a write there appends.
    uint32_t b = block_size(s);
    uint32_t target = (position - 1) / b * b;
    if (s->block_offset == target) {
      s->position_in_block = position - target;
      return RECFILE_OK;
    }
    uint32_t block = s->first_block, offset = 0;
    if (s->block_offset != RECFILE_NO_BLOCK && s->block_offset < target) {
      block = s->current_block;
      offset = s->block_offset;
    }
    // Walk the links only; the walk is bounded by the record's length.
    while (offset < target) {
      if (!rf_link(s->owner, block, &block) || block == RECFILE_LINK_END || !rf_link_target_valid(s->owner, block))
        return -1;
      offset += b;
    }
    if (block == RECFILE_NO_BLOCK || !rf_link_target_valid(s->owner, block) || !load_block(s, block, offset)) return -1;
    s->position_in_block = position - target;
    return RECFILE_OK;
  });
}

uint32_t recfile_tell(recfile_stream* s) { return s ? stream_position(s) : 0; }
uint32_t recfile_length(recfile_stream* s) { return s ? s->length : 0; }

int recfile_flush_record(recfile_stream* s) {
  if (!s) return -1;
  if (!(s->flags & RECFILE_STREAM_DIRTY)) return 0;
  return rf_guarded(-1, [&] { return rf_stream_write_block(s) ? 1 : -1; });
}
