#include "ombrel/request_url.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "ombrel/services/win_text.h"

namespace Ombrel {

namespace {
constexpr int32_t kAnswerNone = 2;
constexpr int32_t kAnswerPlaceholder = 4;  // VarnHtml's reading: the host blocked it
}  // namespace

namespace {
std::u16string NamePart(const std::u16string& text) {
  const size_t slash = text.find_last_of(u"/\\");
  return slash == std::u16string::npos ? text : text.substr(slash + 1);
}
}  // namespace

bool FileNameMatches(const std::u16string& text, const std::u16string& file) {
  const std::u16string name = NamePart(text), other = NamePart(file);
  if (name.empty() || other.empty() || name.size() > other.size()) return false;
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, StrTools::W(name), static_cast<int>(name.size()),
                        StrTools::W(other), static_cast<int>(name.size())) == CSTR_EQUAL;
}

bool IsDefaultBmp(const std::u16string& text) { return FileNameMatches(text, u"Default.bmp"); }

TRequestResult RequestUrlFromHost(const std::string& url, const std::function<int32_t(char* buffer)>& ask) {
  TRequestResult result;
  if (url.empty() || url.size() > kMaxRequestUrl) return result;
  std::vector<char> buffer(kRequestUrlBuffer, '\0');
  std::memcpy(buffer.data(), url.data(), url.size());
  const int32_t answer = ask(buffer.data());
  if (answer == kAnswerNone) return result;
  if (answer == kAnswerPlaceholder) {
    result.Answer = TRequestAnswer::raBlocked;
    return result;
  }
  const void* end = std::memchr(buffer.data(), 0, buffer.size());
  std::string text(buffer.data(), end ? static_cast<const char*>(end) - buffer.data() : buffer.size());
  if (text.empty() || text == url) return result;
  std::u16string wide(text.size(), u'\0');
  int made = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), StrTools::W(wide.data()),
                                 static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(made > 0 ? made : 0));
  if (IsDefaultBmp(wide)) {
    result.Answer = TRequestAnswer::raBlocked;
    return result;
  }
  result.Answer = TRequestAnswer::raFile;
  result.File = std::move(text);
  return result;
}

}  // namespace Ombrel
