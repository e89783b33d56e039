// The test host's seams inside a loaded extension: the module's calls of
// MessageBeep and WinHelpA are redirected, through its import table, to the
// host, which counts the beeps and records the help calls. The extension
// keeps calling the system as it would in the mail client.
#pragma once

#include <windows.h>

// Points the module's imports of user32's MessageBeep and WinHelpA at the
// host's recorders; false when the module imports neither.
bool hook_module_seams(HMODULE module);
