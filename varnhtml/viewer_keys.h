// The viewer form's keyboard: zoom, printing, reloads, the help page, the
// host's own keys sent on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class THVChild;

// The form's and the viewer's key-down handler; the key is 0 afterwards
// when it was consumed.
void ViewerKeyDown(THVChild& form, WORD& key);

// Prints as Ctrl+Shift+P does: margins from the print flags, then the print
// dialog's pages (or 1 to 999 without it).
void PrintFromKeyboard(THVChild& form);

// The help toggle of Shift+F1 (module-wide).
void ToggleHelp(THVChild& form);
