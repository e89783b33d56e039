// A module the resource and version tests read; its resources come from
// res_probe.rc (one build has none).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
