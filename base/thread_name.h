// Names a thread for an attached debugger.
#pragma once

#include <windows.h>

// Raises the debugger's thread-naming exception and swallows it, so the
// call is harmless without a debugger.
void set_debugger_thread_name(const char* name, DWORD thread_id);
