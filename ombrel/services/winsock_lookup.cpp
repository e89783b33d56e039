#include "ombrel/services/winsock_lookup.h"

#include <windows.h>

#include "ombrel/services/url_routines.h"
#include "ombrel/services/web_status.h"
#include "ombrel/services/winsock_tools.h"

namespace UrlLists {
namespace {

std::string Utf8(const std::u16string& text) {
  if (text.empty()) return {};
  auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::u16string FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<wchar_t*>(out.data()),
                      size);
  return out;
}

class TWinSockResolver : public TNameResolver {
 public:
  uint32_t QueryBlockList(const std::u16string& domain, const std::u16string& zone, uint32_t& error) override {
    uint32_t address = WinSockTools::QueryBlockList(Utf8(domain), Utf8(zone));
    error = GetLastError();
    return address;
  }
  std::u16string GetHostNameByAddr(const std::u16string& text, uint32_t& error) override {
    std::string answer = WinSockTools::GetHostNameByAddr(Utf8(text));
    error = GetLastError();
    return FromUtf8(answer);
  }
  // The status line never stays blank for an error the system has no text for.
  std::u16string ErrorText(uint32_t error) override {
    std::u16string text = ReadWebData::GetInetErrorText(error);
    return text.empty() && error ? ReadWebData::ComposeStatusText(u"", error) : text;
  }
};

}  // namespace

TNameResolver& WinSockResolver() {
  static TWinSockResolver resolver;
  return resolver;
}

}  // namespace UrlLists
