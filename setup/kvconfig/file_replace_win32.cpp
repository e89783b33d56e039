/*
 * Carries out the rename and delete steps of a replacing write with Win32 calls, returning "" or
 * the system's message.
 */
#include <windows.h>

#include "setup/kvconfig/file_store.h"

namespace {

std::string last_error_text(const char* what, const std::string& path) {
  // Read first, before another call can change the thread's last error.
  DWORD code = GetLastError();
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                 nullptr);
  // System messages end in a line break, which the loop below strips.
  std::string message = std::string(what) + " " + path + ": " + text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

}  // namespace

std::string move_file_replacing(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return "";
  return last_error_text("cannot replace", to);
}

std::string delete_file(const std::string& path) {
  if (DeleteFileA(path.c_str())) return "";
  DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return "";
  // Puts the code back, because last_error_text fetches it again itself.
  SetLastError(code);
  return last_error_text("cannot delete", path);
}
