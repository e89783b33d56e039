// Helpers of the window tests: running the layer's loop for a while, keys
// posted as the keyboard would deliver them, and a form on the screen.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/components/forms.h"

namespace test_support {

// Runs the layer's loop until done() or about 5 s have passed.
bool PumpUntil(const std::function<bool()>& done);
void Pump();  // handles what is queued now
// Posts a key press (down, up) to the window with the focus; the loop's
// TranslateMessage makes the character.
void PostKey(WORD key, bool shift = false);
void SetShift(bool down);  // in the thread's keyboard state
// Runs f from the loop once the modal form has started.
void AfterStart(std::function<void()> f);

}  // namespace test_support
