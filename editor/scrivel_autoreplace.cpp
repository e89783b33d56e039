// The autoreplacement exports over one store for the process; the lock
// keeps a caller's thread and the typing window's apart (recursive: the
// control may come back into the editor while a word is replaced).
#include "editor/scrivel_autoreplace.h"

#include <mutex>

#include "boundary/guard.h"
#include "editor/autoreplace.h"
#include "editor/ter_text_control.h"

namespace {

std::recursive_mutex& store_lock() {
  static std::recursive_mutex lock;
  return lock;
}

AutoReplacementStore& store() {
  static AutoReplacementStore s;
  return s;
}

}  // namespace

void autoreplace_in(HWND control) {
  std::lock_guard<std::recursive_mutex> hold(store_lock());
  if (store().empty()) return;
  TerTextControl text(control);
  auto_replace_word(text, store());
}

extern "C" int WINAPI init_autoreplacement(const char* directory, const char* language) {
  return boundary::Guard("init_autoreplacement", 0, [&] {
    std::lock_guard<std::recursive_mutex> hold(store_lock());
    return store().init(directory ? directory : "", language ? language : "");
  });
}

extern "C" int WINAPI import_autoreplacement_file(const char* path) {
  return boundary::Guard("import_autoreplacement_file", 0, [&] {
    if (!path) return 0;
    std::lock_guard<std::recursive_mutex> hold(store_lock());
    return store().import_file(path);
  });
}

extern "C" int WINAPI shutdown_autoreplacement(const char* directory, const char* language) {
  return boundary::Guard("shutdown_autoreplacement", 0, [&] {
    std::lock_guard<std::recursive_mutex> hold(store_lock());
    return store().shutdown(directory ? directory : "", language ? language : "");
  });
}
