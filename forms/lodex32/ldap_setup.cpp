// The server dialogs: "SETUP" edits one definition, "SETUP1" the list.
#include <cstring>
#include <string>

#include "forms/ctlkit/kit_window.h"
#include "forms/lodex32/ldap_form.h"
#include "forms/lodex32/lodex32_ids.h"
#include "forms/lookup/password_field.h"
#include "forms/lookup/server_list.h"
#include "boundary/guard.h"

namespace {

constexpr DWORD kHelpServerEntry = 2;
constexpr DWORD kHelpServerList = 3;

// Reads at most 255 characters. The stack buffer is wiped because the password comes through here
// too; the returned string is the caller's to wipe.
std::string item_text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  std::string out = text;
  SecureZeroMemory(text, sizeof text);
  return out;
}

// Disabling leaves the texts in place, so a bind name survives a switch to anonymous and take_over
// still stores it.
void enable_bind_fields(HWND dialog) {
  const bool named = IsDlgButtonChecked(dialog, IDC_SETUP_AUTHENTICATED) == BST_CHECKED;
  EnableWindow(GetDlgItem(dialog, IDC_SETUP_BIND_NAME), named);
  EnableWindow(GetDlgItem(dialog, IDC_SETUP_PASSWORD), named);
}

void fill(HWND dialog, const ldap_server* server) {
  SetDlgItemTextA(dialog, IDC_SETUP_TITLE, server->title);
  SetDlgItemTextA(dialog, IDC_SETUP_HOST, server->host);
  SetDlgItemInt(dialog, IDC_SETUP_PORT, server->port, FALSE);
  SetDlgItemTextA(dialog, IDC_SETUP_ROOT, server->root);
  SetDlgItemTextA(dialog, IDC_SETUP_BIND_NAME, server->bind_name);
  // Shown only here, in the masked edit.
  SetDlgItemTextA(dialog, IDC_SETUP_PASSWORD, server->password);
  // The radio button is set before enable_bind_fields, which reads its state. Setting it from code
  // sends no click, so the call has to be made here.
  CheckRadioButton(dialog, IDC_SETUP_ANONYMOUS, IDC_SETUP_AUTHENTICATED,
                   server->anonymous ? IDC_SETUP_ANONYMOUS : IDC_SETUP_AUTHENTICATED);
  enable_bind_fields(dialog);
}

void take_over(HWND dialog, ldap_server* server) {
  ldap_server_set(&server->title, item_text(dialog, IDC_SETUP_TITLE));
  ldap_server_set(&server->host, item_text(dialog, IDC_SETUP_HOST));
  BOOL read = FALSE;
  const UINT port = GetDlgItemInt(dialog, IDC_SETUP_PORT, &read, FALSE);
  // A blank field, 0 or a five-digit number such as 70000 gives the default port 389.
  server->port = read && port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kLdapDefaultPort;
  ldap_server_set(&server->root, item_text(dialog, IDC_SETUP_ROOT));
  server->anonymous = IsDlgButtonChecked(dialog, IDC_SETUP_AUTHENTICATED) == BST_CHECKED ? 0 : 1;
  ldap_server_set(&server->bind_name, item_text(dialog, IDC_SETUP_BIND_NAME));
  std::string password = item_text(dialog, IDC_SETUP_PASSWORD);
  // A password that could not be opened shows as an empty box. If the box is still empty on OK and
  // password was empty too, nothing is touched and sealed_password survives. Typing a password, or
  // clearing one that was shown, takes the branch and drops the sealed text.
  if (!password.empty() || std::strcmp(server->password, "") != 0) {
    ldap_server_set(&server->password, password);
    ldap_server_set(&server->sealed_password, "");  // a new password replaces one this user could not open
  }
  wipe_secret(password);
}

// The record's address arrives with WM_INITDIALOG and is kept in DWLP_USER for later messages.
// Messages sent before that find server null.
INT_PTR handle_edit(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* server = reinterpret_cast<ldap_server*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      if (!lparam) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      apply_dialog_font(dialog, 0);
      // These limits bound typing, not texts set by fill. The 255 below matches item_text, whose
      // 256-byte buffer also needs room for the NUL.
      SendDlgItemMessageA(dialog, IDC_SETUP_TITLE, EM_LIMITTEXT, 79, 0);
      SendDlgItemMessageA(dialog, IDC_SETUP_HOST, EM_LIMITTEXT, 127, 0);
      SendDlgItemMessageA(dialog, IDC_SETUP_PORT, EM_LIMITTEXT, 5, 0);
      for (int id : {IDC_SETUP_BIND_NAME, IDC_SETUP_PASSWORD, IDC_SETUP_ROOT})
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 255, 0);
      fill(dialog, reinterpret_cast<ldap_server*>(lparam));
      center_on_desktop(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_SETUP_ANONYMOUS:
        case IDC_SETUP_AUTHENTICATED: enable_bind_fields(dialog); return TRUE;
        case IDOK:
          // take_over must read the password box before the next line empties it; the other way
          // round, OK would store an empty password. Cancel empties the box as well, so the
          // control does not keep the text.
          if (server) take_over(dialog, server);
          SetDlgItemTextA(dialog, IDC_SETUP_PASSWORD, "");
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          SetDlgItemTextA(dialog, IDC_SETUP_PASSWORD, "");
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDC_SETUP_HELP: {
          LdapForm& form = ldap_form();
          kit_help(dialog, form.help_file.c_str(), HELP_CONTEXT, kHelpServerEntry);
          form.help_shown = true;
          return TRUE;
        }
      }
      return FALSE;
  }
  return FALSE;
}

// Returns true only for OK; a cancelled dialog and one that could not be created both give false.
// The dialog edits the record in place, and only on OK.
bool edit_server(HWND owner, void* record) {
  return DialogBoxParamA(ldap_form().instance, "SETUP", owner, edit_proc, reinterpret_cast<LPARAM>(record)) == IDOK;
}

void init_server(void* record) { ldap_server_init(static_cast<ldap_server*>(record)); }
void free_server(void* record) { ldap_server_free(static_cast<ldap_server*>(record)); }

}  // namespace

extern "C" INT_PTR WINAPI edit_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  // An exception must not unwind into the system's dialog code, so the handler runs inside the
  // guard, with FALSE, meaning not handled, as its fallback value.
  return boundary::Guard("edit_proc", INT_PTR(FALSE), [&] { return handle_edit(dialog, message, wparam, lparam); });
}

void ldap_run_server_list(HWND owner) {
  LdapForm& form = ldap_form();
  // The initialisers go by position. init_server and free_server have the same signature, so
  // swapping them would still compile. The list and the help flag are passed by address and belong
  // to the form.
  ServerListOps ops{&form.servers,          form.frame,      ldap_server_title, init_server, edit_server, free_server,
                    form.help_file.c_str(), kHelpServerList, &form.help_shown};
  run_server_list(form.instance, owner, &ops);
}
