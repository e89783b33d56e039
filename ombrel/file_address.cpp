#include "ombrel/file_address.h"

#include "base/ascii_case.h"

namespace OmbrelHost {

namespace {

bool IsSlash(char16_t c) { return c == u'/' || c == u'\\'; }

bool IsDrivePath(std::u16string_view path) {
  return path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
         path[1] == u':' && IsSlash(path[2]);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Escaped slashes and letters decide as much as plain ones do: the path
// is decoded before Windows sees it.
std::u16string DecodeAscii(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      int value = HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]);
      if (value > 0 && value < 0x80) {
        out += static_cast<char16_t>(value);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

TFileAddress ClassifyFileAddress(const std::u16string& address) {
  const std::u16string decoded = DecodeAscii(address);
  std::u16string_view text(decoded);
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  if (text.size() >= 2 && IsSlash(text[0]) && IsSlash(text[1])) return TFileAddress::RemoteFile;
  if (IsDrivePath(text)) return TFileAddress::LocalFile;
  if (!ascii_starts_nocase(text, u"file:")) return TFileAddress::NotFile;
  std::u16string_view rest = text.substr(5);
  if (rest.size() >= 2 && IsSlash(rest[0]) && IsSlash(rest[1])) {
    rest.remove_prefix(2);
    size_t slash = 0;
    while (slash < rest.size() && !IsSlash(rest[slash])) ++slash;
    std::u16string_view host = rest.substr(0, slash);
    // "file://C:\x" names the drive where a host would stand.
    if (host.size() == 2 && IsDrivePath(rest)) return TFileAddress::LocalFile;
    if (!host.empty() && !ascii_equal_nocase(host, u"localhost")) return TFileAddress::RemoteFile;
    rest.remove_prefix(slash);
  }
  // What is left is the path: a second pair of slashes is a UNC path again.
  if (rest.size() >= 2 && IsSlash(rest[0]) && IsSlash(rest[1])) return TFileAddress::RemoteFile;
  return TFileAddress::LocalFile;
}

}  // namespace OmbrelHost
