/*
 * Parses arbitrary URLs, with or without a base path already set in parts, and fails only on a
 * crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "varnhtml/url_parse.h"

// Input: base path, a newline, then the URL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t newline = text.find('\n');
  UrlParts parts;
  std::string_view url = text;
  if (newline != std::string_view::npos) {
    parts.Path = std::string(text.substr(0, newline));
    url = text.substr(newline + 1);
  }
  ParseUrl(url, parts);
  // The count runs from -3 to 3, so zero and negative values are tried too.
  NthPos("/", url, static_cast<int>(size % 7) - 3);
  return 0;
}
