#include "base/log_file.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "base/once_lock.h"

namespace {
constexpr size_t kTextMax = 1099;
}

void log_message(const char* path, const char* format, ...) {
  if (!path || !format) return;
  static OnceLock lock;
  OnceLock::Guard guard(lock);
  char text[kTextMax + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  FILE* file = std::fopen(path, "at");
  if (!file) return;
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::fprintf(file, "%02d:%02d:%02d.%03d: %s\n", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, text);
  std::fclose(file);
}
