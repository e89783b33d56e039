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
WarnList& warn_list();

// home and base end with a path separator.
void LoadSettings(const std::string& home, const std::string& base);
