// Creating, opening, flushing and closing record files; the user area.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "help/recfile_internal.h"
#include "base/ascii_case.h"

namespace {

bool signature_ok(const uint8_t* banner) {
  for (size_t i = 0; i < RECFILE_SIGNATURE_LENGTH; ++i)
    if (uint8_t(ascii_upper(char(banner[i]))) != uint8_t(RECFILE_SIGNATURE[i])) return false;
  return true;
}

// Initial TOC size: the largest m from 1024 down whose blocks fit in page 0.
uint32_t initial_toc_entries(uint32_t b, uint32_t n, uint32_t e) {
  uint32_t m = 1024;
  while (m > 16 && (uint64_t(m) * e + b - 1) / b >= n) m /= 2;
  return m;
}

int write_new_file(rf_file* file, uint32_t u, uint32_t b, uint32_t n, uint32_t x, uint32_t m) {
  uint32_t e = RECFILE_TOC_ENTRY_BASE + x, s = b + RECFILE_TRAILER_SIZE;
  uint32_t c = uint32_t((uint64_t(m) * e + b - 1) / b);
  if (recfile_block_offset(u, n, s, c) > 0x7FFFFFFFull) return RECFILE_ERR_OPEN;

  uint8_t head[RECFILE_USER_AREA_OFFSET] = {};
  std::memcpy(head, RECFILE_NEW_BANNER, sizeof RECFILE_NEW_BANNER - 1);
  recfile_header h = {};
  h.header_size = RECFILE_HEADER_SIZE;
  h.version = RECFILE_VERSION;
  h.created_time = uint32_t(std::time(nullptr));  // stored truncated to 32 bits
  h.created_tick = rf_tick();
  h.stored_block_size = s;
  h.block_size = b;
  h.page_blocks = n;
  h.toc_extra = x;
  h.user_area_size = u;
  h.page_count = 1;
  std::memcpy(head + RECFILE_HEADER_OFFSET, &h, sizeof h);
  if (!file->write_at(0, head, sizeof head)) return RECFILE_ERR_OPEN;

  std::vector<uint8_t> zeros(std::min<uint32_t>(u, 65536), 0);
  for (uint32_t done = 0; done < u;) {
    uint32_t k = std::min<uint32_t>(u - done, uint32_t(zeros.size()));
    if (!file->write_at(RECFILE_USER_AREA_OFFSET + uint64_t(done), zeros.data(), k)) return RECFILE_ERR_OPEN;
    done += k;
  }

  std::vector<uint32_t> links(n, RECFILE_LINK_FREE);
  for (uint32_t k = 0; k + 1 < c; ++k) links[k] = k + 1;
  links[c - 1] = RECFILE_LINK_END;
  std::vector<uint8_t> table(recfile_page_table_size(n), 0);
  put_u16le(table.data() + 2, recfile_link_checksum(links.data(), n));
  std::memcpy(table.data() + RECFILE_PAGE_PREFIX, links.data(), 4ull * n);
  if (!file->write_at(recfile_page_offset(u, n, s, 0), table.data(), uint32_t(table.size()))) return RECFILE_ERR_OPEN;

  // The TOC's entries packed back to back across the data areas of blocks
  // 0 .. c-1, each block followed by its trailer.
  std::vector<uint8_t> toc(uint64_t(c) * b, 0);
  for (uint32_t i = 0; i < m; ++i) {
    recfile_toc_entry entry = {0, 0, 0, RECFILE_NO_BLOCK, 0};
    if (i == 0) entry = {RECFILE_ENTRY_IN_USE, 0, m * e, 0, 0};
    std::memcpy(toc.data() + uint64_t(i) * e, &entry, sizeof entry);
  }
  std::vector<uint8_t> blocks(uint64_t(c) * s, 0);
  for (uint32_t k = 0; k < c; ++k) {
    uint8_t* block = blocks.data() + uint64_t(k) * s;
    std::memcpy(block, toc.data() + uint64_t(k) * b, b);
    recfile_block_trailer t = {0, k == 0 ? RECFILE_NO_BLOCK : k - 1, 0, 0};
    std::memcpy(block + b, &t, sizeof t);
  }
  uint64_t first_block = recfile_block_offset(u, n, s, 0);
  return file->write_at(first_block, blocks.data(), uint32_t(blocks.size())) ? RECFILE_OK : RECFILE_ERR_OPEN;
}

}  // namespace

