#include "utf8_convert.h"

#include <windows.h>

#include <vector>

const IconvApi* varn_iconv() {
  static const IconvApi* bound = [] () -> const IconvApi* {
    HMODULE module = LoadLibraryA("iconv.dll");
    if (!module) return nullptr;
    static IconvApi api;
    api.open = reinterpret_cast<IconvApi::OpenFn>(GetProcAddress(module, "libiconv_open"));
    api.convert = reinterpret_cast<IconvApi::ConvertFn>(GetProcAddress(module, "libiconv"));
    api.close = reinterpret_cast<IconvApi::CloseFn>(GetProcAddress(module, "libiconv_close"));
    if (!api.open || !api.convert || !api.close) return nullptr;
    return &api;
  }();
  return bound;
}

namespace {

std::string through_iconv(std::string_view text, const IconvApi& api) {
  const std::string source = "CP" + std::to_string(GetACP());
  void* cd = api.open("UTF-8", source.c_str());
  if (cd == reinterpret_cast<void*>(-1)) return {};
  std::string out(text.size() * 4, '\0');
  std::string in(text);
  char* in_ptr = in.data();
  size_t in_left = in.size();
  char* out_ptr = out.data();
  size_t out_left = out.size();
  const size_t result = api.convert(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  api.close(cd);
  if (result == static_cast<size_t>(-1)) return {};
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
