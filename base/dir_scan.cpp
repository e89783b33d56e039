#include "base/dir_scan.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/drive_root.h"
#include "base/path_tools.h"
#include "base/str_tools.h"
#include "base/text_case_ansi.h"

struct DirScanState {
  HANDLE find;
  bool finished;
  uint32_t mask;
  uint32_t flags;
  std::string pattern;
  std::string directory;  // the pattern up to its name part
  std::string wildcard;   // empty: no name filter
};

namespace {

constexpr uint32_t kSpecial = FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_DIRECTORY |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN;
constexpr size_t kWildcardMax = 126;
constexpr size_t kNameMax = 254;

// '*' any run, '?' one character, others equal after upper-casing; a star
// retried from the last one on mismatch covers every split.
bool name_matches(const char* wildcard, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*wildcard == '*') {
      star = ++wildcard;
      resume = name;
    } else if (*wildcard == '?' || (*wildcard && char_upper_ansi(*wildcard) == char_upper_ansi(*name))) {
      ++wildcard;
      ++name;
    } else if (star) {
      wildcard = star;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*wildcard == '*') ++wildcard;
  return !*wildcard;
}

bool passes_attributes(uint32_t attributes, uint32_t mask, uint32_t flags) {
  if (mask == 0) return !(attributes & kSpecial);
  if (attributes & mask) return true;
  return !(flags & SCAN_STRICT) && !(attributes & kSpecial);
}

void fill_entry(DirEntry* entry, const DirScanState& state, const WIN32_FIND_DATAA& found) {
  DirScanState* keep = entry->scan_state;
  std::memset(entry, 0, sizeof *entry);
  entry->scan_state = keep;
  std::string name = (state.flags & SCAN_WITH_PATH) ? state.directory + found.cFileName : found.cFileName;
  str_copy_n(entry->name, name.c_str(), kNameMax + 1);
  if (state.flags & SCAN_SHORT_NAME) str_copy_n(entry->short_name, found.cAlternateFileName, sizeof entry->short_name);
  entry->size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  entry->attributes = found.dwFileAttributes;
  FILETIME local;
  if (FileTimeToLocalFileTime(&found.ftLastWriteTime, &local))
    FileTimeToDosDateTime(&local, &entry->dos_date, &entry->dos_time);
  if (state.flags & SCAN_FILE_TIMES) {
    entry->creation = found.ftCreationTime;
    entry->last_write = found.ftLastWriteTime;
    entry->last_access = found.ftLastAccessTime;
  }
}

}  // namespace

int dir_scan_open(const char* pattern, DirEntry* entry, uint32_t attribute_mask, uint32_t flags) {
  if (!entry) return -1;
  std::memset(entry, 0, sizeof *entry);
  if (!pattern) return -1;
  auto* state = new (std::nothrow) DirScanState{INVALID_HANDLE_VALUE, false, attribute_mask, flags, pattern, {}, {}};
  if (!state) return -1;
  const char* name = file_name_part(pattern);
  state->directory.assign(pattern, name);
  if (std::strpbrk(name, "*?")) {
    state->wildcard.assign(name, strnlen(name, kWildcardMax));
    const std::string star_dot = "*.*";
    if (!(flags & SCAN_KEEP_STAR_DOT) && state->wildcard.size() >= 3 &&
        state->wildcard.compare(state->wildcard.size() - 3, 3, star_dot) == 0)
      state->wildcard.resize(state->wildcard.size() - 2);
  }
  entry->scan_state = state;
  if (dir_scan_next(entry) != 0) {
    dir_scan_close(entry);
    return -1;
  }
  return 0;
}

int dir_scan_next(DirEntry* entry) {
  DirScanState* state = entry ? entry->scan_state : nullptr;
  if (!state || state->finished) return -1;
  WIN32_FIND_DATAA found;
  for (;;) {
    bool got;
    if (state->find == INVALID_HANDLE_VALUE) {
      state->find = FindFirstFileA(state->pattern.c_str(), &found);
      got = state->find != INVALID_HANDLE_VALUE;
    } else {
      got = FindNextFileA(state->find, &found) != 0;
    }
    if (!got) {
      state->finished = true;
      return -1;
    }
    if (!passes_attributes(found.dwFileAttributes, state->mask, state->flags)) continue;
    if (!state->wildcard.empty() && !name_matches(state->wildcard.c_str(), found.cFileName)) continue;
    fill_entry(entry, *state, found);
    return 0;
  }
}

