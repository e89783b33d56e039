#include "setup/gwconfig/gwconfig_program.h"

#include <commctrl.h>

#include "base/tools_settings.h"
#include "setup/gwconfig/gwconfig_dialogs.h"
#include "setup/gwconfig/gwconfig_ids.h"
#include "setup/kvconfig/base_dir_registry.h"
#include "setup/kvconfig/config_files.h"

namespace {

std::string load_string(HINSTANCE instance, int id) {
  char text[256] = "";
  LoadStringA(instance, id, text, sizeof text);
  return text;
}

}  // namespace

int run_gwconfig(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // The templates keep their own font: no library font is taken.
  tools_init(0, instance, instance);
  std::optional<std::string> dir = ask_config_dir(nullptr, gwconfig_base_dir().value_or(""));
  if (!dir) return 0;

  mail_cfg_load cfg = load_mail_config(*dir);
  if (!cfg.error.empty()) gwconfig_message(nullptr, cfg.error);
  gateway_load gateways = load_gateways(*dir);
  if (!gateways.error.empty()) gwconfig_message(nullptr, gateways.error);

  if (!edit_configuration(nullptr, cfg.cfg, gateways.gateways)) return 0;
  const std::string failed = load_string(instance, IDS_SAVE_ERROR);
  // A KORVO.CFG that could not be read is not replaced: its other fields
  // would be lost. The user hears why it was not saved.
  if (cfg.state == file_state::unreadable) {
    gwconfig_message(nullptr, failed + "\n" + cfg.error);
  } else {
    save_outcome saved = save_mail_config(*dir, cfg.cfg, mail_cfg_gwconfig_blocks);
    if (!saved.ok) gwconfig_message(nullptr, failed + "\n" + saved.error);
  }
  save_outcome saved = save_gateways(*dir, gateways.gateways);
  if (!saved.ok) gwconfig_message(nullptr, failed + "\n" + saved.error);
  return 0;
}
