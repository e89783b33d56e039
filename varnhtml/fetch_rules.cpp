#include "varnhtml/fetch_rules.h"

#include "base/ascii_case.h"
#include "varnhtml/url_parse.h"

uint32_t ReaderOpenFlags(bool follow_redirections, bool wantiecache, bool first_open) {
  uint32_t flags = kFlagMakePersistent | kFlagNoCookies | kFlagResynchronize | kFlagNoUi | kFlagCacheAsync;
  if (!follow_redirections) flags |= kFlagNoAutoRedirect;
  if (!wantiecache) flags |= kFlagNoCacheWrite;
  return flags | (first_open ? kFlagFromCache : kFlagReload);
}

std::string GetUrlContentType(std::string_view raw_headers) {
  const std::string lower = lower_copy(raw_headers);
  if (lower.find("content-type: image/") == std::string::npos) return {};
  const size_t at = lower.find("content-type: image/") + 14;
  return lower.substr(at, 9);
}

std::string ContentTypeFromPath(std::string_view url) {
  UrlParts parts;
  ParseUrl(url, parts);
  std::string_view path = parts.Path;
  const size_t query = path.find('?');
  if (query != std::string_view::npos) path = path.substr(0, query);
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "image/";
  return "image/" + std::string(path.substr(dot + 1));
}

ProxySetting SplitProxySetting(std::string_view setting) {
  const size_t colon = setting.find(':');
  if (colon == std::string_view::npos) return {std::string(setting), {}};
  return {std::string(setting.substr(0, colon)), std::string(setting.substr(colon + 1, 5))};
}

std::string ChallengeRealm(std::string_view challenge) {
  const std::string lower = lower_copy(challenge);
  const size_t at = lower.find("realm=");
  if (at == std::string::npos) return {};
  std::string_view rest = challenge.substr(at + 6);
  if (!rest.empty() && rest.front() == '"') {
    rest.remove_prefix(1);
    return std::string(rest.substr(0, rest.find('"')));
  }
  return std::string(rest.substr(0, rest.find_first_of(", \r\n")));
}

bool CredentialKey::operator<(const CredentialKey& other) const {
  return std::make_tuple(kind, lower_copy(host), port, realm) <
         std::make_tuple(other.kind, lower_copy(other.host), other.port, other.realm);
}

const Credentials* CredentialStore::Find(const CredentialKey& key) const {
  const auto found = pairs_.find(key);
  return found == pairs_.end() ? nullptr : &found->second;
}

void CredentialStore::Store(const CredentialKey& key, Credentials credentials) { pairs_[key] = std::move(credentials); }

CredentialStore& credential_store() {
  static CredentialStore store;
  return store;
}

uint16_t UrlPort(std::string_view proto, std::string_view port) {
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9' || value > 65535) return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (!port.empty()) return value <= 65535 ? static_cast<uint16_t>(value) : 0;
  return lower_copy(proto) == "https" ? 443 : 80;
}
