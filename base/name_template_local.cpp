#include <cstdlib>

#include "base/local_dates.h"
#include "base/name_template.h"
#include "base/random_tools.h"
#include "base/tools_settings.h"

int expand_name_template(char* out, size_t size, const char* name_template, const char* file_path,
                         const char* user_name) {
  char date_line[DATE_LINE_SIZE];
  format_date_line(date_line);
  NameTemplateSources sources{[](const char* name) -> const char* { return std::getenv(name); }, tools_program_dir(),
                              random_below, date_line};
  return expand_name_template_from(out, size, name_template, file_path, user_name, sources);
}
