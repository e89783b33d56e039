// On-disk layout of record-manager data files: banner, header, page link
// tables, blocks with trailers and TOC entries. Everything is little-endian;
// offsets are computed in 64 bits because the header comes from the file.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t RECFILE_BANNER_SIZE = 100;
constexpr uint32_t RECFILE_HEADER_OFFSET = 100;
constexpr uint32_t RECFILE_HEADER_SIZE = 152;
constexpr uint32_t RECFILE_USER_AREA_OFFSET = 252;
constexpr uint32_t RECFILE_TRAILER_SIZE = 16;
constexpr uint32_t RECFILE_TOC_ENTRY_BASE = 20;
constexpr uint32_t RECFILE_VERSION = 0x00010000;

constexpr uint32_t RECFILE_LINK_FREE = 0xFFFFFFFE;
constexpr uint32_t RECFILE_LINK_END = 0xFFFFFFFF;
constexpr uint32_t RECFILE_NO_BLOCK = 0xFFFFFFFF;

constexpr uint32_t RECFILE_DEFAULT_BLOCK = 512;
constexpr uint32_t RECFILE_DEFAULT_PAGE_BLOCKS = 2000;

// Signature compared without regard to case; the rest of the banner is free text.
constexpr char RECFILE_SIGNATURE[] = "QUIBREN2 DATA FILE V1";
constexpr size_t RECFILE_SIGNATURE_LENGTH = sizeof(RECFILE_SIGNATURE) - 1;
constexpr char RECFILE_NEW_BANNER[] = "QUIBREN2 Data File v1.0, Copyright (c) 1994-1999 Quibren Software Ltd.";

// TOC entry flags.
constexpr uint32_t RECFILE_ENTRY_DELETED = 1;
constexpr uint32_t RECFILE_ENTRY_IN_USE = 2;
constexpr uint32_t RECFILE_ENTRY_PENDING = 4;

struct recfile_header {
  uint32_t reserved0;
  uint32_t header_size;
  uint32_t version;
  uint32_t created_time;  // seconds since 1970 UTC, kept to 32 bits
  uint32_t created_tick;
  uint32_t stored_block_size;  // S
  uint32_t block_size;         // B
  uint32_t page_blocks;        // N
  uint32_t toc_extra;          // X
  uint32_t user_area_size;     // U
  uint32_t page_count;         // P
  uint32_t reserved[27];
};
static_assert(sizeof(recfile_header) == RECFILE_HEADER_SIZE);
static_assert(offsetof(recfile_header, created_time) == 112 - RECFILE_HEADER_OFFSET);
static_assert(offsetof(recfile_header, stored_block_size) == 120 - RECFILE_HEADER_OFFSET);
static_assert(offsetof(recfile_header, page_count) == 140 - RECFILE_HEADER_OFFSET);

struct recfile_block_trailer {
  uint32_t record_id;
  uint32_t previous;  // RECFILE_NO_BLOCK for the first block
  uint32_t record_type;
  uint32_t zero;
};
static_assert(sizeof(recfile_block_trailer) == RECFILE_TRAILER_SIZE);

// The fixed part of a TOC entry; X extra bytes follow it.
struct recfile_toc_entry {
  uint32_t flags;
  uint32_t type;
  uint32_t length;
  uint32_t first_block;
  uint32_t id;
};
static_assert(sizeof(recfile_toc_entry) == RECFILE_TOC_ENTRY_BASE);
static_assert(offsetof(recfile_toc_entry, first_block) == 12 && offsetof(recfile_toc_entry, id) == 16);

// Link table of one page as it lies on disk: flags, checksum, then N links.
constexpr uint32_t RECFILE_PAGE_PREFIX = 4;

inline uint64_t recfile_page_table_size(uint32_t n) { return RECFILE_PAGE_PREFIX + 4ull * n; }

inline uint64_t recfile_page_offset(uint32_t u, uint32_t n, uint32_t s, uint64_t page) {
  return RECFILE_USER_AREA_OFFSET + uint64_t(u) + page * (recfile_page_table_size(n) + uint64_t(n) * s);
}

inline uint64_t recfile_block_offset(uint32_t u, uint32_t n, uint32_t s, uint64_t block) {
  return RECFILE_USER_AREA_OFFSET + uint64_t(u) + (block / n + 1) * recfile_page_table_size(n) + block * s;
}

inline uint16_t recfile_link_checksum(const uint32_t* links, uint32_t n) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < n; ++i) sum += links[i];
  return static_cast<uint16_t>(sum);
}

inline uint32_t get_u32le(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void put_u32le(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
inline uint16_t get_u16le(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline void put_u16le(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
