// Page link tables, block allocation and chain walks.
#include <cstring>

#include "help/recfile_internal.h"

// The offset and link code divides by page_blocks and relies on the trailer following block_size
// data bytes, so a header that fails here must not be used.
bool rf_header_usable(const recfile_header& h) {
  if (h.block_size == 0 || h.page_blocks == 0 || h.page_count == 0) return false;
  if (uint64_t(h.stored_block_size) != uint64_t(h.block_size) + RECFILE_TRAILER_SIZE) return false;
  if (uint64_t(RECFILE_TOC_ENTRY_BASE) + h.toc_extra > RECFILE_FIND_CHUNK) return false;
  // Block numbers must stay below the two link markers.
  return uint64_t(h.page_count) * h.page_blocks < RECFILE_LINK_FREE;
}

uint64_t rf_block_offset(const recfile* f, uint32_t block) {
  const recfile_header& h = f->header;
  return recfile_block_offset(h.user_area_size, h.page_blocks, h.stored_block_size, block);
}

static uint64_t page_offset(const recfile* f, uint32_t page) {
  const recfile_header& h = f->header;
  return recfile_page_offset(h.user_area_size, h.page_blocks, h.stored_block_size, page);
}

// Every write of the manager's own data in this file passes here, which keeps read-only files
// unchanged and file_size current. With a size of 1000, 100 bytes at 950 raise it to 1050;
// open_entry() checks record lengths against it.
bool rf_write_at(recfile* f, uint64_t offset, const void* data, uint32_t n) {
  if (f->read_only() || !f->file->write_at(offset, data, n)) return false;
  if (offset + n > f->file_size) f->file_size = offset + n;
  return true;
}

// Loads a page's link table on first use and keeps it in f->pages, which goes on owning it. A
// wrong checksum is remembered in bad_pages and fails at once from then on, while a failed read
// leaves no mark and is tried again by the next call.
bool rf_page(recfile* f, uint32_t page, recfile_page_table** out) {
  if (page >= f->pages.size() || f->bad_pages[page]) return false;
  if (!f->pages[page]) {
    uint32_t n = f->header.page_blocks;
    std::vector<uint8_t> raw(recfile_page_table_size(n));
    if (!rf_read_exact(f->file, page_offset(f, page), raw.data(), uint32_t(raw.size()))) return false;
    auto table = std::make_unique<recfile_page_table>();
    table->flags = get_u16le(raw.data());
    table->links.resize(n);
    std::memcpy(table->links.data(), raw.data() + RECFILE_PAGE_PREFIX, 4ull * n);
    if (recfile_link_checksum(table->links.data(), n) != get_u16le(raw.data() + 2)) {
      f->bad_pages[page] = 1;
      return false;
    }
    for (uint32_t link : table->links) table->free_count += link == RECFILE_LINK_FREE;
    f->pages[page] = std::move(table);
  }
  *out = f->pages[page].get();
  return true;
}

bool rf_link(recfile* f, uint32_t block, uint32_t* out) {
  recfile_page_table* t;
  // The quotient picks the page and the remainder the entry: with 128 blocks per page, block 300
  // is entry 44 of page 2.
  if (block >= f->block_count() || !rf_page(f, block / f->header.page_blocks, &t)) return false;
  *out = t->links[block % f->header.page_blocks];
  return true;
}

bool rf_set_link(recfile* f, uint32_t block, uint32_t value) {
  recfile_page_table* t;
  if (block >= f->block_count() || !rf_page(f, block / f->header.page_blocks, &t)) return false;
  uint32_t& link = t->links[block % f->header.page_blocks];
  // Adds one when a block becomes free, takes one off when a free block is used, and changes
  // nothing otherwise. It must run before the link is overwritten, because it compares the old
  // value with the new.
  t->free_count += (value == RECFILE_LINK_FREE) - (link == RECFILE_LINK_FREE);
  link = value;
  // Only the table in memory has changed; this bit makes rf_flush() write it.
  t->flags |= 1;
  return true;
}

// The free marker fails this test, because rf_header_usable() and append_page() keep block numbers
// below it.
bool rf_link_target_valid(const recfile* f, uint32_t link) {
  return link == RECFILE_LINK_END || link < f->block_count();
}

static bool take_free_block(recfile* f, uint32_t page, recfile_page_table* t, uint32_t* out) {
  if (t->free_count == 0) return false;
  for (uint32_t i = 0; i < t->links.size(); ++i) {
    if (t->links[i] == RECFILE_LINK_FREE) {
      *out = page * f->header.page_blocks + i;
      // Marking the block as a chain end at once takes it out of the free pool, so the next
      // allocation cannot return it; linking it behind another block is left to the caller.
      return rf_set_link(f, *out, RECFILE_LINK_END);
    }
  }
  return false;
}

