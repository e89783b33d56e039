/*
 * Splits the process's command line into UTF-16 words and converts them to UTF-8 or the ANSI code
 * page.
 */
#include "host/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "base/code_page_text.h"

std::vector<std::wstring> command_line_arguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words) return {};
  std::vector<std::wstring> arguments(words, words + count);
  LocalFree(words);
  return arguments;
}

std::string utf8_of(const std::wstring& text) { return from_wide_text(text, CP_UTF8); }

bool ansi_of(const std::wstring& text, std::string& out) {
  BOOL lossy = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a similar-looking letter could replace a missing one without
  // setting lossy, and a path would name another file.
  out = from_wide_text(text, CP_ACP, WC_NO_BEST_FIT_CHARS, &lossy);
  if (lossy || (out.empty() && !text.empty())) {
    out.clear();
    return false;
  }
  return true;
}
