// Restoring a saved message's addresses on any HTML: the first line is the
// placeholder's address, the rest the HTML.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ombrel/saved_html.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t line = input.find('\n');
  std::string placeholder = line == std::string::npos ? "res://x/blankimg.bmp" : input.substr(0, line);
  std::string html = line == std::string::npos ? input : input.substr(line + 1);
  OmbrelHost::RestoreOriginalUrls(html, "res://x/warnpage.htm", placeholder);
  return 0;
}
