// Lodex32's form: the module-wide state of its one open form, the form
// procedure and the server dialogs.
#pragma once

#include <windows.h>

#include <string>

#include "forms/ctlkit/dlist.h"
#include "forms/lodex32/ldap_server.h"
#include "forms/lookup/search_history.h"

constexpr char kLdapFormClass[] = "wkfdlg_ldap";
constexpr char kLdapCaption[] = "LDAP Client";
constexpr char kLdapPrefsFile[] = "LDAP.KV";
constexpr char kLdapHelpFile[] = "LODEX32.HLP";

struct LdapForm {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND form = nullptr;
  HFONT font = nullptr;
  HFONT previous_header_font = nullptr;
  HWND last_focus = nullptr;
  dlist servers{};  // ldap_server records
  dlist results{};  // ldap_result records
  SearchHistory history;
  LdapPrefs prefs;
  std::string help_file;
  bool help_shown = false;
  bool initialised = false;  // WM_FM_INIT ran: the preferences are the form's to write
};
LdapForm& ldap_form();

bool ldap_form_register(HINSTANCE instance);
HWND ldap_form_create(HINSTANCE instance, HWND frame);

// The server list with its dialogs; true when it ran.
void ldap_run_server_list(HWND owner);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" INT_PTR WINAPI edit_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font);
