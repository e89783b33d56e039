#include "ombrel/services/url_text.h"

#include "base/ascii_case.h"
#include "ombrel/services/str_numbers.h"

namespace ReadWebData {
namespace {

bool IsDeviceName(std::u16string base) {
  base = lower_copy(base);
  if (base == u"con" || base == u"prn" || base == u"aux" || base == u"nul") return true;
  return base.size() == 4 && (base.compare(0, 3, u"com") == 0 || base.compare(0, 3, u"lpt") == 0) && base[3] >= u'1' &&
         base[3] <= u'9';
}

// The value of the parameter name in query (which begins with "?").
std::u16string QueryValue(const std::u16string& query, const std::u16string& name) {
  const std::u16string key = name + u"=";
  for (size_t at = ascii_find_nocase(query, key); at != std::u16string::npos;
       at = ascii_find_nocase(query, key, at + 1)) {
    if (at == 0 || (query[at - 1] != u'?' && query[at - 1] != u'&')) continue;
    const size_t start = at + key.size();
    const size_t end = query.find(u'&', start);
    std::u16string value = query.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (!value.empty()) return value;
  }
  return {};
}

}  // namespace

std::u16string SafeUrlFileName(const std::u16string& url) {
  std::u16string name = url.substr(0, url.find_first_of(u"?#"));
  const size_t slash = name.rfind(u'/');
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  for (char16_t& c : name)
    if (c < 32 || std::u16string_view(u"*/:<>?\\|\"").find(c) != std::u16string_view::npos) c = u'_';
  if (name.empty() || name == u"." || name == u".." || name.back() == u'.' || name.back() == u' ') return {};
  if (IsDeviceName(name.substr(0, name.find(u'.')))) return {};
  return name;
}

TMailToUrl ParseMailToText(const std::u16string& canonical) {
  TMailToUrl m;
  const size_t at = ascii_find_nocase(canonical, u"mailto:");
  if (at == std::u16string::npos) return m;
  const size_t start = at + 7;
  const size_t question = canonical.find(u'?', start);
  if (question == std::u16string::npos) {
    m.Address = canonical.substr(start);
    return m;
  }
  m.Address = canonical.substr(start, question - start);
  const std::u16string query = canonical.substr(question);
  if (m.Address.empty()) m.Address = QueryValue(query, u"to");
  m.Subject = QueryValue(query, u"subject");
  m.Body = QueryValue(query, u"body");
  m.BCC = QueryValue(query, u"bcc");
  m.CC = QueryValue(query, u"cc");
  return m;
}

std::u16string ProxyFromList(const std::u16string& list) {
  std::u16string lower = lower_copy(list);
  const size_t at = lower.find(u"http=");
  if (at == std::u16string::npos) return lower;
  const size_t start = at + 5;
  return lower.substr(start, lower.find(u' ', start) - start);
}

std::u16string StripLeadingBlanks(const std::u16string& url) {
  auto hex = [](char16_t c) {
    return c < 128 && std::u16string_view(u"0123456789abcdefABCDEF").find(c) != std::u16string_view::npos;
  };
  auto stripped = [](int c) { return (c >= 1 && c <= 32) || c == 160; };
  size_t i = 0;
  while (i < url.size()) {
    if (stripped(url[i])) {
      ++i;
    } else if (url[i] == u'%' && i + 2 < url.size() && hex(url[i + 1]) && hex(url[i + 2]) &&
               stripped(StrTools::HexDigitValue(url[i + 1]) * 16 + StrTools::HexDigitValue(url[i + 2]))) {
      i += 3;
    } else {
      break;
    }
  }
  return url.substr(i);
}

std::u16string AddHttpPrefix(const std::u16string& text) {
  return ascii_starts_nocase(text, u"www.") ? u"http://" + text : text;
}

bool IsNumericHost(const std::u16string& host) {
  auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  return !host.empty() && digit(host.front()) && digit(host.back());
}

}  // namespace ReadWebData