int recfile_create(const char* path, uint32_t user_area_size, uint32_t block_size, uint32_t page_blocks,
                   uint32_t toc_extra, uint32_t flags) {
  if (!path) return RECFILE_ERR_NULL;
  // Every file gets block trailers: the reader checks them on every block.
  uint32_t b = block_size ? block_size : RECFILE_DEFAULT_BLOCK;
  uint32_t n = page_blocks ? page_blocks : RECFILE_DEFAULT_PAGE_BLOCKS;
  recfile_header h = {};
  h.block_size = b;
  h.stored_block_size = b + RECFILE_TRAILER_SIZE;
  h.page_blocks = n;
  h.toc_extra = toc_extra;
  h.page_count = 1;
  const rf_file_system& fs = rf_current();
  if (fs.exists(path)) return RECFILE_ERR_EXISTS;
  uint32_t m = rf_header_usable(h) ? initial_toc_entries(b, n, RECFILE_TOC_ENTRY_BASE + toc_extra) : 0;
  if (m <= 16) return RECFILE_ERR_OPEN;  // refused before anything is written

  rf_file* opened = nullptr;
  rf_status st = fs.open(path, RF_OPEN_CREATE_NEW, &opened);
  if (st == RF_EXISTS) return RECFILE_ERR_EXISTS;
  if (st != RF_OK) return RECFILE_ERR_OPEN;
  rf_file_ptr file(opened);
  int rc =
      rf_guarded(int(RECFILE_ERR_OPEN), [&] { return write_new_file(file.get(), user_area_size, b, n, toc_extra, m); });
  if (!rf_close(file)) rc = RECFILE_ERR_OPEN;
  if (rc != RECFILE_OK) fs.remove(path);
  return rc;
}

static int open_checked(recfile* f, const char* path, uint32_t mode) {
  bool read_only = mode == RECFILE_MODE_READ_ONLY;
  rf_status st = rf_current().open(path, read_only ? RF_OPEN_READ_SHARED : RF_OPEN_READ_WRITE, &f->file);
  if (st == RF_NOT_FOUND) return RECFILE_ERR_NO_FILE;
  if (st != RF_OK) return RECFILE_ERR_OPEN;
  uint8_t head[RECFILE_USER_AREA_OFFSET];
  if (!f->file->size(&f->file_size) || !rf_read_exact(f->file, 0, head, sizeof head)) return RECFILE_ERR_OPEN;
  if (!signature_ok(head)) return RECFILE_ERR_SIGNATURE;
  std::memcpy(&f->header, head + RECFILE_HEADER_OFFSET, sizeof f->header);
  const recfile_header& h = f->header;
  // The header comes from outside: refuse values that would break the
  // arithmetic or put page tables beyond the end of the file.
  if (!rf_header_usable(h)) return RECFILE_ERR_SIGNATURE;
  uint64_t last_table_end =
      recfile_page_offset(h.user_area_size, h.page_blocks, h.stored_block_size, h.page_count - 1) +
      recfile_page_table_size(h.page_blocks);
  if (last_table_end > f->file_size) return RECFILE_ERR_SIGNATURE;
  // The TOC starts in block 0, so block 0 lies in the file; this also
  // bounds the block buffer by the file's size.
  uint64_t block0_end =
      recfile_block_offset(h.user_area_size, h.page_blocks, h.stored_block_size, 0) + h.stored_block_size;
  if (block0_end > f->file_size) return RECFILE_ERR_SIGNATURE;
  f->flags = RECFILE_OBJECT_OPEN | (read_only ? RECFILE_OBJECT_READ_ONLY : 0);
  std::strncpy(f->path, path, RECFILE_PATH_MAX);
  f->pages.reserve((h.page_count + 63) / 64 * 64);
  f->pages.resize(h.page_count);
  f->bad_pages.assign(h.page_count, 0);
  return RECFILE_OK;
}

