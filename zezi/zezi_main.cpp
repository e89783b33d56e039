// The plug-in's module: its entry point and the host's initialise call.
#include <windows.h>

#include "zezi/oii_guard.h"
#include "zezi/zezi_module.h"

namespace {
HINSTANCE module_handle;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) module_handle = instance;
  return TRUE;
}

extern "C" int32_t OII_CALL oii_initialize(uint32_t, uint32_t, oii_host_table host, uint32_t) {
  return boundary::Guard("oii_initialize", int32_t(-1), [&] { return zezi_initialize(host); });
}
