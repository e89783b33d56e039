// File statistics: entry counts and lengths, then a check of every chain.
#include <algorithm>

#include "help/recfile_internal.h"

// Counts the entries from 1 on; check_chains() also walks the chain of entry 0.
static void count_entries(recfile* f, recfile_stats* st) {
  uint32_t count = f->entry_count();
  st->toc_length = uint32_t(f->toc.size());
  for (uint32_t i = 1; i < count; ++i) {
    recfile_toc_entry e = rf_entry(f, i);
    st->entries_counted++;
    // Tested first, so an entry with both flags set counts as deleted and its length is left out.
    if (e.flags & RECFILE_ENTRY_DELETED) {
      st->entries_deleted++;
    } else if (e.flags & RECFILE_ENTRY_IN_USE) {
      st->entries_in_use++;
      st->total_length += e.length;
      st->largest_length = std::max(st->largest_length, e.length);
      // The first entry in use sets the minimum, because the zero it starts from would otherwise
      // win every comparison.
      st->smallest_length = st->entries_in_use == 1 ? e.length : std::min(st->smallest_length, e.length);
    } else {
      st->entries_free++;
    }
  }
  st->average_length = st->entries_in_use ? st->total_length / st->entries_in_use : 0;
}

// Marks the blocks of every in-use chain; each walk stops at the end, at a
// bad link, or at a block this chain met already (a cycle).
static void check_chains(recfile* f, recfile_stats* st) {
  uint64_t blocks = f->block_count();
  // 0 means no chain has reached the block, 1 that one has, and 2 that several have.
  std::vector<uint8_t> met(blocks, 0);
  std::vector<uint32_t> walker(blocks, 0);  // 1 + the entry that last walked a block
  uint32_t count = f->entry_count();
  for (uint32_t i = 0; i < count; ++i) {
    recfile_toc_entry e = rf_entry(f, i);
    if ((e.flags & RECFILE_ENTRY_DELETED) || !(e.flags & RECFILE_ENTRY_IN_USE)) continue;
    bool beyond = false, jumped = false;
    uint32_t block = e.first_block;
    while (block != RECFILE_LINK_END) {
      if (block >= blocks) {
        beyond = true;
        break;
      }
      // The entry number is stored plus one because 0 means not walked yet. Stopping here keeps a
      // cycle from being counted as sharing.
      if (walker[block] == i + 1) break;
      walker[block] = i + 1;
      // Only the step from 1 to 2 counts, so a block in three chains adds one; the cap on the next
      // line keeps the byte from wrapping.
      if (met[block]++ == 1) st->blocks_shared++;
      met[block] = std::min<uint8_t>(met[block], 2);
      uint32_t next;
      if (!rf_link(f, block, &next)) break;
      // Blocks 5, 6, 9 set this at the step from 6 to 9.
      if (next != RECFILE_LINK_END && next != block + 1) jumped = true;
      block = next;
    }
    st->chains_beyond_last_page += beyond;
    st->chains_not_contiguous += jumped;
  }
  for (uint32_t b = 0; b < blocks; ++b) {
    uint32_t link;
    // A block in no chain is free when its link says so and lost when it holds any other value;
    // blocks whose link table cannot be loaded are counted as neither.
    if (met[b] || !rf_link(f, b, &link)) continue;
    if (link == RECFILE_LINK_FREE) st->unused_blocks_free++;
    else st->unused_blocks_lost++;
  }
}

int recfile_statistics(recfile* f, recfile_stats* st) {
  if (!f || !st || st->record_size == 0 || !(f->flags & RECFILE_OBJECT_OPEN)) return RECFILE_NOTHING;
  return rf_guarded(int(RECFILE_NOTHING), [&] {
    if (rf_load_toc(f) != RECFILE_OK) return int(RECFILE_NOTHING);
    // The caller sets record_size before the call; it is saved here because the reset clears the
    // whole structure.
    uint32_t size = st->record_size;
    *st = recfile_stats{};
    st->record_size = size;
    count_entries(f, st);
    st->page_count = f->header.page_count;
    st->link_table_bytes = uint32_t(uint64_t(f->header.page_count) * recfile_page_table_size(f->header.page_blocks));
    check_chains(f, st);
    return int(RECFILE_OK);
  });
}
