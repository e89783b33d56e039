// Records of a compiled help file and the fixed entries built from them.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t KVHELP_REC_HEADER = 1;
constexpr uint32_t KVHELP_REC_TOPICS = 2;
constexpr uint32_t KVHELP_REC_INDEX = 3;
constexpr uint32_t KVHELP_REC_CONTENTS = 4;
constexpr uint32_t KVHELP_REC_FILES = 5;
constexpr uint32_t KVHELP_REC_FILE = 10;
constexpr uint32_t KVHELP_REC_OBJECT = 64;
constexpr uint32_t KVHELP_REC_RTF_PROLOGUE = 255;
constexpr uint32_t KVHELP_REC_RTF_PAGE = 256;
constexpr uint32_t KVHELP_REC_HTML_PAGE = 257;

// Header flags.
constexpr uint32_t KVHELP_HTML_PAGES = 0x01;
constexpr uint32_t KVHELP_EXPAND_TOP_BOOKS = 0x02;
constexpr uint32_t KVHELP_NO_BOOKS = 0x80;  // set in memory only

struct kvhelp_header {
  uint8_t unread[8];
  uint32_t flags;
  char16_t title[80];
  char start_topic[64];
  char placement[32];
  char large_placement[32];
};
static_assert(sizeof(kvhelp_header) == 300);
static_assert(offsetof(kvhelp_header, flags) == 8 && offsetof(kvhelp_header, title) == 12 &&
              offsetof(kvhelp_header, start_topic) == 172 && offsetof(kvhelp_header, placement) == 236 &&
              offsetof(kvhelp_header, large_placement) == 268);

// Contents entry flags.
constexpr uint32_t KVHELP_ENTRY_NO_PAGE = 0x01;
constexpr uint32_t KVHELP_ENTRY_BOOK = 0x02;

// The row text comes first in both entry kinds: one painter and the
// type-ahead read it at offset 0.
struct kvhelp_contents_entry {
  char title[80];
  char topic[40];
  int32_t level;
  uint32_t flags;
};
static_assert(sizeof(kvhelp_contents_entry) == 128 && offsetof(kvhelp_contents_entry, level) == 120);

constexpr int KVHELP_INDEX_IDS = 32;

struct kvhelp_index_entry {
  char text[80];
  int32_t page_ids[KVHELP_INDEX_IDS];  // 0 after the last one unless all 32 are used
};
static_assert(sizeof(kvhelp_index_entry) == 208 && offsetof(kvhelp_index_entry, page_ids) == 80);

// Row node flags of the visible contents list.
constexpr uint16_t KVHELP_ROW_BOOK = 0x08;
constexpr uint16_t KVHELP_ROW_EXPANDED = 0x10;
