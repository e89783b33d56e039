// The timestamped log file: one line per call, appended under a lock.
#pragma once

// Appends "hh:mm:ss.mmm: " + the formatted text (at most 1,099 characters)
// + LF to the file; nothing when it cannot be opened.
void log_message(const char* path, const char* format, ...);
