// The record manager's objects and the helpers its operations share.
#pragma once

#include <memory>
#include <vector>

#include "help/recfile.h"
#include "help/recfile_format.h"
#include "help/recfile_io.h"
#include "boundary/guard.h"

constexpr uint32_t RECFILE_OBJECT_OPEN = 1;
constexpr uint32_t RECFILE_OBJECT_READ_ONLY = 2;

struct recfile_page_table {
  uint16_t flags = 0;  // bit 0: changed since it was last written
  uint32_t free_count = 0;
  std::vector<uint32_t> links;
};

struct recfile {
  uint32_t flags = 0;
  rf_file* file = nullptr;
  char path[RECFILE_PATH_MAX + 1] = {};
  recfile_header header = {};
  int slot_count = RECFILE_STREAM_SLOTS;
  recfile_stream* slots[RECFILE_STREAM_SLOTS] = {};
  // One entry per page; NULL until the page's link table is first needed.
  std::vector<std::unique_ptr<recfile_page_table>> pages;
  std::vector<uint8_t> bad_pages;  // 1: checksum wrong, the page is unusable
  std::vector<uint8_t> toc;        // the whole TOC, kept in step with the file
  bool toc_loaded = false;
  int flush_mode = 2;
  uint32_t last_flush_tick = 0;
  uint64_t file_size = 0;

  bool read_only() const { return flags & RECFILE_OBJECT_READ_ONLY; }
  uint32_t entry_size() const { return RECFILE_TOC_ENTRY_BASE + header.toc_extra; }
  uint32_t entry_count() const { return uint32_t(toc.size() / entry_size()); }
  uint64_t block_count() const { return uint64_t(header.page_count) * header.page_blocks; }
};

struct recfile_stream {
  recfile* owner = nullptr;
  uint32_t flags = 0;
  uint32_t entry_flags = 0;
  uint32_t index = 0;
  uint32_t type = 0;
  uint32_t id = 0;
  uint32_t first_block = RECFILE_NO_BLOCK;
  uint32_t length = 0;
  uint32_t current_block = RECFILE_NO_BLOCK;
  uint32_t block_offset = RECFILE_NO_BLOCK;  // NO_BLOCK before the first access
  uint32_t position_in_block = 0;
  uint32_t valid = 0;
  std::vector<uint8_t> buffer;  // S bytes: data, then the trailer
};

// Header values that every file must meet before any offset is computed.
bool rf_header_usable(const recfile_header& h);

// Link tables.
bool rf_page(recfile* f, uint32_t page, recfile_page_table** out);
bool rf_link(recfile* f, uint32_t block, uint32_t* out);
bool rf_set_link(recfile* f, uint32_t block, uint32_t value);
bool rf_link_target_valid(const recfile* f, uint32_t link);
bool rf_allocate_block(recfile* f, uint32_t* out);
// The blocks of a chain in order; false on a bad link, a bad page or a cycle.
bool rf_chain(recfile* f, uint32_t first, std::vector<uint32_t>* blocks);

// Blocks.
uint64_t rf_block_offset(const recfile* f, uint32_t block);
bool rf_read_block(recfile* f, uint32_t block, uint8_t* buffer);
bool rf_write_at(recfile* f, uint64_t offset, const void* data, uint32_t n);

// TOC.
int rf_load_toc(recfile* f);
recfile_toc_entry rf_entry(const recfile* f, uint32_t index);
bool rf_put_entry(recfile* f, uint32_t index, const recfile_toc_entry& e);
bool rf_entry_committed(uint32_t flags);
bool rf_entry_free(uint32_t flags);
int64_t rf_find_entry(const recfile* f, uint32_t type, uint32_t id, bool pending);
int64_t rf_new_entry(recfile* f, uint32_t type, uint32_t id, uint32_t flags);
bool rf_entry_open(const recfile* f, uint32_t index);
// Marks the entry deleted; rf_delete_entry also frees its chain first.
bool rf_mark_deleted(recfile* f, uint32_t index);
int rf_delete_entry(recfile* f, uint32_t index);

// Streams.
recfile_stream* rf_make_stream(recfile* f, uint32_t index, const recfile_toc_entry& e, uint32_t flags);
bool rf_stream_write_block(recfile_stream* s);
// Ends a stream without committing it: its block and entry are written as they are.
int rf_release_stream(recfile_stream* s, bool commit);

int rf_flush(recfile* f);
void rf_diagnostic(const char* text);

// The library's calls run through the suite's guard.
template <class R, class F>
R rf_guarded(R on_failure, F&& body) noexcept {
  return boundary::Guard("recfile", on_failure, body);
}
