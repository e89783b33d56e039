#include "help/kvhelp_editor.h"

namespace {

template <class F>
bool bind(HMODULE module, const char* name, F* slot) {
  *slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return *slot != nullptr;
}

}  // namespace

const kvhelp_editor_api* kvhelp_editor() {
  static const kvhelp_editor_api* bound = []() -> const kvhelp_editor_api* {
    static kvhelp_editor_api api;
    HMODULE module = LoadLibraryA(KVHELP_EDITOR_LIBRARY);
    if (!module) return nullptr;
    bool ok = bind(module, "scrivel_by_rect", &api.by_rect) && bind(module, "tw_reset_editor", &api.reset) &&
              bind(module, "tw_load", &api.load) && bind(module, "tw_save", &api.save) &&
              bind(module, "tw_set_export_data", &api.set_export_data);
    return ok ? &api : nullptr;
  }();
  return bound;
}
