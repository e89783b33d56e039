// Lodex32's form: the module-wide state of its one open form, the form
// procedure and the server dialogs.
#pragma once

#include <windows.h>

#include <string>

#include "forms/lodex32/ldap_server.h"
#include "forms/lookup/lookup_form.h"

constexpr char kLdapFormClass[] = "wkfdlg_ldap";
constexpr char kLdapCaption[] = "LDAP Client";
constexpr char kLdapPrefsFile[] = "LDAP.KV";
constexpr char kLdapHelpFile[] = "LODEX32.HLP";

// Lodex32 keeps nothing beyond what both look-up forms keep.
struct LdapForm : LookupState {};
LdapForm& ldap_form();

bool ldap_form_register(HINSTANCE instance);
HWND ldap_form_create(HINSTANCE instance, HWND frame);

// The server list with its dialogs; true when it ran.
void ldap_run_server_list(HWND owner);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" INT_PTR WINAPI edit_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font);
