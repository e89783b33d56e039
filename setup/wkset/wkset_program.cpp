#include "setup/wkset/wkset_program.h"

#include "boundary/guard.h"
#include "forms/ctlkit/kit_window.h"
#include "setup/kitset32/dialog_fonts.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/mail_handlers.h"
#include "setup/kitset32/progman_dde.h"
#include "setup/kitset32/setup_commands.h"
#include "setup/kitset32/shell_links.h"
#include "setup/wkset/wkset_ids.h"

namespace {

wkset_refusal_fn refusal_hook = nullptr;
dialog_fonts fonts;

struct dialog_state {
  HINSTANCE instance;
  const wkset_settings* settings;
  wkset_choices choices;
  std::string help_file;  // empty: none
  bool setup = false;
};

void refuse(HWND dialog, HINSTANCE instance) {
  char text[256] = "";
  LoadStringA(instance, IDS_BAD_USER, text, sizeof text);
  if (refusal_hook) refusal_hook(dialog, text);
  else MessageBoxA(dialog, text, "Velmora Mail Workstation Setup", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dialog, IDC_USER_NAME));
}

bool read_choices(HWND dialog, dialog_state& state) {
  char user[128] = "";
  GetDlgItemTextA(dialog, IDC_USER_NAME, user, sizeof user);
  if (!is_valid_user_name(user)) {
    refuse(dialog, state.instance);
    return false;
  }
  state.choices = {IsDlgButtonChecked(dialog, IDC_DESKTOP_ICON) == BST_CHECKED,
                   IsDlgButtonChecked(dialog, IDC_CREATE_GROUP) == BST_CHECKED,
                   IsDlgButtonChecked(dialog, IDC_MAILTO) == BST_CHECKED,
                   IsDlgButtonChecked(dialog, IDC_SENDTO) == BST_CHECKED, user};
  return true;
}

INT_PTR handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lparam);
    const auto& s = *reinterpret_cast<dialog_state*>(lparam)->settings;
    fonts.apply(dialog);
    CheckDlgButton(dialog, IDC_DESKTOP_ICON, s.desktop);
    CheckDlgButton(dialog, IDC_CREATE_GROUP, s.group);
    CheckDlgButton(dialog, IDC_MAILTO, s.mailto);
    CheckDlgButton(dialog, IDC_SENDTO, s.sendto);
    SendDlgItemMessageA(dialog, IDC_USER_NAME, EM_LIMITTEXT, 127, 0);
    center_on_desktop(dialog);
    return TRUE;
  }
  auto* state = reinterpret_cast<dialog_state*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (!state || message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
      if (read_choices(dialog, *state)) {
        state->setup = true;
        EndDialog(dialog, IDOK);
      }
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_HELP_BUTTON:
      if (!state->help_file.empty()) kit_help(dialog, state->help_file.c_str(), HELP_CONTENTS, 0);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK wkset_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("wkset_proc", INT_PTR(FALSE), [&] { return handle(dialog, message, wparam, lparam); });
}

}  // namespace

void set_wkset_refusal(wkset_refusal_fn fn) { refusal_hook = fn; }

void perform_wkset(const wkset_settings& settings, const wkset_choices& choices, const wkset_options& options) {
  const std::string own = options.own_dir.empty() ? program_folder() : options.own_dir;
  const std::string arguments = wkset_arguments(settings, choices.user);
  if (choices.desktop) {
    const std::string desktop = options.desktop_dir.empty() ? desktop_folder() : options.desktop_dir;
    if (!desktop.empty())
      create_shell_link(join_dir(desktop, wkset_title(settings) + ".LNK"), join_dir(settings.base_dir, host_program),
                        arguments.empty() ? arguments : arguments.substr(1), "Run Velmora Mail");
  }
  if (choices.group) {
    progman_client dde;
    dde.make_group(wkset_group_items(settings, choices.user));
  }
  if (choices.mailto) open_mailpick(own, "/Reinstall");
  if (choices.sendto) {
    const std::string sendto = options.sendto_dir.empty() ? sendto_folder() : options.sendto_dir;
    if (!sendto.empty())
      create_shell_link(join_dir(sendto, "Velmora Mail.LNK"), join_dir(settings.base_dir, "SHIPPER.EXE"), "",
                        "Send a file via Velmora Mail");
  }
}

int run_wkset(HINSTANCE instance, const wkset_options& options) {
  fonts.create("MS Sans Serif");
  const std::string own = options.own_dir.empty() ? program_folder() : options.own_dir;
  std::optional<setup_script> file = read_setup_script(own, wkset_file);
  const wkset_settings settings = read_wkset_settings(file.value_or(setup_script("")), own);
  dialog_state state{instance, &settings, {}, {}};
  const std::string help = join_dir(own, "wkset.hlp");
  if (is_file(help)) state.help_file = help;
  DialogBoxParamA(instance, settings.mode == operating_mode::standalone ? "MAIN" : "MAIN2", nullptr, wkset_proc,
                  reinterpret_cast<LPARAM>(&state));
  if (state.setup) perform_wkset(settings, state.choices, options);
  fonts.release();
  return 0;
}
