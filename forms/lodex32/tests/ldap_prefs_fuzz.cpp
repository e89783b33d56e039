// LDAP.KV's reader on any bytes, and the writer on what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/lodex32/ldap_server.h"

namespace {
// Sealing is a plain copy here, so the input's bytes reach the parser unchanged.
bool protect(const std::string& clear, std::string& sealed) {
  sealed = clear;
  return true;
}
bool unprotect(const std::string& sealed, std::string& clear) {
  clear = sealed;
  // Fails for an empty text or one starting with x, so inputs can also reach the path for
  // unreadable passwords.
  return !sealed.empty() && sealed[0] != 'x';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PasswordSeal seal{protect, unprotect};
  // A new list for every input, freed at the end, so runs do not affect each other.
  dlist servers;
  dlist_init(&servers, sizeof(ldap_server), DLIST_COPY, 0);
  SearchHistory history;
  PrefWindow prefs;
  ldap_prefs_read(std::string(reinterpret_cast<const char*>(data), size), &servers, history, prefs, seal);
  ldap_prefs_write(&servers, prefs.top, prefs.left, history, seal);
  ldap_servers_free(&servers);
  return 0;
}
