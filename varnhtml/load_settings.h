// Reading the settings once per process: defaults, the module's and the
// host's versions, the settings file, the remote picture cache and the
// warn list.
#pragma once

#include <string>

#include "varnhtml/warn_list.h"

struct ModuleVersions {
  std::string varnhtml;  // empty until recorded (or without a version resource)
  std::string host;
};

ModuleVersions& module_versions();

// The user's home and the host's base directory of the last viewer
// created, each ending with a path separator.
struct ModuleDirectories {
  std::string home;
  std::string base;
};
ModuleDirectories& module_directories();
WarnList& warn_list();

// home and base end with a path separator; they are recorded on every call.
void LoadSettings(const std::string& home, const std::string& base);
