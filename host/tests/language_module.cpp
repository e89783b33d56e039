// The client's language module holds resources only (wkv32de.rc).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
