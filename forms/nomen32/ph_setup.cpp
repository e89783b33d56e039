// The server dialogs: "SETUP" edits one definition, "SETUP1" the list,
// owned by the host's main window.
#include <string>

#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/nomen32/nomen32_ids.h"
#include "forms/nomen32/ph_form.h"
#include "forms/lookup/server_list.h"
#include "boundary/guard.h"

namespace {

constexpr DWORD kHelpServers = 1;  // the entry and the list dialog alike

std::string item_text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The record comes in as the dialog's creation parameter and is kept in DWLP_USER for the later
// messages; until WM_INITDIALOG has stored it, the pointer is null. The record is written only on
// OK, so Cancel leaves it as it was.
INT_PTR handle_edit(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* server = reinterpret_cast<ph_server*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lparam);
      server = reinterpret_cast<ph_server*>(lparam);
      if (!server) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      apply_dialog_font(dialog, 0);
      // The title and host limits of 79 and 127 characters fit the 256-byte buffer of item_text
      // with its terminator.
      SendDlgItemMessageA(dialog, IDC_PH_SETUP_TITLE, EM_LIMITTEXT, 79, 0);
      SendDlgItemMessageA(dialog, IDC_PH_SETUP_HOST, EM_LIMITTEXT, 127, 0);
      // Five digits still allow 99999, so OK checks the range again.
      SendDlgItemMessageA(dialog, IDC_PH_SETUP_PORT, EM_LIMITTEXT, 5, 0);
      SetDlgItemTextA(dialog, IDC_PH_SETUP_TITLE, server->title);
      SetDlgItemTextA(dialog, IDC_PH_SETUP_HOST, server->host);
      SetDlgItemInt(dialog, IDC_PH_SETUP_PORT, static_cast<UINT>(server->port), FALSE);
      center_on_desktop(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK: {
          if (server) {
            ph_server_set(&server->title, item_text(dialog, IDC_PH_SETUP_TITLE));
            ph_server_set(&server->host, item_text(dialog, IDC_PH_SETUP_HOST));
            BOOL read = FALSE;
            const UINT port = GetDlgItemInt(dialog, IDC_PH_SETUP_PORT, &read, FALSE);
            // An empty field, 0 or a number above 65535 becomes the PH port: "0" is stored as 105.
            server->port = read && port > 0 && port <= 65535 ? static_cast<int32_t>(port) : kPhDefaultPort;
          }
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDC_PH_SETUP_HELP: {
          PhForm& form = ph_form();
          kit_help(dialog, form.help_file.c_str(), HELP_CONTEXT, kHelpServers);
          form.help_shown = true;
          return TRUE;
        }
      }
      return FALSE;
  }
  return FALSE;
}

// True only for OK. Cancel and a dialog that could not be created (DialogBoxParamA returns -1 or
// 0) both count as not edited.
bool edit_server(HWND owner, void* record) {
  return DialogBoxParamA(ph_form().instance, "SETUP", owner, edit_proc, reinterpret_cast<LPARAM>(record)) == IDOK;
}

void init_server(void* record) { ph_server_init(static_cast<ph_server*>(record)); }
void free_server(void* record) { ph_server_free(static_cast<ph_server*>(record)); }

}  // namespace

extern "C" INT_PTR WINAPI edit_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("edit_proc", INT_PTR(FALSE), [&] { return handle_edit(dialog, message, wparam, lparam); });
}

void ph_run_server_list() {
  PhForm& form = ph_form();
  // The host's main window is asked for at each call; the form itself is the owner when the host
  // returns none.
  HWND owner = reinterpret_cast<HWND>(SendMessageA(form.frame, WM_F_GETWINDOW, 0, 0));
  // The list dialog gets the address of the form's help_shown flag, the same one handle_edit sets,
  // so help opened from either dialog is noted in one place.
  ServerListOps ops{&form.servers,          form.frame,   ph_server_title, init_server, edit_server, free_server,
                    form.help_file.c_str(), kHelpServers, &form.help_shown};
  run_server_list(form.instance, owner ? owner : form.form, &ops);
}
