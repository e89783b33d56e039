/*
 * Turns the preference text into a list of server records and back, and manages the heap texts
 * each record owns. A record goes through ldap_server_init first, because ldap_server_set replaces
 * the text already there. Reading and writing share one order of seven fields: title, host, port,
 * anonymous flag, bind name, password, root.
 */
#include "forms/lodex32/ldap_server.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "forms/lookup/heap_text.h"
#include "forms/lookup/pref_file.h"

namespace {

// Leading digits are enough: "636x" gives 636. A text without a number, or one above 65535 such as
// "70000", falls back to 389.
uint16_t port_of(const std::string& text) {
  char* end = nullptr;
  const unsigned long port = std::strtoul(text.c_str(), &end, 10);
  if (end == text.c_str() || port > 65535) return kLdapDefaultPort;
  return static_cast<uint16_t>(port);
}

}  // namespace

// Overwrites the pointers without releasing them, so it is meant for a fresh record, not one that
// still holds texts.
void ldap_server_init(ldap_server* server) {
  std::memset(server, 0, sizeof *server);
  server->port = kLdapDefaultPort;
  server->anonymous = 1;
  for (char** field :
       {&server->title, &server->host, &server->bind_name, &server->password, &server->root, &server->sealed_password})
    *field = heap_text("");
}

void ldap_server_free(ldap_server* server) {
  free_heap_text(&server->title, false);
  free_heap_text(&server->host, false);
  free_heap_text(&server->bind_name, false);
  free_heap_text(&server->password, true);
  free_heap_text(&server->root, false);
  free_heap_text(&server->sealed_password, false);
}

// Every field may hold a secret's bytes as far as this knows.
void ldap_server_set(char** field, std::string_view text) { replace_heap_text(field, text, true); }

// The texts are released first, while the records that point to them can still be reached through
// the list.
void ldap_servers_free(dlist* servers) {
  for (dlist_node* node = servers->first; node; node = node->next)
    if (node->data) ldap_server_free(static_cast<ldap_server*>(node->data));
  dlist_free_all(servers);
}

const char* ldap_server_title(const void* server) {
  return server ? text_or_empty(static_cast<const ldap_server*>(server)->title) : "";
}

void ldap_prefs_read(std::string_view text, dlist* servers, SearchHistory& history, PrefWindow& prefs,
                     const PasswordSeal& seal) {
  PrefContent content = pref_read(text, 7);
  for (std::vector<std::string>& fields : content.directories) {
    ldap_server server;
    ldap_server_init(&server);
    ldap_server_set(&server.title, fields[0]);
    ldap_server_set(&server.host, fields[1]);
    server.port = port_of(fields[2]);
    // An empty flag field is allowed: index 0 then yields the NUL character, and the server counts
    // as not anonymous.
    server.anonymous = fields[3][0] == 'Y' || fields[3][0] == 'y';
    ldap_server_set(&server.bind_name, fields[4]);
    std::string password;
    // When the field cannot be opened, password stays empty and the raw field is kept;
    // ldap_prefs_write relies on that pair to write the field back unchanged.
    if (password_field_read(fields[5], seal, password) == PasswordRead::unreadable)
      ldap_server_set(&server.sealed_password, fields[5]);
    else ldap_server_set(&server.password, password);
    wipe_secret(password);
    wipe_secret(fields[5]);
    ldap_server_set(&server.root, fields[6]);
    // Once appended, the texts belong to the list and ldap_servers_free releases them; if the
    // append fails they are still owned here.
    if (!dlist_append(servers, &server)) ldap_server_free(&server);
  }
  for (const std::string& entry : content.search_for) history.add_loaded(entry);
  if (content.window_set) prefs = content;
}

std::string ldap_prefs_write(const dlist* servers, int top, int left, const SearchHistory& history,
                             const PasswordSeal& seal) {
  std::vector<std::string> values;
  for (dlist_node* node = servers->first; node; node = node->next) {
    const auto* server = static_cast<const ldap_server*>(node->data);
    if (!server) continue;
    std::string password = text_or_empty(server->password);
    // A password in the clear wins and is sealed anew. Only without one does the kept sealed
    // field, or an empty text, go out.
    std::string field =
        password.empty() ? text_or_empty(server->sealed_password) : password_field_write(password, seal);
    wipe_secret(password);
    values.push_back(pref_directory_value({text_or_empty(server->title), text_or_empty(server->host),
                                           std::to_string(server->port), server->anonymous ? "Y" : "N",
                                           text_or_empty(server->bind_name), field, text_or_empty(server->root)}));
  }
  return pref_write(kLdapPrefsComment, values, top, left, history.texts());
}