static void destroy(recfile* f) {
  rf_file_ptr file(f->file);
  delete f;
}

int recfile_open(const char* path, uint32_t mode, recfile** out) {
  if (!path || !out) return RECFILE_ERR_NULL;
  *out = nullptr;
  recfile* f = new (std::nothrow) recfile;
  if (!f) return RECFILE_ERR_MEMORY;
  int rc = rf_guarded(int(RECFILE_ERR_MEMORY), [&] { return open_checked(f, path, mode); });
  if (rc != RECFILE_OK) {
    destroy(f);
    return rc;
  }
  *out = f;
  return RECFILE_OK;
}

int recfile_close(recfile* f) {
  if (!f) return RECFILE_ERR_NULL;
  if (!(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_ERR_NOT_OPEN;
  int rc = RECFILE_OK;
  rf_guarded(0, [&] {
    // Streams the caller left open keep their bytes but are not committed.
    for (int i = 1; i < f->slot_count; ++i)
      if (f->slots[i]) rf_release_stream(f->slots[i], false);
    if (!f->read_only() && rf_flush(f) != RECFILE_OK) rc = RECFILE_ERR_WRITE;
    return 0;
  });
  delete f->slots[0];
  f->slots[0] = nullptr;
  rf_file_ptr file(f->file);
  f->file = nullptr;
  bool closed = rf_close(file);
  delete f;
  return closed ? rc : RECFILE_ERR_WRITE;
}

int recfile_flush(recfile* f) {
  if (!f) return RECFILE_ERR_NULL;
  if (!(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_ERR_NOT_OPEN;
  return rf_guarded(int(RECFILE_ERR_WRITE), [&] { return rf_flush(f); });
}

int recfile_auto_flush(recfile* f) {
  if (!f) return RECFILE_ERR_NULL;
  if (f->flush_mode == 0) return RECFILE_NOTHING;
  if (f->flush_mode == 1) {
    uint32_t now = rf_tick();
    // A tick below the last flush's (a wrap) counts as long ago.
    if (now >= f->last_flush_tick && now - f->last_flush_tick < RECFILE_AUTO_FLUSH_MS) return RECFILE_NOTHING;
  }
  return recfile_flush(f);
}

int recfile_set_flush_mode(recfile* f, int mode) {
  if (!f) return RECFILE_ERR_NULL;
  int old = f->flush_mode;
  f->flush_mode = mode;
  return old;
}

int recfile_read_user_area(recfile* f, void* buffer, uint32_t n) {
  if (!f) return RECFILE_ERR_NULL;
  if (!(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_ERR_NOT_OPEN;
  uint32_t u = f->header.user_area_size;
  if (!buffer) return int(u);
  uint32_t count = (n == 0 || n > u) ? u : n;
  return rf_read_exact(f->file, RECFILE_USER_AREA_OFFSET, buffer, count) ? RECFILE_OK : RECFILE_ERR_USER_AREA;
}

int recfile_peek_user_area(const char* path, void* buffer, uint32_t n) {
  if (!path) return RECFILE_ERR_NULL;
  recfile* f = nullptr;
  int rc = recfile_open(path, RECFILE_MODE_READ_ONLY, &f);
  if (rc != RECFILE_OK) return rc == RECFILE_ERR_SIGNATURE ? rc : RECFILE_ERR_OPEN;
  rc = recfile_read_user_area(f, buffer, n);
  recfile_close(f);
  return rc;
}

int recfile_write_user_area(recfile* f, const void* buffer, uint32_t n) {
  if (!f || !buffer) return RECFILE_ERR_NULL;
  if (!(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_ERR_NOT_OPEN;
  uint32_t count = n > f->header.user_area_size ? f->header.user_area_size : n;
  return rf_write_at(f, RECFILE_USER_AREA_OFFSET, buffer, count) ? int(count) : RECFILE_ERR_WRITE;
}
