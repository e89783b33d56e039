// The PH form's server definitions and its preference file PH.KV.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/ctlkit/dlist.h"
#include "forms/lookup/pref_file.h"
#include "forms/lookup/search_history.h"

constexpr int32_t kPhDefaultPort = 105;

// A record of a mode-1 dlist; the texts are heap copies that
// ph_server_free releases.
struct ph_server {
  char* title;
  char* host;
  int32_t port;
};

void ph_server_init(ph_server* server);  // port 105, empty texts
void ph_server_free(ph_server* server);
void ph_server_set(char** field, std::string_view text);
void ph_servers_free(dlist* servers);
const char* ph_server_title(const void* server);
// The definition whose title, as the server combo shows it ("[No title]"
// for an untitled one), is the given text; null when none is.
ph_server* ph_server_titled(const dlist* servers, std::string_view shown);

void ph_prefs_read(std::string_view text, dlist* servers, SearchHistory& history, PrefWindow& prefs);
std::string ph_prefs_write(const dlist* servers, int top, int left, const SearchHistory& history);

constexpr char kPhPrefsComment[] = "# Velmora Mail PH Extension Preferences.";
