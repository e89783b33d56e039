// A stand-in for the host's snapshot recorder: all that counts is its
// name, where it lies and its product version (from its resource).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
