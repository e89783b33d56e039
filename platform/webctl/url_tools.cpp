/*
 * Splits, decodes, resolves and rebuilds UTF-16 addresses as text alone, without opening what they
 * name. SchemeOf steers the rest: file, res: and relative addresses are told apart by its result
 * before the scheme is cut off. Local paths and file addresses convert both ways, FileUrlOf
 * escaping characters that LocalPathOf decodes again. No state is kept between calls.
 */
#include "platform/webctl/url_tools.h"

#include <vector>

#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

bool IsAlpha(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSlash(char16_t c) { return c == '/' || c == '\\'; }

// "C:\" or "C:/" at the start.
bool IsDrivePath(std::u16string_view text) {
  // The slash is required, so "C:" and "C:x" do not count as drive paths.
  return text.size() >= 3 && IsAlpha(text[0]) && text[1] == ':' && IsSlash(text[2]);
}

int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Drops "." and ".." segments of a path that begins with "/".
std::u16string RemoveDots(std::u16string_view path) {
  std::vector<std::u16string_view> parts;
  std::size_t i = 0;
  // The bound is <= so that a trailing slash still yields its empty last segment: "/a/" splits
  // into "", "a", "" and joins back to "/a/".
  while (i <= path.size()) {
    std::size_t j = path.find(u'/', i);
    if (j == std::u16string_view::npos) j = path.size();
    const std::u16string_view seg = path.substr(i, j - i);
    const bool last = j == path.size();
    if (seg == u"..") {
      // The first part is the empty text before the leading slash. Keeping it stops ".." at the
      // root, so "/../x" becomes "/x".
      if (parts.size() > 1) parts.pop_back();
      // A final dot segment names a directory, and the empty part keeps its slash: "/a/b/.."
      // becomes "/a/".
      if (last) parts.push_back(u"");
    } else if (seg == u".") {
      if (last) parts.push_back(u"");
    } else {
      parts.push_back(seg);
    }
    i = j + 1;
  }
  std::u16string out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k) out += u'/';
    out += parts[k];
  }
  return out;
}

}  // namespace

