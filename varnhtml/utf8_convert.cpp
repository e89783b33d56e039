/*
 * Turns text of the system code page into UTF-8, through libiconv when varn_iconv binds it, else
 * by way of wide text. ConvertToUtf8 chooses by the pointer alone: a failed libiconv conversion
 * gives empty text and does not fall back to the system.
 */
#include "varnhtml/utf8_convert.h"

#include <windows.h>

#include <vector>

#include "base/module_dir.h"
#include "base/code_page_text.h"
#include "varnhtml/load_settings.h"

bool IconvToUtf8(const IconvApi& api, const std::string& from, std::string_view text, size_t factor, std::string& out) {
  void* cd = api.open("UTF-8", from.c_str());
  if (cd == iconv_failed_handle()) return false;
  // Ten bytes with factor 4 get 56; the spare 16 leave room even for very short text.
  out.assign(text.size() * factor + 16, '\0');
  std::string in(text);
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t result = api.convert(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  // Closed before the result is tested, so a failed conversion frees the descriptor too.
  api.close(cd);
  if (result == ICONV_FAILED) return false;
  // out_left is the unused room: 56 bytes with 45 left give a result of 11.
  out.resize(out.size() - out_left);
  return true;
}

const IconvApi* varn_iconv() {
  // From the host's base directory, or this module's own before a viewer
  // named one; never from the search path. Bound again at every use, as a
  // later viewer may name another base.
  std::string dir = module_directories().base;
  if (dir.empty()) {
    char own[MAX_PATH];
    if (!own_module_dir(own, sizeof own)) return nullptr;
    dir = std::string(own) + "\\";
  }
  const std::string path = dir + ICONV_DLL_NAME;
  // Looking for a loaded module first keeps repeated binding from adding a library reference each
  // time.
  HMODULE module = GetModuleHandleA(path.c_str());
  if (!module) module = LoadLibraryA(path.c_str());
  if (!module) return nullptr;
  // One table for all callers: a later call rewrites the entries behind pointers handed out
  // earlier.
  static IconvApi api;
  api.open = reinterpret_cast<LibiconvOpenFn>(GetProcAddress(module, ICONV_OPEN_NAME));
  api.convert = reinterpret_cast<LibiconvFn>(GetProcAddress(module, ICONV_CONVERT_NAME));
  api.close = reinterpret_cast<LibiconvCloseFn>(GetProcAddress(module, ICONV_CLOSE_NAME));
  if (!api.open || !api.convert || !api.close) return nullptr;
  return &api;
}

namespace {

std::string through_iconv(std::string_view text, const IconvApi& api) {
  std::string out;
  return IconvToUtf8(api, "CP" + std::to_string(GetACP()), text, 4, out) ? out : std::string();
}

std::string through_system(std::string_view text) { return from_wide_text(to_wide_text(text), CP_UTF8); }

}  // namespace

std::string ConvertToUtf8(std::string_view text, const IconvApi* api) {
  if (text.empty()) return {};
  return api ? through_iconv(text, *api) : through_system(text);
}
