/*
 * Holds the process-wide overrides for the file system and the tick source; while an override is
 * null the platform's own is used, and each setter returns what was in effect before.
 */
#include "help/recfile_io.h"

namespace {
const rf_file_system* g_fs = nullptr;
rf_tick_source g_tick = nullptr;
}  // namespace

const rf_file_system& rf_current() { return g_fs ? *g_fs : rf_platform_file_system(); }

const rf_file_system* rf_set_file_system(const rf_file_system* fs) {
  const rf_file_system* old = g_fs ? g_fs : &rf_platform_file_system();
  g_fs = fs;
  return old;
}

uint32_t rf_tick() { return g_tick ? g_tick() : rf_platform_tick(); }

rf_tick_source rf_set_tick_source(rf_tick_source source) {
  rf_tick_source old = g_tick ? g_tick : rf_platform_tick;
  g_tick = source;
  return old;
}
