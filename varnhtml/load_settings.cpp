/*
 * Fills the module-wide settings, versions, directories and warn list, each held in a function's
 * static object and created on first use. LoadSettings does the work once, in an order where later
 * steps use what earlier ones set.
 */
#include "varnhtml/load_settings.h"

#include "varnhtml/file_version.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"

ModuleVersions& module_versions() {
  static ModuleVersions versions;
  return versions;
}

ModuleDirectories& module_directories() {
  static ModuleDirectories directories;
  return directories;
}

WarnList& warn_list() {
  static WarnList list;
  return list;
}

void LoadSettings(const std::string& home, const std::string& base) {
  module_directories() = {home, base};
  ModuleVersions& versions = module_versions();
  // The version text doubles as the mark of a finished load: once it is filled, later calls renew
  // only the directories.
  if (!versions.varnhtml.empty()) return;
  VarnSettings& settings = varn_settings();
  settings = VarnSettings{};
  VarnLog& log = varn_log();
  // The default level applies to the lines logged before the settings file is read.
  log.level = settings.loglevel;
  remote_cache().Reset();

  log.LogMessage("1 ");
  versions.varnhtml = FileVersionText(base + "varnhtml.dll");
  log.LogMessage("3Varnhtml Version: " + versions.varnhtml);
  versions.host = FileVersionText(base + "winkv-32.exe");
  log.LogMessage("3Velmora Mail Version: " + versions.host);
  log.LogMessage("3Velmora Mail located in: " + base);
  settings.wanturlrequest = HostVersionWantsUrlRequest(versions.host);
  log.LogMessage("3User Home directory: " + home);

  ReadSettingsFile(settings, home, base);
  // Has to follow ReadSettingsFile, which is given the settings that these cache values come from.
  remote_cache().Prepare(home, settings.wantcache, settings.cache_days);
  warn_list().Load(home, base);
}
