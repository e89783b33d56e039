// CTL3D32.DLL, the optional three-dimensional look of the form's controls.
// It is bound by name at the first form, never in the module's entry,
// where loading a library or showing a message could deadlock the host.
#pragma once

#include <windows.h>

// Loads and registers it once per process; says so when it lacks the
// dialog subclassing call.
void ctl3d_bind(HINSTANCE module, HWND owner);
bool ctl3d_loaded();
void ctl3d_subclass_dialog(HWND dialog);
// The control colour brush it chooses, or null.
HBRUSH ctl3d_control_colour(UINT message, WPARAM wparam, LPARAM lparam);
// At the module's unload (not at process exit): undoes the registration.
void ctl3d_unregister(HINSTANCE module);
