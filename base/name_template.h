// File-name templates with tilde escapes (~F, ~N, ~%NAME%, ~D ...).
#pragma once

#include <cstddef>

// Where the escapes take their values from.
struct NameTemplateSources {
  const char* (*environment)(const char* name);  // NULL when unset
  const char* program_dir;                       // ~A, may be NULL
  unsigned (*random_below)(unsigned n);          // ~D
  const char* date_line;                         // ~Y: the "Date: " line, may be NULL
};

// Copies the template with its escapes replaced into out (at most size - 1
// characters, terminated). Returns the offset of the template's
// terminating NUL.
int expand_name_template_from(char* out, size_t size, const char* name_template, const char* file_path,
                              const char* user_name, const NameTemplateSources& sources);

#ifdef _WIN32
// With the process environment, the program directory, the library's
// random generator and the local date.
int expand_name_template(char* out, size_t size, const char* name_template, const char* file_path,
                         const char* user_name);
#endif
