// The viewer form's keyboard: zoom, printing, reloads, the help page, the
// host's own keys sent on, and the status texts with their pauses.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class THVChild;

// The form's and the viewer's key-down handler; the key is 0 afterwards
// when it was consumed.
void ViewerKeyDown(THVChild& form, WORD& key);

// CB_STATUS_TEXT with the text, then a busy wait of more than ms
// milliseconds when the text is not empty.
void ShowStatus(uint32_t slot, const std::string& text, uint32_t ms);

// Prints as Ctrl+Shift+P does: margins from the print flags, then the print
// dialog's pages (or 1 to 999 without it).
void PrintFromKeyboard(THVChild& form);

// The help toggle of Shift+F1 (module-wide).
void ToggleHelp(THVChild& form);
