#include "zezi/word_list_check.h"

#include <cstdint>

namespace {

bool blank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// The count of the first line: its digits, with blanks around them and
// anything after a blank ignored. 0 when the line holds no such count.
uint64_t read_count(std::FILE* file) {
  int c = std::fgetc(file);
  if (c == 0xEF) {
    if (std::fgetc(file) != 0xBB || std::fgetc(file) != 0xBF) return 0;
    c = std::fgetc(file);
  }
  while (blank(c)) c = std::fgetc(file);
  uint64_t count = 0;
  int digits = 0;
  for (; c >= '0' && c <= '9'; c = std::fgetc(file), ++digits) {
    if (digits < 19) count = count * 10 + static_cast<uint64_t>(c - '0');
    else count = UINT64_MAX;  // larger than any file
  }
  if (digits == 0 || !(c == '\n' || c == EOF || blank(c))) return 0;
  while (c != '\n' && c != EOF) c = std::fgetc(file);
  return count;
}

// True once a line with something besides blanks follows.
bool has_word(std::FILE* file) {
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
    if (!blank(c) && c != '\n') return true;
  return false;
}

}  // namespace

bool word_list_usable(std::FILE* file) {
  if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  if (size <= 0 || std::fseek(file, 0, SEEK_SET) != 0) return false;
  const uint64_t count = read_count(file);
  return count > 0 && count <= static_cast<uint64_t>(size) && has_word(file);
}

bool word_list_usable(const char* path) {
  std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) return false;
  const bool usable = word_list_usable(file);
  std::fclose(file);
  return usable;
}