static bool append_page(recfile* f) {
  const recfile_header& h = f->header;
  if (uint64_t(h.page_count + 1) * h.page_blocks >= RECFILE_LINK_FREE) return false;
  auto table = std::make_unique<recfile_page_table>();
  table->links.assign(h.page_blocks, RECFILE_LINK_FREE);
  table->free_count = h.page_blocks;
  table->flags = 1;
  std::vector<uint8_t> raw(recfile_page_table_size(h.page_blocks));
  put_u16le(raw.data(), table->flags);
  put_u16le(raw.data() + 2, recfile_link_checksum(table->links.data(), h.page_blocks));
  std::memcpy(raw.data() + RECFILE_PAGE_PREFIX, table->links.data(), 4ull * h.page_blocks);
  // The table goes to the file before the vectors and page_count grow, so a failed write leaves
  // the object as it was. The header in the file gets the new count at the next rf_flush().
  if (!rf_write_at(f, page_offset(f, h.page_count), raw.data(), uint32_t(raw.size()))) return false;
  f->pages.push_back(std::move(table));
  f->bad_pages.push_back(0);
  f->header.page_count++;
  return true;
}

// Tries the tables already in memory first to save reads, then loads the others, and adds a page
// only when none has a free block. Pages with a bad checksum are passed over.
bool rf_allocate_block(recfile* f, uint32_t* out) {
  uint32_t pages = f->header.page_count;
  for (uint32_t p = 0; p < pages; ++p)
    if (f->pages[p] && take_free_block(f, p, f->pages[p].get(), out)) return true;
  for (uint32_t p = 0; p < pages; ++p) {
    recfile_page_table* t;
    if (!f->pages[p] && !f->bad_pages[p] && rf_page(f, p, &t) && take_free_block(f, p, t, out)) return true;
  }
  if (!append_page(f)) return false;
  return take_free_block(f, pages, f->pages[pages].get(), out);
}

bool rf_chain(recfile* f, uint32_t first, std::vector<uint32_t>* blocks) {
  blocks->clear();
  if (first == RECFILE_NO_BLOCK) return true;
  // A chain without a cycle has at most P*N blocks, so a longer walk has met a cycle.
  uint32_t block = first;
  while (block != RECFILE_LINK_END) {
    // With 4 blocks in the file and links 1 to 2 and 2 back to 1, the walk collects 1, 2, 1, 2 and
    // fails at the fifth step. On failure the list holds the part walked so far.
    if (block >= f->block_count() || blocks->size() >= f->block_count()) return false;
    blocks->push_back(block);
    if (!rf_link(f, block, &block)) return false;
  }
  return true;
}

// Reads data and trailer together, so the buffer needs stored_block_size bytes.
bool rf_read_block(recfile* f, uint32_t block, uint8_t* buffer) {
  return block < f->block_count() &&
         rf_read_exact(f->file, rf_block_offset(f, block), buffer, f->header.stored_block_size);
}

static bool write_page(recfile* f, uint32_t p) {
  recfile_page_table& t = *f->pages[p];
  uint32_t n = f->header.page_blocks;
  std::vector<uint8_t> raw(recfile_page_table_size(n));
  put_u16le(raw.data(), t.flags);
  put_u16le(raw.data() + 2, recfile_link_checksum(t.links.data(), n));
  std::memcpy(raw.data() + RECFILE_PAGE_PREFIX, t.links.data(), 4ull * n);
  if (!rf_write_at(f, page_offset(f, p), raw.data(), uint32_t(raw.size()))) return false;
  // Cleared only after a successful write, so a failed page is tried again by the next flush.
  t.flags &= ~1u;
  return true;
}

// Writes the TOC stream's block, the changed link tables and the header. A failure is kept in rc
// but does not stop the rest, so as much as possible reaches the file.
int rf_flush(recfile* f) {
  f->last_flush_tick = rf_tick();
  if (f->read_only()) return RECFILE_OK;
  int rc = RECFILE_OK;
  recfile_stream* toc = f->slots[0];
  if (toc && (toc->flags & RECFILE_STREAM_DIRTY) && !rf_stream_write_block(toc)) rc = RECFILE_ERR_WRITE;
  for (uint32_t p = 0; p < f->pages.size(); ++p)
    if (f->pages[p] && (f->pages[p]->flags & 1) && !write_page(f, p)) rc = RECFILE_ERR_WRITE;
  if (!rf_write_at(f, RECFILE_HEADER_OFFSET, &f->header, RECFILE_HEADER_SIZE)) rc = RECFILE_ERR_WRITE;
  return rc;
}
