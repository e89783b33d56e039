// The record-manager library: files of numbered records (type, id) in the
// block format of recfile_format.h, opened as sequential streams.
// Results are the codes below, or a pointer that is NULL on failure.
#pragma once

#include <cstdint>

constexpr int RECFILE_OK = 1;
constexpr int RECFILE_NOTHING = 0;
constexpr int RECFILE_ERR_EXISTS = -1;  // also: stream error
constexpr int RECFILE_ERR_OPEN = -2;    // cannot open/create/read; the record is open
constexpr int RECFILE_ERR_NULL = -4;
constexpr int RECFILE_ERR_NO_FILE = -5;  // also: no such record
constexpr int RECFILE_ERR_SIGNATURE = -6;
constexpr int RECFILE_ERR_MEMORY = -7;
constexpr int RECFILE_ERR_NOT_OPEN = -8;
constexpr int RECFILE_ERR_USER_AREA = -9;
constexpr int RECFILE_ERR_WRITE = -10;
constexpr int RECFILE_ERR_IO = -11;
constexpr int RECFILE_ERR_TRAILER = -12;
constexpr int RECFILE_ERR_READ_ONLY = -13;

// Open modes and stream flags.
constexpr uint32_t RECFILE_MODE_READ_ONLY = 1;
constexpr uint32_t RECFILE_STREAM_READ_ONLY = 1;
constexpr uint32_t RECFILE_STREAM_DIRTY = 0x100;    // the block buffer holds unwritten bytes
constexpr uint32_t RECFILE_STREAM_WRITTEN = 0x400;  // a block reached the file
constexpr uint32_t RECFILE_STREAM_TOC = 0x800;
constexpr uint32_t RECFILE_STREAM_PENDING = 0x1000;

// Find match flags: the type or id is a bit mask instead of a value.
constexpr uint32_t RECFILE_MATCH_TYPE_MASK = 1;
constexpr uint32_t RECFILE_MATCH_ID_MASK = 2;

constexpr int RECFILE_STREAM_SLOTS = 40;  // slot 0 is the TOC stream
constexpr uint32_t RECFILE_COPY_CHUNK = 8192;
constexpr uint32_t RECFILE_FIND_CHUNK = 8192;
constexpr uint32_t RECFILE_AUTO_FLUSH_MS = 2500;
constexpr uint32_t RECFILE_FIRST_TOC_READ = 262144;  // a setting no algorithm uses
constexpr int RECFILE_PATH_MAX = 255;
constexpr char RECFILE_TOC_OFFSET_MESSAGE[] = "Update TOC: ofs not multiple of tocsize";

struct recfile;
struct recfile_stream;
struct recfile_cursor;

struct recfile_find {
  recfile_cursor* cursor;
  uint32_t type;
  uint32_t id;
  uint32_t length;
};

struct recfile_stats {
  uint32_t record_size;  // set by the caller
  uint32_t toc_length;
  uint32_t entries_in_use;
  uint32_t entries_deleted;
  uint32_t entries_free;
  uint32_t entries_counted;
  uint32_t total_length;
  uint32_t largest_length;
  uint32_t average_length;
  uint32_t smallest_length;
  uint32_t page_count;
  uint32_t link_table_bytes;
  uint32_t chains_beyond_last_page;
  uint32_t blocks_shared;
  uint32_t chains_not_contiguous;
  uint32_t unused_blocks_free;
  uint32_t unused_blocks_lost;
};
static_assert(sizeof(recfile_stats) == 17 * 4);

int recfile_create(const char* path, uint32_t user_area_size, uint32_t block_size, uint32_t page_blocks,
                   uint32_t toc_extra, uint32_t flags);
int recfile_open(const char* path, uint32_t mode, recfile** out);
int recfile_close(recfile* file);

recfile_stream* recfile_open_record(recfile* file, uint32_t type, uint32_t id, uint32_t flags);
int recfile_close_record(recfile_stream* stream);
int recfile_read(recfile_stream* stream, void* buffer, uint32_t n);
int recfile_read_line(recfile_stream* stream, char* buffer, uint32_t n);
int recfile_write(recfile_stream* stream, const void* buffer, uint32_t n);
int recfile_seek(recfile_stream* stream, uint32_t position);
uint32_t recfile_tell(recfile_stream* stream);
uint32_t recfile_length(recfile_stream* stream);
int recfile_flush_record(recfile_stream* stream);

recfile_stream* recfile_create_record(recfile* file, uint32_t type, uint32_t id);
int recfile_add_entry(recfile* file, uint32_t type, uint32_t id, uint32_t flags);
int recfile_delete(recfile* file, uint32_t type, uint32_t id);
int recfile_delete_ex(recfile* file, uint32_t type, uint32_t id, uint32_t flags);
int recfile_rename(recfile* file, uint32_t type, uint32_t id, uint32_t new_type, uint32_t new_id);

int recfile_extract(recfile* file, uint32_t type, uint32_t id, const char* target_path);
int recfile_import(recfile* file, uint32_t type, uint32_t id, const char* source_path);

int recfile_find_first(recfile* file, uint32_t type, uint32_t id, recfile_find* handle, uint32_t match);
int recfile_find_next(recfile_find* handle);
void recfile_find_close(recfile_find* handle);

int recfile_read_user_area(recfile* file, void* buffer, uint32_t n);
int recfile_peek_user_area(const char* path, void* buffer, uint32_t n);
int recfile_write_user_area(recfile* file, const void* buffer, uint32_t n);

int recfile_flush(recfile* file);
int recfile_auto_flush(recfile* file);
int recfile_set_flush_mode(recfile* file, int mode);
int recfile_statistics(recfile* file, recfile_stats* stats);

// Receives the library's diagnostic texts; the default does nothing.
using recfile_diagnostic_hook = void (*)(const char* text);
recfile_diagnostic_hook recfile_set_diagnostic_hook(recfile_diagnostic_hook hook);
