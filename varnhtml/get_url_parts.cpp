#include "varnhtml/get_url_parts.h"

#include "base/ascii_case.h"

namespace {

bool starts_with_lower(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lower_copy(text.substr(0, prefix.size())) == prefix;
}

// "host:digits" with a valid port number: the host is cut there.
void split_port(GetUrlParts& parts) {
  const size_t colon = parts.host.rfind(':');
  if (colon == std::string::npos || colon + 1 == parts.host.size() || parts.host.size() - colon - 1 > 5) return;
  unsigned value = 0;
  for (size_t i = colon + 1; i < parts.host.size(); ++i) {
    const char c = parts.host[i];
    if (c < '0' || c > '9') return;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return;
  parts.port = static_cast<uint16_t>(value);
  parts.host.resize(colon);
}

}  // namespace

GetUrlParts SplitGetUrl(std::string_view url) {
  GetUrlParts parts;
  if (starts_with_lower(url, "http://")) url.remove_prefix(7);
  else if (starts_with_lower(url, "https://")) url.remove_prefix(8);
  if (url.empty()) return parts;
  if (url.back() == '/') url.remove_suffix(1);
  const size_t slash = url.find('/');
  parts.host = std::string(url.substr(0, slash));
  split_port(parts);
  if (slash == std::string_view::npos) {
    parts.base_location = parts.host;
    return parts;
  }
  const std::string_view rest = url.substr(slash + 1);
  parts.path = "/" + std::string(rest);
  const size_t last = rest.rfind('/');
  parts.base_location =
      last == std::string_view::npos ? parts.host : parts.host + "/" + std::string(rest.substr(0, last));
  return parts;
}

uint32_t OpenURLOptionFlag(TOpenURLOptionStyle option) {
  switch (option) {
    case TOpenURLOptionStyle::ouCacheIfNetFail: return 0x10000;
    case TOpenURLOptionStyle::ouHyperLink: return 0x400;
    case TOpenURLOptionStyle::ouIgnoreCertCNInvalid: return 0x1000;
    case TOpenURLOptionStyle::ouIgnoreCertDateInvalid: return 0x2000;
    case TOpenURLOptionStyle::ouIgnoreRedirectToHTTPS: return 0x4000;
    case TOpenURLOptionStyle::ouIgnoreRedirectToHTTP: return 0x8000;
    case TOpenURLOptionStyle::ouKeepConnection: return 0x400000;
    case TOpenURLOptionStyle::ouMustCacheRequest: return 0x10;
    case TOpenURLOptionStyle::ouNeedFile: return 0x10;
    case TOpenURLOptionStyle::ouNoAuth: return 0x40000;
    case TOpenURLOptionStyle::ouNoAutoRedirect: return 0x200000;
    case TOpenURLOptionStyle::ouNoCacheWrite: return 0x4000000;
    case TOpenURLOptionStyle::ouNoCookies: return 0x80000;
    case TOpenURLOptionStyle::ouNoUI: return 0x200;
    case TOpenURLOptionStyle::ouPragmaNoCache: return 0x100;
    case TOpenURLOptionStyle::ouResyncronize: return 0x800;
    case TOpenURLOptionStyle::ouSecure: return 0x800000;
  }
  return 0;
}

uint32_t TOpenURLOptions::Flags() const {
  uint32_t flags = 0;
  for (unsigned m = 0; m <= static_cast<unsigned>(TOpenURLOptionStyle::ouSecure); ++m)
    if ((bits_ >> m) & 1u) flags |= OpenURLOptionFlag(static_cast<TOpenURLOptionStyle>(m));
  return flags;
}

uint32_t AccessTypeOf(TOpenOptions option) {
  switch (option) {
    case TOpenOptions::ooDirect: return 1;
    case TOpenOptions::ooPreconfig: return 0;
    case TOpenOptions::ooPreconfigWithNoAutoProxy: return 4;
    case TOpenOptions::ooProxy: return 3;
  }
  return 0;
}
