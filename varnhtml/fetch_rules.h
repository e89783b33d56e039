// The arithmetic and text rules of the picture fetchers that need no
// network: request flags, content types, proxy settings, the realm of an
// authentication challenge and the credentials kept for each asker.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

// WinInet flags of the run-time reader's open-URL call.
constexpr uint32_t kFlagMakePersistent = 0x02000000, kFlagNoCookies = 0x80000, kFlagResynchronize = 0x800,
                   kFlagNoUi = 0x200, kFlagCacheAsync = 0x80, kFlagNoAutoRedirect = 0x200000,
                   kFlagNoCacheWrite = 0x4000000, kFlagFromCache = 0x1000000, kFlagReload = 0x80000000;

// Flags of the first open (from the cache) and of the retry (reload).
uint32_t ReaderOpenFlags(bool follow_redirections, bool wantiecache, bool first_open);

// The download component's headers name the type as "content-type: image/…":
// the 9 characters after "content-type: ", else empty.
std::string GetUrlContentType(std::string_view raw_headers);

// The picture type from the address's path: "image/" + its extension.
std::string ContentTypeFromPath(std::string_view url);

// "host:port" as the proxyserver setting holds it.
struct ProxySetting {
  std::string host;  // before the first ":"
  std::string port;  // at most 5 characters after it
};
ProxySetting SplitProxySetting(std::string_view setting);

// The realm of a "Basic realm=..." challenge (quoted or bare), else empty.
std::string ChallengeRealm(std::string_view challenge);

// Who asks for credentials: a server or a proxy, with its host, port and realm.
enum class CredentialKind { server, proxy };
struct CredentialKey {
  CredentialKind kind;
  std::string host;  // compared without regard to case
  uint16_t port;
  std::string realm;
  bool operator<(const CredentialKey& other) const;
};

struct Credentials {
  std::string user;
  std::string password;
};

// Kept in memory for the life of the module, never logged or written; a
// pair serves only the asker it was entered for.
class CredentialStore {
 public:
  const Credentials* Find(const CredentialKey& key) const;
  void Store(const CredentialKey& key, Credentials credentials);
  void Forget(const CredentialKey& key) { pairs_.erase(key); }
  void Clear() { pairs_.clear(); }

 private:
  std::map<CredentialKey, Credentials> pairs_;
};
CredentialStore& credential_store();

// The port of an address's host part: the written one, else the scheme's.
uint16_t UrlPort(std::string_view proto, std::string_view port);
