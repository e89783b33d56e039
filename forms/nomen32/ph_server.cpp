/*
 * Keeps the list of server definitions and converts it, with the search history and window
 * position, from and to the text of the preference file. A ph_server owns two heap texts:
 * ph_server_init must run before ph_server_set replaces them, and ph_server_free ends their life.
 * Reading appends to the list it is given and does not empty it first.
 */
#include "forms/nomen32/ph_server.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "forms/lookup/heap_text.h"
#include "forms/lookup/pref_file.h"

namespace {

// An empty, zero or unreadable port is the PH port.
int32_t port_of(const std::string& text) {
  char* end = nullptr;
  const long port = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character that is no digit, so "105x" gives 105; "70000" is out of
  // range and gives the default.
  return end == text.c_str() || port <= 0 || port > 65535 ? kPhDefaultPort : static_cast<int32_t>(port);
}

}  // namespace

void ph_server_init(ph_server* server) {
  server->title = heap_text("");
  server->host = heap_text("");
  server->port = kPhDefaultPort;
}

void ph_server_free(ph_server* server) {
  free_heap_text(&server->title, false);
  free_heap_text(&server->host, false);
}

void ph_server_set(char** field, std::string_view text) { replace_heap_text(field, text, false); }

void ph_servers_free(dlist* servers) {
  // The texts go first, because they are reached through the nodes that dlist_free_all takes away.
  for (dlist_node* node = servers->first; node; node = node->next)
    if (node->data) ph_server_free(static_cast<ph_server*>(node->data));
  dlist_free_all(servers);
}

const char* ph_server_title(const void* server) {
  return server ? text_or_empty(static_cast<const ph_server*>(server)->title) : "";
}

ph_server* ph_server_titled(const dlist* servers, std::string_view shown) {
  for (dlist_node* node = servers->first; node; node = node->next) {
    auto* server = static_cast<ph_server*>(node->data);
    if (!server) continue;
    const char* title = text_or_empty(server->title);
    // With equal titles the first definition in the list is found.
    if (*title ? shown == title : shown == "[No title]") return server;
  }
  return nullptr;
}

void ph_prefs_read(std::string_view text, dlist* servers, SearchHistory& history, PrefWindow& prefs) {
  const PrefContent content = pref_read(text, 3);
  for (const std::vector<std::string>& fields : content.directories) {
    ph_server server;
    ph_server_init(&server);
    ph_server_set(&server.title, fields[0]);
    ph_server_set(&server.host, fields[1]);
    server.port = port_of(fields[2]);
    // Once appended, the texts belong to the list and ph_servers_free releases them; after a
    // failed append they must be released here.
    if (!dlist_append(servers, &server)) ph_server_free(&server);
  }
  for (const std::string& entry : content.search_for) history.add_loaded(entry);
  // Without a window position in the text, the caller's values stay as they were.
  if (content.window_set) prefs = content;
}

std::string ph_prefs_write(const dlist* servers, int top, int left, const SearchHistory& history) {
  std::vector<std::string> values;
  for (dlist_node* node = servers->first; node; node = node->next) {
    const auto* server = static_cast<const ph_server*>(node->data);
    if (!server) continue;
    values.push_back(pref_directory_value(
        {text_or_empty(server->title), text_or_empty(server->host), std::to_string(server->port)}));
  }
  return pref_write(kPhPrefsComment, values, top, left, history.texts());
}
