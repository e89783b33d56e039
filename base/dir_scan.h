// Directory enumeration filtered by attributes and a name wildcard, a
// recursive walk over subdirectories, and a snapshot of a scan as a list.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/linked_list.h"

// Scan flags
constexpr uint32_t SCAN_WITH_PATH = 0x01;      // name holds the pattern's directory too
constexpr uint32_t SCAN_FILE_TIMES = 0x02;     // fill the three file times
constexpr uint32_t SCAN_SHORT_NAME = 0x04;     // fill the 8.3 name
constexpr uint32_t SCAN_KEEP_STAR_DOT = 0x10;  // "*.*" stays; otherwise it means "*"
constexpr uint32_t SCAN_STRICT = 0x1000;       // only entries with one of the mask's attributes

struct DirScanState;

struct DirEntry {
  char name[260];  // at most 254 characters
  char short_name[32];
  uint64_t size;
  uint32_t attributes;
  uint16_t dos_time;  // last write, local time
  uint16_t dos_date;
  FILETIME creation;
  FILETIME last_write;
  FILETIME last_access;
  DirScanState* scan_state;  // NULL when no scan is open
};

#if !defined(_WIN64)
static_assert(offsetof(DirEntry, short_name) == 260 && offsetof(DirEntry, size) == 296 &&
              offsetof(DirEntry, attributes) == 304 && offsetof(DirEntry, dos_time) == 308 &&
              offsetof(DirEntry, dos_date) == 310 && offsetof(DirEntry, creation) == 312 &&
              offsetof(DirEntry, scan_state) == 336 && sizeof(DirEntry) == 344);
#endif

// 0, or -1 when nothing matches (the scan is then closed).
int dir_scan_open(const char* pattern, DirEntry* entry, uint32_t attribute_mask, uint32_t flags);
int dir_scan_next(DirEntry* entry);   // 0, or -1 at the end or without an open scan
int dir_scan_close(DirEntry* entry);  // 1, or 0 without an open scan

int find_path_type(const char* path);  // 0 missing, 1 file, 2 directory
uint64_t file_size_of(const char* path);

// Called for every subdirectory (depth 0 below the starting path); 0 stops
// the loop of the directory being listed.
using WalkCallback = int (*)(const char* path, int depth, intptr_t user);
int walk_directories(const char* path, WalkCallback callback, intptr_t user);

struct FileList {
  LinkedList list;
  ListNode* cursor;
};

int list_directory(const char* pattern, uint32_t attribute_mask, FileList** list_out);
int file_list_next(FileList* list, DirEntry* entry);  // 0, or -1 at the end or for no list
int file_list_free(FileList* list);                   // 1, or 0 for no list
