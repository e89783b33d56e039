// One directory search as the look-up form runs it: connect, bind, set
// the size limit, search the subtree and turn every entry received into a
// result record, reporting each step in the host's status bar.
#pragma once

#include <windows.h>

#include <cstdint>

#include "forms/ctlkit/dlist.h"

enum : int {
  kSearchNoConnection = -1,
  kSearchBindFailed = 0,
  kSearchDone = 1,
  kSearchFailed = 254,  // also after a size or time limit, with the entries received
};

struct SearchRequest {
  const char* host;
  uint16_t port;
  const char* bind_name;  // null or empty: anonymous
  const char* password;
  const char* root;
  const char* filter;  // in the ANSI code page, as typed
};

// Appends the results (ldap_result records) to results.
int run_ldap_search(HINSTANCE instance, HWND frame, HWND owner, const SearchRequest& request, dlist* results);
