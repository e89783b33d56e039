// A module with stdcall exports named by a .def file, as every module of
// the suite exports its functions.
#include <windows.h>

extern "C" int WINAPI probe_add(int a, int b) { return a + b; }
extern "C" int WINAPI probe_ordinal(void) { return 7; }
