// Clipline32's one form: the options window the host holds hidden in its
// frame, and the hang-up passes the host's network events start.
#pragma once

#include <windows.h>

#include "forms/clipline32/clipline_registry.h"
#include "forms/clipline32/hangup_policy.h"

constexpr char kClipCaption[] = "Hangup Connection";

// Module-wide: the host opens one such form.
struct ClipForm {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND options = nullptr;
  ClipSettings settings;
  ClipSettings shown;    // as they were when the options were shown; Cancel goes back to them
  int edited_state = 0;  // the state the options show
  bool states_listed = false;
  ConnectionSnapshot snapshot;
};
extern ClipForm clip;

LRESULT ask_host(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);
// Without the host loading its network stack on demand the form cannot
// tell its connections from others: it says so and disables itself.
void check_network_mode();

// The options window (dialog 102), hidden, as a child of the frame.
HWND create_options_window();
// WM_FM_EVENT 29: value 1 the stack was loaded, 0 it was released.
void network_event(LPARAM value);
