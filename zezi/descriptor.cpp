#include "zezi/descriptor.h"

#include <cstdlib>
#include <cstring>

#include "base/config_line.h"
#include "base/path_tools.h"
#include "base/str_tools.h"

namespace {
bool same_nocase(const char* a, const char* b) { return compare_nocase_n(a, b, CONFIG_LINE_MAX + 1) == 0; }
}  // namespace

void read_descriptor_line(const char* line, DescriptorValues& values) {
  char key[CONFIG_LINE_MAX + 1];
  char value[CONFIG_LINE_MAX + 1];
  if (!split_config_line(line, key, value, ':')) return;
  if (same_nocase(key, "ZeziFile")) values.zezi_file = value;
  else if (same_nocase(key, "AffFile")) values.aff_file = value;
  else if (same_nocase(key, "Name")) values.name = value;
  else if (same_nocase(key, "Charset")) values.charset = same_nocase(value, "UTF-8") ? "" : value;
  else if (same_nocase(key, "Flags")) values.flags = static_cast<int32_t>(std::strtol(value, nullptr, 10));
}

std::string descriptor_id(const std::string& zezi_file) {
  char id[42];
  str_copy_n(id, file_name_part(zezi_file.c_str()), sizeof id);
  if (char* dot = const_cast<char*>(file_extension(id))) *dot = '\0';
  return id;
}
