/*
 * Splits an address by trying its forms in a fixed order: relative to the base path, scheme with
 * "://", leading slash, known prefixes, and last a bare host. ParseUrl picks the form and passes
 * text that starts with a host to split_host_part. Decoding is chosen per branch: a path that
 * follows a host stays encoded, as do file and cid paths, while relative and host-less paths are
 * decoded.
 */
#include "varnhtml/url_parse.h"

#include <cctype>
#include <cstdint>

#include "base/ascii_case.h"
#include "base/nth_position.h"

namespace {

bool is_scheme_char(char c) {
  return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Base cut after its last "/", or "/" when it has none.
std::string cut_after_last_slash(std::string_view base) {
  const size_t slash = base.rfind('/');
  return slash == std::string_view::npos ? std::string("/") : std::string(base.substr(0, slash + 1));
}

void split_host_part(std::string_view h, UrlParts& parts) {
  // A "?" also ends the host: "h?q=1" gives Host "h" and Path "?q=1".
  const size_t end = h.find_first_of("/?");
  if (end == std::string_view::npos) {
    parts.Host = PercentDecode(h);
    return;
  }
  parts.Path = std::string(h.substr(end));
  const std::string_view a = h.substr(0, end);
  const size_t c = a.rfind(':');
  const size_t t = a.rfind('@');
  if (c == std::string_view::npos && t == std::string_view::npos) {
    parts.Host = PercentDecode(a);
    return;
  }
  // A colon counts as the port's only after the last "@". "u:p@h:81/x" gives Port "81" and Host
  // "h"; in "u:p@h/x" the last colon belongs to the user part, so Port stays empty.
  if (c != std::string_view::npos && (t == std::string_view::npos || t < c)) {
    parts.Port = std::string(a.substr(c + 1));
    const size_t host_start = t == std::string_view::npos ? 0 : t + 1;
    parts.Host = std::string(a.substr(host_start, c - host_start));
    if (t == std::string_view::npos) return;
  } else {
    parts.Host = PercentDecode(a.substr(t + 1));
  }
  // Reached only when there is an "@", so t is a valid position here.
  const std::string_view user_info = a.substr(0, t);
  // The first colon divides, so a password may hold colons: "u:a:b" gives User "u" and Pass "a:b".
  const size_t colon = user_info.find(':');
  if (colon == std::string_view::npos) {
    parts.User = std::string(user_info);
  } else {
    parts.User = std::string(user_info.substr(0, colon));
    parts.Pass = std::string(user_info.substr(colon + 1));
  }
}

}  // namespace

std::string PercentDecode(std::string_view text) {
  // One pass: out holds the result so far and ends in the "%" being tried
  // while in holds the rest. A decoded "%" is tried again with the
  // characters after it, as when the search restarts at the first "%".
  const size_t first = text.find('%');
  if (first == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, first + 1));
  size_t in = first + 1;
  for (;;) {
    if (in + 2 > text.size()) break;  // "%" among the last two characters
    const int hi = hex_value(text[in]);
    const int lo = hex_value(text[in + 1]);
    // A "%" without two hexadecimal digits ends the decoding, and the rest is copied as it stands:
    // "%zz%41" comes back unchanged.
    if (hi < 0 || lo < 0) break;
    in += 2;
    out.back() = static_cast<char>(hi * 16 + lo);
    // Goes round again without copying, so the new "%" takes the next two characters: "%2541"
    // becomes "%41" and then "A".
    if (out.back() == '%') continue;
    const size_t next = text.find('%', in);
    if (next == std::string_view::npos) {
      out.append(text.substr(in));
      return out;
    }
    out.append(text.substr(in, next + 1 - in));
    in = next + 1;
  }
  out.append(text.substr(in));
  return out;
}

size_t NthPos(std::string_view sub, std::string_view text, int n) { return nth_position(sub, text, n); }

void ParseUrl(std::string_view url, UrlParts& parts) {
  // Copied before the reset, as Path is both input and output. For the same reason url must not be
  // a view into parts.
  const std::string base = parts.Path;
  parts = UrlParts{};
  if (url.empty()) return;

  if (starts_with(url, "./")) {
    parts.Path = PercentDecode(cut_after_last_slash(base) + std::string(url.substr(2)));
    return;
  }
  if (starts_with(url, "../")) {
    // With base "/a/b/c.htm", "../x.gif" starts from "/a/b/", goes up to "/a/" and gives
    // "/a/x.gif". Further "../" steps stop at "/", because cutting an empty string gives "/"
    // again.
    std::string b = cut_after_last_slash(base);
    std::string_view rest = url.substr(3);
    for (;;) {
      if (!b.empty()) b.pop_back();
      b = cut_after_last_slash(b);
      if (!starts_with(rest, "../")) break;
      rest.remove_prefix(3);
    }
    parts.Path = PercentDecode(b + std::string(rest));
    return;
  }

  const size_t marker = url.find("://");
  if (marker != std::string_view::npos) {
    bool scheme = true;
    for (size_t i = 0; i < marker; ++i) scheme = scheme && is_scheme_char(url[i]);
    if (scheme) {
      parts.Proto = std::string(url.substr(0, marker));
      split_host_part(url.substr(marker + 3), parts);
      return;
    }
    parts.Proto = "http";
  }

  if (url[0] == '/') {
    parts.Proto = "http";
    // One slash is a path on no named host; two slashes, as in "//h/x", put a host first.
    if (url.size() < 2 || url[1] != '/') {
      parts.Path = PercentDecode(url);
      return;
    }
    split_host_part(url.substr(2), parts);
    return;
  }

  // Eight characters cover the longest prefix compared, the 7 of "mailto:". The parts are still
  // cut from url, so they keep their case.
  const std::string head = lower_copy(url.substr(0, 8));
  if (url.size() >= 2 && url[1] == ':') {
    parts.Proto = "file";
    parts.Path = std::string(url.substr(2));
  } else if (starts_with(head, "http:")) {
    parts.Proto = "http";
    if (url.size() < 7 || url[6] != '/') parts.Path = PercentDecode(url.substr(5));
    else split_host_part(url.substr(7), parts);
  } else if (starts_with(head, "https:")) {
    parts.Proto = "https";
    if (url.size() < 8 || url[7] != '/') parts.Path = PercentDecode(url.substr(6));
    else split_host_part(url.substr(8), parts);
  } else if (starts_with(head, "mailto:")) {
    parts.Proto = "mailto";
    parts.Host = PercentDecode(url.substr(7));
  } else if (starts_with(head, "file:")) {
    parts.Proto = "file";
    parts.Path = std::string(url.substr(5));
  } else if (starts_with(head, "callto:")) {
    parts.Proto = "callto";
    parts.Host = PercentDecode(url.substr(7));
  } else if (starts_with(head, "skype:")) {
    parts.Proto = "skype";
    parts.Host = PercentDecode(url.substr(6));
  } else if (starts_with(head, "cid:")) {
    parts.Proto = "cid";
    parts.Path = std::string(url.substr(4));
  } else if (starts_with(head, "data:")) {
    parts.Proto = "data";
    parts.Path = PercentDecode(url.substr(5));
  } else {
    split_host_part(url, parts);
  }
}
