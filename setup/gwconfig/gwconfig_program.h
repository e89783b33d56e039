// gwconfig from start to end: the configuration directory, both files
// loaded, the main dialog, both files saved only on "Speichern und Beenden".
#pragma once

#include <windows.h>

int run_gwconfig(HINSTANCE instance);
