// KORVO.CFG and KVGATE.SYS in a configuration directory.
#pragma once

#include <string>
#include <vector>

#include "setup/kvconfig/gateway_def.h"
#include "setup/kvconfig/mail_cfg.h"

constexpr const char* mail_cfg_file = "KORVO.CFG";
constexpr const char* gateway_file = "KVGATE.SYS";
// Where a gateway file that could not be loaded is kept before a save
// replaces or removes it.
constexpr const char* gateway_backup_file = "KVGATE.BAK";

enum class file_state {
  absent,  // no file: defaults
  loaded,
  malformed,   // there, but not in the format: loaded as nothing, kept on save
  unreadable,  // there, but could not be read: loaded as nothing, kept on save
};

struct mail_cfg_load {
  mail_cfg cfg{};
  file_state state = file_state::absent;
  std::string error;
};
mail_cfg_load load_mail_config(const std::string& dir);

struct save_outcome {
  bool ok = true;
  std::string error;   // what failed; the old file is then as it was
  std::string backup;  // path the old file was kept under, when it was
};
save_outcome save_mail_config(const std::string& dir, const mail_cfg& cfg, std::size_t blocks);

struct gateway_load {
  std::vector<gateway_def> gateways;
  file_state state = file_state::absent;
  std::string error;  // the warning to show for malformed and unreadable files
};
gateway_load load_gateways(const std::string& dir);
// An empty list removes the file. A file on disk that is not a gateway file
// is first moved to the backup name.
save_outcome save_gateways(const std::string& dir, const std::vector<gateway_def>& gateways);