std::u16string SchemeOf(std::u16string_view url) {
  url = Trim(url);
  const std::size_t colon = url.find(u':');
  // A colon at index 1 belongs to a drive letter, so one-letter schemes are refused.
  if (colon == std::u16string_view::npos || colon < 2 || !IsAlpha(url[0])) return {};
  for (std::size_t i = 1; i < colon; ++i) {
    const char16_t c = url[i];
    if (!IsAsciiAlnum(c) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(url.substr(0, colon));
}

std::u16string PercentDecode(std::u16string_view text) {
  // Escapes decode to bytes, read as UTF-8.
  std::string bytes;
  std::u16string out;
  // Neighbouring escapes are gathered before conversion because one character can take several
  // bytes: "%C3%A9" is two bytes but one letter. A literal character ends the run.
  auto flush = [&] {
    if (!bytes.empty()) out += FromUtf8(bytes);
    bytes.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign without two hex digits after it is copied as it stands, so "100%" and "%zz"
    // pass unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int h = HexValue(text[i + 1]);
      const int l = HexValue(text[i + 2]);
      if (h >= 0 && l >= 0) {
        bytes += static_cast<char>(h * 16 + l);
        i += 2;
        continue;
      }
    }
    flush();
    out += text[i];
  }
  flush();
  return out;
}

bool IsRemoteFileForm(std::u16string_view url) {
  url = Trim(url);
  if (url.size() >= 2 && IsSlash(url[0]) && IsSlash(url[1])) return true;
  if (SchemeOf(url) != u"file") return false;
  // The address is already trimmed, so "file:" is exactly its first five characters.
  std::u16string_view rest = url.substr(5);
  if (rest.size() < 2 || !IsSlash(rest[0]) || !IsSlash(rest[1])) return false;
  rest.remove_prefix(2);
  const std::size_t end = rest.find_first_of(u"/\\");
  const std::u16string_view host = rest.substr(0, end);
  if (host.empty()) {
    // "file:////host/share" is a UNC path too.
    return rest.size() >= 2 && IsSlash(rest[0]) && IsSlash(rest[1]);
  }
  if (EqualNoCase(host, u"localhost")) return false;
  // "file://C:/x", the old form of a drive address.
  return !(host.size() == 2 && IsAlpha(host[0]) && host[1] == ':');
}

std::optional<std::u16string> LocalPathOf(std::u16string_view url) {
  url = Trim(url);
  if (IsRemoteFileForm(url)) return std::nullopt;
  std::u16string path;
  if (IsDrivePath(url)) {
    path = std::u16string(url);
  } else if (SchemeOf(url) == u"file") {
    // The fragment goes before decoding, so an escaped "%23" stays part of the file name. A plain
    // drive path skips both steps and keeps "#" and "%" literally.
    std::u16string_view rest = WithoutFragment(url.substr(5));
    if (rest.size() >= 2 && IsSlash(rest[0]) && IsSlash(rest[1])) {
      rest.remove_prefix(2);
      if (StartsNoCase(rest, u"localhost")) rest.remove_prefix(9);
    }
    while (!rest.empty() && IsSlash(rest[0])) rest.remove_prefix(1);
    path = PercentDecode(rest);
    if (!IsDrivePath(path)) {
      // "file:///C|/x" is the other old spelling of a drive.
      if (path.size() >= 3 && IsAlpha(path[0]) && path[1] == '|' && IsSlash(path[2])) path[1] = ':';
      else return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // Unifying the slashes first lets the next test catch doubled ones of either kind, including
  // those decoded from "%2F" or "%5C".
  for (char16_t& c : path)
    if (c == '/') c = '\\';
  // A decoded address could still spell another machine or a device.
  if (path.find(u"\\\\") != std::u16string::npos || path.find(u'\0') != std::u16string::npos) return std::nullopt;
  return path;
}

// Escapes just the characters that would read back differently: a raw "#" would start a fragment,
// and a raw "%" an escape. The path is not checked for a drive.
std::u16string FileUrlOf(std::u16string_view path) {
  std::u16string out = u"file:///";
  for (char16_t c : path) {
    if (c == '\\') out += u'/';
    else if (c == ' ') out += u"%20";
    else if (c == '%') out += u"%25";
    else if (c == '#') out += u"%23";
    else out += c;
  }
  return out;
}

// The result is a view into the caller's text and must not outlive it.
std::u16string_view WithoutFragment(std::u16string_view url) {
  const std::size_t hash = url.find(u'#');
  return hash == std::u16string_view::npos ? url : url.substr(0, hash);
}

std::u16string ResolveUrl(std::u16string_view baseIn, std::u16string_view refIn) {
  std::u16string_view ref = Trim(refIn);
  std::u16string base = IsDrivePath(baseIn) ? FileUrlOf(baseIn) : std::u16string(Trim(baseIn));
  // Drive paths have no scheme, so without this test "C:\x" would be merged as a relative
  // reference.
  if (IsDrivePath(ref)) return FileUrlOf(ref);
  if (!SchemeOf(ref).empty()) return std::u16string(ref);
  const std::u16string scheme = SchemeOf(base);
  if (scheme.empty()) return std::u16string(ref);
  std::u16string refText(ref);
  if (scheme == u"file")
    for (char16_t& c : refText)
      if (c == '\\') c = '/';
  const std::size_t afterScheme = scheme.size() + 1;
  if (base.compare(afterScheme, 2, u"//") != 0) return refText;  // mailto:, about: ...
  if (refText.empty()) return std::u16string(WithoutFragment(base));
  std::size_t pathStart = base.find(u'/', afterScheme + 2);
  const std::size_t tail = base.find_first_of(u"?#", afterScheme + 2);
  if (pathStart == std::u16string::npos || (tail != std::u16string::npos && tail < pathStart))
    pathStart = tail == std::u16string::npos ? base.size() : tail;
  const std::u16string authority = base.substr(0, pathStart);  // "http://host"
  std::u16string path = base.substr(pathStart, tail == std::u16string::npos ? std::u16string::npos : tail - pathStart);
  if (tail != std::u16string::npos && tail < pathStart) path.clear();
  if (refText.compare(0, 2, u"//") == 0) return scheme + u":" + refText;
  if (refText[0] == '#') return std::u16string(WithoutFragment(base)) + refText;
  if (refText[0] == '?') return authority + (path.empty() ? u"/" : path) + refText;
  std::u16string merged;
  if (refText[0] == '/') {
    merged = refText;
  } else {
    const std::size_t slash = path.rfind(u'/');
    merged = (slash == std::u16string::npos ? u"/" : path.substr(0, slash + 1)) + refText;
  }
  // Dots resolve in the path alone, not in a query or fragment.
  const std::size_t q = merged.find_first_of(u"?#");
  const std::u16string rest = q == std::u16string::npos ? u"" : merged.substr(q);
  return authority + RemoveDots(merged.substr(0, q)) + rest;
}

std::optional<ResAddress> ParseResUrl(std::u16string_view url) {
  url = Trim(url);
  if (SchemeOf(url) != u"res") return std::nullopt;
  std::u16string_view rest = url.substr(4);
  if (rest.size() < 2 || rest[0] != '/' || rest[1] != '/') return std::nullopt;
  rest.remove_prefix(2);
  // The first raw slash ends the module, so slashes inside the module must be escaped, while the
  // name may contain further ones. Both parts are decoded only after cutting, so an escaped "/",
  // "?" or "#" does not split them.
  const std::size_t slash = rest.find(u'/');
  if (slash == std::u16string_view::npos) return std::nullopt;
  ResAddress out;
  out.module = PercentDecode(rest.substr(0, slash));
  std::u16string_view name = rest.substr(slash + 1);
  const std::size_t cut = name.find_first_of(u"?#");
  if (cut != std::u16string_view::npos) name = name.substr(0, cut);
  out.name = PercentDecode(name);
  if (out.name.empty()) return std::nullopt;
  return out;
}

}  // namespace webctl::standin
