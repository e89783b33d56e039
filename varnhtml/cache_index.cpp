#include "varnhtml/cache_index.h"
#include "base/ascii_case.h"

#include <cctype>

CacheIndexLine ParseCacheIndex(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {};
  return {std::string(line.substr(0, tab)), std::string(FileNamePart(line.substr(tab + 1)))};
}

std::string FormatCacheIndex(std::string_view key, std::string_view data_file) {
  std::string line(key);
  line += '\t';
  line += data_file;
  line += "\r\n";
  return line;
}

bool CacheFileNumber(std::string_view name, uint32_t& number) {
  size_t at = 0;
  while (at + 3 <= name.size()) {
    if (ascii_equal_nocase(name.substr(at, 3), "rmt")) break;
    ++at;
  }
  if (at + 3 > name.size()) return false;
  uint64_t n = 0;
  size_t digits = 0;
  for (size_t i = at + 3; i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10; ++i, ++digits)
    n = n * 10 + static_cast<uint64_t>(name[i] - '0');
  if (digits == 0 || n > 0xFFFFFFFFu) return false;
  number = static_cast<uint32_t>(n);
  return true;
}

std::string CacheDataFileName(uint32_t number) { return "rmt" + std::to_string(number) + ".tmp"; }
std::string CacheIndexFileName(uint32_t number) { return "rmt" + std::to_string(number) + ".cac"; }

std::string_view FileNamePart(std::string_view path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
