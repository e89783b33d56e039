#include "varnhtml/utf8_convert.h"

#include <windows.h>

#include <vector>

#include "base/module_dir.h"

const IconvApi* varn_iconv() {
  static const IconvApi* bound = [] () -> const IconvApi* {
    // From this module's own directory, never from the search path.
    char dir[MAX_PATH];
    if (!own_module_dir(dir, sizeof dir)) return nullptr;
    const std::string path = std::string(dir) + "\\" + ICONV_DLL_NAME;
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) return nullptr;
    static IconvApi api;
    api.open = reinterpret_cast<LibiconvOpenFn>(GetProcAddress(module, ICONV_OPEN_NAME));
    api.convert = reinterpret_cast<LibiconvFn>(GetProcAddress(module, ICONV_CONVERT_NAME));
    api.close = reinterpret_cast<LibiconvCloseFn>(GetProcAddress(module, ICONV_CLOSE_NAME));
    if (!api.open || !api.convert || !api.close) return nullptr;
    return &api;
  }();
  return bound;
}

namespace {

std::string through_iconv(std::string_view text, const IconvApi& api) {
  const std::string source = "CP" + std::to_string(GetACP());
  void* cd = api.open("UTF-8", source.c_str());
  if (cd == iconv_failed_handle()) return {};
  std::string out(text.size() * 4, '\0');
  std::string in(text);
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t result = api.convert(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  api.close(cd);
  if (result == ICONV_FAILED) return {};
  out.resize(out.size() - out_left);
  return out;
}

std::string through_system(std::string_view text) {
  const int size = static_cast<int>(text.size());
  const int wide_size = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (wide_size <= 0) return {};
  std::vector<wchar_t> wide(static_cast<size_t>(wide_size));
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wide_size);
  std::string out(text.size() * 4, '\0');
  const int written = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, out.data(),
                                          static_cast<int>(out.size()), nullptr, nullptr);
  if (written <= 0) return {};
  out.resize(static_cast<size_t>(written));
  return out;
}

}  // namespace

std::string ConvertToUtf8(std::string_view text, const IconvApi* api) {
  if (text.empty()) return {};
  return api ? through_iconv(text, *api) : through_system(text);
}
