/*
 * Cuts URLs into parts and joins them by plain string search, without validating or decoding
 * anything. SplitUrl does the parsing; UrlScheme calls it, and UrlJoin takes the base's scheme
 * from there before it resolves dot segments in the joined text. UrlBase, UrlHasScheme and
 * UrlScheme first drop the query, so that slashes and colons behind a "?" cannot mislead their
 * searches. No state is kept between calls.
 */
#include "htmlengine/url_subs.h"

#include "base/nth_position.h"
#include "htmlengine/text_compare.h"

namespace htmlengine::URLSubs {
namespace {

constexpr auto npos = std::string::npos;

std::string CutAtQuery(std::string_view s) {
  std::size_t q = s.find('?');
  return std::string(q == npos ? s : s.substr(0, q));
}

// Removes the first "/../" until none is left, then the first "/./" until
// none is left; root is the 0-based index of the root's "/". One pass each:
// the text is copied forward and every removal only shortens the copy's
// tail, where the next occurrence must begin.
void RemoveDotSegments(std::string& s, std::size_t root) {
  auto endsWith = [](const std::string& t, std::string_view tail) {
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
  };
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    out += c;
    if (!endsWith(out, "/../")) continue;
    std::size_t d = out.size() - 4;
    if (d > root) {
      std::size_t seg = out.rfind('/', d - 1);  // at least the root's "/"
      out.resize(seg + 1);                      // npos + 1: nothing kept
    } else {
      out.resize(d + 1);
    }
  }
  s.clear();
  for (char c : out) {
    s += c;
    if (endsWith(s, "/./")) s.resize(s.size() - 2);
  }
}

}  // namespace

std::string UrlBase(std::string_view url) {
  std::string s = CutAtQuery(Trim(url));
  std::size_t dbl = s.find("//");
  std::size_t min = dbl == npos ? 1 : dbl + 2;  // 0-based
  std::size_t last = s.rfind('/');
  if (last != npos && last >= min) return s.substr(0, last + 1);
  return s + "/";
}

std::string UrlJoin(std::string_view baseIn, std::string_view referenceIn) {
  std::string base = Trim(baseIn);
  std::string scheme = UrlScheme(base);
  std::size_t root;
  std::size_t sep = base.find("://");
  if (StartsTextAscii(base, "file:///")) root = base.find('/', 8);
  else if (sep != npos) root = base.find('/', sep + 3);
  else root = base.find('/');
  if (root == npos) {
    base += '/';
    root = base.size() - 1;
  } else if (base.back() != '/') {
    base += '/';
  }

  std::string ref = Trim(referenceIn);
  std::string result;
  if (ref.empty() || ref[0] != '/') result = base + ref;
  else if (ref.size() > 1 && ref[1] == '/') result = (scheme == "file" ? std::string("file:///") : scheme + ":") + ref;
  else result = base.substr(0, root + 1) + ref.substr(1);
  RemoveDotSegments(result, root);
  return result;
}

bool UrlHasScheme(std::string_view reference) {
  std::string s = CutAtQuery(reference);
  std::size_t sep = s.find("://");
  if (sep != npos && sep < s.find('/')) return true;
  return LowerCase(s).find("mailto:") != npos;
}

std::string UrlScheme(std::string_view url) { return LowerCase(SplitUrl(CutAtQuery(url)).scheme); }

TUrlParts SplitUrl(std::string_view url) {
  TUrlParts p;
  if (url.empty()) return p;
  std::string rest;
  std::size_t sep = url.find("://");
  if (sep != npos) {
    p.scheme = std::string(url.substr(0, sep));
    rest = std::string(url.substr(sep + 3));
  } else if (url[0] == '/') {
    p.scheme = "http";
    if (url.size() < 2 || url[1] != '/') {
      p.path = std::string(url);
      return p;
    }
    rest = std::string(url.substr(2));  // the authority follows "//"
  } else {
    std::string lower = LowerCase(url.substr(0, 7));
    for (const char* s : {"http:", "https:"}) {
      std::string_view prefix(s);
      if (lower.compare(0, prefix.size(), prefix) != 0) continue;
      p.scheme = std::string(prefix.substr(0, prefix.size() - 1));
      rest = std::string(url.substr(prefix.size()));
      if (rest.empty() || rest[0] != '/') {
        p.path = rest;
        return p;
      }
      // "://" was handled above, so just one "/" follows here: "http:/x" gets an empty host and
      // the path "/x".
      break;
    }
    if (p.scheme.empty()) {
      if (lower == "mailto:") {
        p.scheme = "mailto";
        p.path = std::string(url.substr(7));
        return p;
      }
      rest = std::string(url);
    }
  }
  std::size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  if (slash != npos) p.path = rest.substr(slash);

  std::size_t colon = authority.rfind(':');
  std::size_t at = authority.rfind('@');
  if (colon == npos && at == npos) {
    p.host = authority;
    return p;
  }
  std::size_t hostStart = at == npos ? 0 : at + 1;
  // A colon before the "@" belongs to the password: "u:p@h:80" gives port "80" and host "h", while
  // "u:p@h" gives no port.
  if (colon != npos && (at == npos || colon > at)) {
    p.port = authority.substr(colon + 1);
    p.host = authority.substr(hostStart, colon - hostStart);
  } else {
    p.host = authority.substr(hostStart);
  }
  if (at != npos) {
    std::string info = authority.substr(0, at);
    std::size_t c = info.find(':');
    p.user = info.substr(0, c);
    if (c != npos) p.password = info.substr(c + 1);
  }
  return p;
}

std::size_t NthPosition(std::string_view pattern, std::string_view text, int n) {
  return nth_position(pattern, text, n);
}

}  // namespace htmlengine::URLSubs
