// The look-up form's server definitions and its preference file LDAP.KV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/ctlkit/dlist.h"
#include "forms/lookup/password_field.h"
#include "forms/lookup/pref_file.h"
#include "forms/lookup/search_history.h"

constexpr uint16_t kLdapDefaultPort = 389;

// One definition, a record of a mode-1 dlist; the texts are heap copies
// (never null once initialised) that ldap_server_free releases.
struct ldap_server {
  char* title;
  char* host;
  uint16_t port;
  uint8_t anonymous;  // 1 = bind without a name
  char* bind_name;
  char* password;  // wiped when freed
  char* root;
  // A protected password field that cannot be opened here (another user's
  // file): written back as it was unless a new password is given.
  char* sealed_password;
};

// Port 389, anonymous, every text empty.
void ldap_server_init(ldap_server* server);
void ldap_server_free(ldap_server* server);
// Replaces one of the record's texts; a password's old bytes are wiped.
void ldap_server_set(char** field, std::string_view text);
void ldap_servers_free(dlist* servers);
const char* ldap_server_title(const void* server);

// Reads LDAP.KV's text: the definitions appended to servers (a mode-1
// dlist of ldap_server), the search texts to the history.
void ldap_prefs_read(std::string_view text, dlist* servers, SearchHistory& history, PrefWindow& prefs,
                     const PasswordSeal& seal);
std::string ldap_prefs_write(const dlist* servers, int top, int left, const SearchHistory& history,
                             const PasswordSeal& seal);

constexpr char kLdapPrefsComment[] = "# Velmora Mail LDAP Extension Preferences.";
