#include "base/config_line.h"

#include <cstring>
#include <strings.h>

#include "base/str_tools.h"
#include "base/ascii_case.h"

namespace {

// Copies [begin, end) with leading and trailing white space removed.
void copy_trimmed(char* out, const char* begin, const char* end) {
  begin = skip_blanks(begin);
  if (begin > end) begin = end;
  size_t n = end - begin;
  std::memcpy(out, begin, n);
  out[n] = 0;
  str_trim_right(out);
}

}  // namespace

int split_config_line(const char* line, char* key, char* value, char separator) {
  if (key) key[0] = 0;
  if (value) value[0] = 0;
  if (!line || !key || !value) return 0;
  char copy[CONFIG_LINE_MAX + 1];
  str_copy_n(copy, line, sizeof copy);
  if (char* comment = std::strchr(copy, '#')) *comment = 0;
  char* at = std::strchr(copy, separator);
  if (!at || !separator) return 0;
  copy_trimmed(key, copy, at);
  copy_trimmed(value, at + 1, copy + std::strlen(copy));
  if (value[0] == '"') {
    size_t n = std::strlen(value);
    std::memmove(value, value + 1, n);
    if (n > 1 && value[n - 2] == '"') value[n - 2] = 0;
  }
  return 1;
}

int find_ini_section(FILE* file, const char* name) {
  if (!file || !name) return 0;
  std::rewind(file);
  char line[181];
  while (std::fgets(line, sizeof line, file)) {
    if (line[0] != '[') continue;
    strip_line_end(line);
    size_t n = std::strlen(line);
    if (n) line[n - 1] = 0;  // the closing bracket
    if (ascii_equal_nocase(line + 1, name)) return 1;
  }
  return 0;
}
