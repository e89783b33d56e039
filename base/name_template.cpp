#include "base/name_template.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/path_tools.h"
#include "base/ascii_case.h"

int expand_name_template_from(char* out, size_t size, const char* name_template, const char* file_path,
                              const char* user_name, const NameTemplateSources& sources) {
  if (!name_template) name_template = "";
  if (!file_path) file_path = "";
  if (!user_name) user_name = "";
  std::string result;
  const char* p = name_template;
  while (*p) {
    if (*p != '~') {
      result += *p++;
      continue;
    }
    char escape = p[1];
    if (!escape) {  // a tilde at the end is dropped
      ++p;
      break;
    }
    p += 2;
    switch (ascii_upper(escape)) {
      case '%': {
        const char* end = std::strchr(p, '%');
        if (!end) end = p + std::strlen(p);
        std::string name(p, end);
        name = upper_copy(name);
        const char* value = sources.environment ? sources.environment(name.c_str()) : nullptr;
        if (value) result += value;
        p = *end ? end + 1 : end;
        break;
      }
      case '8':
      case 'U': result.append(user_name, strnlen(user_name, 8)); break;
      case 'A':
        if (sources.program_dir) result += sources.program_dir;
        break;
      case 'D': {
        char hex[8];
        unsigned n = sources.random_below ? sources.random_below(65535) : 0;
        std::snprintf(hex, sizeof hex, "%04X", n & 0xFFFF);
        result += hex;
        break;
      }
      case 'F': result += file_path; break;
      case 'N': result += user_name; break;
      case 'X': result += file_name_part(file_path); break;
      case 'Y': {
        const char* date = sources.date_line ? sources.date_line : "";
        if (std::strncmp(date, "Date: ", 6) == 0) date += 6;
        result += '"';
        result += date;
        result += '"';
        break;
      }
      case '~': result += '~'; break;
      default:
        if (std::isdigit(static_cast<unsigned char>(escape))) {
          result += '~';
          result += escape;
        }
        break;  // any other escape is dropped with its tilde
    }
  }
  if (out && size) std::snprintf(out, size, "%s", result.c_str());
  return static_cast<int>(std::strlen(name_template));
}
