#include "base/iconv_loader.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <strings.h>

#include "base/module_dir.h"
#include "base/path_tools.h"
#include "base/ascii_case.h"

namespace {

struct Binding {
  HMODULE module = nullptr;
  LibiconvOpenFn open = nullptr;
  LibiconvFn convert = nullptr;
  LibiconvCloseFn close = nullptr;
};

Binding binding;

bool is_ucs(const char* set) { return set && ascii_starts_nocase(set, "UCS"); }

size_t ucs_units(const char* text) {
  size_t n = 0;
  while (text[2 * n] || text[2 * n + 1]) ++n;
  return n;
}

// Copies 16-bit units up to a zero unit or size / 2 - 1 units and
// terminates; returns the units before the terminator.
int copy_units(char* out, int size, const char* units, size_t available) {
  size_t room = size / 2 ? static_cast<size_t>(size / 2 - 1) : 0;
  size_t n = 0;
  while (n < room && n < available && (units[2 * n] || units[2 * n + 1])) ++n;
  std::memcpy(out, units, 2 * n);
  if (size >= 2) out[2 * n] = out[2 * n + 1] = 0;
  return static_cast<int>(n);
}

int convert(char* out, int out_size, const char* text, const char* target, const char* source, bool translit) {
  const int failure = translit ? 0 : -1;
  if (!out || out_size <= 0) return failure;
  if (!text) text = "";
  if (!target) target = ICONV_DEFAULT_TARGET;
  const size_t in_bytes = is_ucs(source) ? 2 * ucs_units(text) : std::strlen(text);
  auto unconverted = [&] {
    if (is_ucs(source)) copy_units(out, out_size, text, in_bytes / 2);
    else {
      size_t n = in_bytes < static_cast<size_t>(out_size - 1) ? in_bytes : out_size - 1;
      std::memcpy(out, text, n);
      out[n] = 0;
    }
    return failure;
  };
  if (!iconv_loaded() || !source) return unconverted();
  std::string target_name = translit ? std::string(target) + "//IGNORE//TRANSLIT" : target;
  iconv_handle cd = binding.open(target_name.c_str(), source);
  if (cd == iconv_failed_handle()) return unconverted();
  // Two zero bytes past the output room keep a full result terminated.
  char buffer[ICONV_BUFFER_SIZE + 2] = {};
  char* in = const_cast<char*>(text);
  size_t in_left = in_bytes;
  char* result = buffer;
  size_t room = ICONV_BUFFER_SIZE;
  size_t status = binding.convert(cd, &in, &in_left, &result, &room);
  binding.close(cd);
  if (status == ICONV_FAILED) return unconverted();
  size_t produced = result - buffer;
  if (is_ucs(target)) return copy_units(out, out_size, buffer, produced / 2);
  size_t n = strnlen(buffer, produced);
  if (n > static_cast<size_t>(out_size - 1)) n = out_size - 1;
  std::memcpy(out, buffer, n);
  out[n] = 0;
  return static_cast<int>(n);
}

}  // namespace

int iconv_load_from(const char* directory) {
  iconv_unload();
  char path[MAX_PATH];
  path_join_n(path, sizeof path, directory, ICONV_DLL_NAME);
  HMODULE module = LoadLibraryA(path);
  if (!module) return 0;
  binding.open = reinterpret_cast<LibiconvOpenFn>(GetProcAddress(module, ICONV_OPEN_NAME));
  binding.convert = reinterpret_cast<LibiconvFn>(GetProcAddress(module, ICONV_CONVERT_NAME));
  binding.close = reinterpret_cast<LibiconvCloseFn>(GetProcAddress(module, ICONV_CLOSE_NAME));
  binding.module = module;
  if (!binding.open || !binding.convert || !binding.close) {
    iconv_unload();
    return 0;
  }
  return 1;
}

int iconv_load() {
  char directory[MAX_PATH];
  // Only the library's own directory: a same-named DLL elsewhere on the
  // search path (the current directory) is never taken.
  if (!own_module_dir(directory, sizeof directory)) return 0;
  return iconv_load_from(directory);
}

int iconv_unload() {
  if (binding.module) FreeLibrary(binding.module);
  binding = Binding{};
  return 1;
}

int iconv_loaded() { return binding.open && binding.convert && binding.close; }

iconv_handle iconv_open_bound(const char* to_code, const char* from_code) {
  return iconv_loaded() ? binding.open(to_code, from_code) : iconv_failed_handle();
}

size_t iconv_bound(iconv_handle cd, char** in, size_t* in_left, char** out, size_t* out_left) {
  return iconv_loaded() ? binding.convert(cd, in, in_left, out, out_left) : ICONV_FAILED;
}

int iconv_close_bound(iconv_handle cd) { return iconv_loaded() ? binding.close(cd) : -1; }

int convert_charset_translit(char* out, int out_size, const char* text, const char* target, const char* source) {
  return convert(out, out_size, text, target, source, true);
}

int convert_charset(char* out, int out_size, const char* text, const char* target, const char* source) {
  return convert(out, out_size, text, target, source, false);
}
