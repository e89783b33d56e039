// Keyboard, mouse, focus and scroll messages of the control window.
#pragma once

#include <windows.h>

namespace ter {

// True when the message was handled; `result` is its answer then.
bool handle_input(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

// The command an accelerator table gives a key with the modifiers held,
// or 0.
int translate_key(HACCEL table, UINT key, bool shift, bool ctrl, bool alt);

}  // namespace ter
