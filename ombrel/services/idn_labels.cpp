/*
 * Copies a host name while passing each run that starts with "xn--" to a callback, and puts the
 * callback's answer in its place. Text between the runs is copied unchanged.
 */
#include "ombrel/services/idn_labels.h"

#include "ombrel/services/str_search.h"

namespace StrTools {
namespace {

bool IsLabelChar(char16_t c) {
  return c == u'-' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

std::u16string DecodeIdnLabels(const std::u16string& host, const TLabelDecoder& decode) {
  std::u16string out;
  size_t pos = 0;  // 0-based here
  while (pos < host.size()) {
    // TextPosFrom counts from 1 and returns 0 for no match. In "a.xn--bc.d" found is 3, so start
    // is 2 and end becomes 8, at the dot.
    int found = TextPosFrom(u"xn--", host, static_cast<int>(pos) + 1);
    if (found == 0) break;
    size_t start = static_cast<size_t>(found - 1);
    out.append(host, pos, start - pos);
    size_t end = start + 4;
    while (end < host.size() && IsLabelChar(host[end])) ++end;
    std::u16string label = host.substr(start, end - start);
    std::u16string unicode = decode ? decode(label) : std::u16string();
    out += unicode.empty() ? label : unicode;
    pos = end;
  }
  if (pos < host.size()) out.append(host, pos, std::u16string::npos);
  return out;
}

}  // namespace StrTools
