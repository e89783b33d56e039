// Path tests and file operations: existence, search, directory creation,
// copy and move, sizes and free space.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>

// The name joined to the program, data or temporary directory; the name
// unchanged when that directory is not set. out: MAX_PATH bytes.
char* program_dir_path(char* out, const char* name);
char* data_dir_path(char* out, const char* name);
char* temp_dir_path(char* out, const char* name);

int get_path_type(const char* path);  // 0 missing, 1 file, 2 directory
// The name (with the current directory when it has none) when it exists,
// else the first of program, Windows and System directory holding it.
// out: MAX_PATH bytes; NULL when not found.
char* find_file_in_paths(const char* name, char* out);
int make_directories(const char* path);

// 1 copied, 0 failed (also when both names reach the same file).
int copy_file(const char* destination, const char* source);
// 1 when both paths open the same file (volume serial and file index).
int same_file(const char* a, const char* b);
// -1 when the destination exists or the move failed; 0 when moved. The
// source is deleted only after a complete copy.
int move_file(const char* source, const char* destination);

long file_length(FILE* file);
int64_t disk_free_kb(char drive);  // -1 when the query fails
// Formats (at most 2,047 characters) and writes to a low-level file handle.
int fd_printf(int fd, const char* format, ...);

// Test seam: the rename and copy steps of move_file; NULL restores them.
struct MoveFileSteps {
  BOOL(WINAPI* rename)(const char* source, const char* destination);
  int (*copy)(const char* destination, const char* source);
};
void set_move_file_steps(const MoveFileSteps* steps);