int dir_scan_close(DirEntry* entry) {
  DirScanState* state = entry ? entry->scan_state : nullptr;
  if (!state) return 0;
  if (state->find != INVALID_HANDLE_VALUE) FindClose(state->find);
  delete state;
  entry->scan_state = nullptr;
  return 1;
}

int find_path_type(const char* path) {
  if (is_bare_drive_root(path)) return drive_root_type(path);
  DirEntry entry;
  if (dir_scan_open(path, &entry, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE, 0) != 0) return 0;
  int type = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) ? 2 : 1;
  dir_scan_close(&entry);
  return type;
}

uint64_t file_size_of(const char* path) {
  DirEntry entry;
  if (dir_scan_open(path, &entry, kSpecial, 0) != 0) return 0;
  dir_scan_close(&entry);
  return entry.size;
}

namespace {

int walk(const std::string& path, WalkCallback callback, intptr_t user, int depth) {
  char pattern[MAX_PATH];
  path_join_n(pattern, sizeof pattern, path.c_str(), "*.*");
  DirEntry entry;
  if (dir_scan_open(pattern, &entry, FILE_ATTRIBUTE_DIRECTORY, 0) != 0) return 0;
  int count = 0;
  do {
    if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY) || entry.name[0] == '.') continue;
    char full[MAX_PATH];
    path_join_n(full, sizeof full, path.c_str(), entry.name);
    if (!callback(full, depth, user)) break;
    ++count;
    count += walk(full, callback, user, depth + 1);
  } while (dir_scan_next(&entry) == 0);
  dir_scan_close(&entry);
  return count;
}

// One entry of a FileList, followed by its name.
struct FileListEntry {
  uint32_t attributes;
  uint16_t dos_time;
  uint16_t dos_date;
  uint64_t size;
};

}  // namespace

int walk_directories(const char* path, WalkCallback callback, intptr_t user) {
  if (!path || !callback) return 0;
  return walk(path, callback, user, 0);
}

int list_directory(const char* pattern, uint32_t attribute_mask, FileList** list_out) {
  if (!list_out) return 0;
  *list_out = nullptr;
  auto* files = static_cast<FileList*>(std::calloc(1, sizeof(FileList)));
  if (!files) return 0;
  list_init(&files->list, 0, LIST_MODE_INLINE, 0);
  DirEntry entry;
  if (dir_scan_open(pattern, &entry, attribute_mask, 0) == 0) {
    do {
      size_t name_length = std::strlen(entry.name);
      std::string record(sizeof(FileListEntry) + name_length + 1, '\0');
      FileListEntry head{entry.attributes, entry.dos_time, entry.dos_date, entry.size};
      std::memcpy(record.data(), &head, sizeof head);
      std::memcpy(record.data() + sizeof head, entry.name, name_length);
      if (!list_append_sized(&files->list, record.data(), static_cast<int32_t>(record.size()))) {
        dir_scan_close(&entry);
        file_list_free(files);
        return 0;
      }
    } while (dir_scan_next(&entry) == 0);
    dir_scan_close(&entry);
  }
  files->cursor = files->list.first;
  *list_out = files;
  return files->list.count;
}

int file_list_next(FileList* list, DirEntry* entry) {
  if (!list || !entry) return -1;
  entry->name[0] = 0;
  entry->attributes = 0;
  entry->dos_time = entry->dos_date = 0;
  entry->size = 0;
  if (!list->cursor) return -1;
  const char* data = static_cast<const char*>(list_node_data(&list->list, list->cursor));
  FileListEntry head;
  std::memcpy(&head, data, sizeof head);
  entry->attributes = head.attributes;
  entry->dos_time = head.dos_time;
  entry->dos_date = head.dos_date;
  entry->size = head.size;
  str_copy_n(entry->name, data + sizeof head, sizeof entry->name);
  list->cursor = list->cursor->next;
  return 0;
}

int file_list_free(FileList* list) {
  if (!list) return 0;
  list_free_all(&list->list);
  std::free(list);
  return 1;
}
