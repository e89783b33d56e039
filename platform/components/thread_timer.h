// Timers of the thread without a window: the callback runs from whichever
// message loop dispatches the WM_TIMER (the host's or the layer's).
#pragma once

#include <windows.h>

#include <functional>

namespace comp {

// Returns 0 when the system refuses a timer.
UINT_PTR StartThreadTimer(UINT milliseconds, std::function<void()> callback);
void StopThreadTimer(UINT_PTR id);
// Makes the timer list now, so that objects made afterwards (and freed
// earlier at unload) can still stop their timers.
void EnsureThreadTimers();

}  // namespace comp
