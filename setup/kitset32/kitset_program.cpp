#include "setup/kitset32/kitset_program.h"

#include <commctrl.h>

#include "base/ascii_case.h"
#include "setup/kitset32/gauge.h"
#include "setup/kitset32/install_files.h"
#include "setup/kitset32/installation.h"
#include "setup/kitset32/kitset_dialogs.h"
#include "setup/kitset32/kitset_ids.h"
#include "setup/kitset32/progman_dde.h"
#include "setup/kitset32/setup_commands.h"
#include "setup/kitset32/setup_runner.h"
#include "setup/kitset32/shell_links.h"
#include "setup/kitset32/wizard.h"
#include "setup/kvconfig/base_dir_registry.h"

namespace {

BOOL CALLBACK find_host(HWND window, LPARAM found) {
  char name[64] = "", title[256] = "";
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpiA(name, "FRAME") != 0) return TRUE;
  GetWindowTextA(window, title, sizeof title);
  if (upper_copy(title).find("VELMORA MAIL") == std::string::npos) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

struct existing_installation {
  std::string base_dir;
  operating_mode mode = operating_mode::standalone;
};

std::optional<existing_installation> find_installation() {
  std::optional<std::string> dir = installer_base_dir();
  if (!dir || dir->empty()) return std::nullopt;
  std::string where;
  for (const std::string& candidate : {*dir, join_dir(*dir, "PROGRAMS")})
    if (is_file(join_dir(candidate, host_program))) {
      where = candidate;
      break;
    }
  if (where.empty()) return std::nullopt;
  existing_installation found{*dir};
  if (is_file(join_dir(where, "BINDRY32.DLL"))) found.mode = operating_mode::bindery;
  else if (is_file(join_dir(where, "NDSDIR32.DLL"))) found.mode = operating_mode::nds;
  return found;
}

void refuse_base_dir(HWND owner) {
  char text[256] = "";
  LoadStringA(kitset().instance, IDS_BASE_TOO_LONG, text, sizeof text);
  MessageBoxA(owner, text, "Velmora Mail Installation", MB_OK | MB_ICONEXCLAMATION);
}

enum class start_choice { quit, update, wizard };

// SETUPU: an update keeps the found directory, which must fit KORVO.CFG.
start_choice ask_update(const std::string& base_dir) {
  for (;;) {
    INT_PTR answer = message_dialog(nullptr, "SETUPU", base_dir);
    if (answer == IDC_NEW_INSTALL) return start_choice::wizard;
    if (answer != IDOK) return start_choice::quit;
    if (base_dir_fits(decide_layout(base_dir).base_dir)) return start_choice::update;
    refuse_base_dir(nullptr);
  }
}

int install(const kitset_options& options, installer_help& help) {
  progman_client dde;
  const std::string dir = options.installer_dir.empty() ? program_folder() : options.installer_dir;
  help.open(dir, options.help_library);

  std::optional<setup_script> script = read_setup_script(dir, setup_script_file);
  if (!script) {
    message_dialog(nullptr, "ERR2");
    return 0;
  }
  install_plan plan;
  plan.installer_dir = dir;
  plan.settings = load_setup_file(dir, *script);
  plan.desktop_dir = options.desktop_dir;
  plan.sendto_dir = options.sendto_dir;
  if (plan.settings.manifest_check && !check_manifest(nullptr, *script, dir)) {
    message_dialog(nullptr, "ERR3");
    return 0;
  }
  // Only letters go on into command lines, commands and file names.
  if (!is_language_code(plan.settings.language)) plan.settings.language.clear();

  wizard_choices choices;
  choices.netware_page = netware_client_present();
  choices.group = plan.settings.create_group;
  choices.mailto = plan.settings.mailto_handler;
  choices.default_user = plan.settings.default_user_setup;
  start_choice start = start_choice::wizard;
  if (std::optional<existing_installation> found = find_installation()) {
    choices.base_dir = found->base_dir;
    choices.update = true;
    choices.mode = found->mode;
    choices.group = choices.mailto = choices.desktop = choices.default_user = choices.roaming = false;
    start = ask_update(found->base_dir);
    if (start == start_choice::quit) return 0;
  }
  if (start == start_choice::wizard && !run_wizard(nullptr, choices)) return 0;

  plan.base_dir = choices.base_dir;
  plan.mode = choices.mode;
  plan.group = choices.group;
  plan.mailto = choices.mailto;
  plan.desktop = choices.desktop;
  plan.default_user = choices.default_user;
  plan.roaming = choices.roaming;
  install_result result;
  {
    splash_ui splash;
    result = perform_installation(plan, *script, splash, &dde);
  }
  if (result == install_result::refused) refuse_base_dir(nullptr);
  if (result == install_result::finished) message_dialog(nullptr, "FINISHED");
  return 0;
}

}  // namespace

bool host_is_running() {
  bool found = false;
  EnumWindows(find_host, reinterpret_cast<LPARAM>(&found));
  return found;
}

int run_kitset(HINSTANCE instance, const kitset_options& options) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  register_gauge_class(instance);
  create_kitset_fonts();
  installer_help help;
  set_kitset_context({instance, &help});
  int code = 0;
  if (host_is_running()) message_dialog(nullptr, "ERR1");
  else code = install(options, help);
  help.close();
  delete_kitset_fonts();
  return code;
}
