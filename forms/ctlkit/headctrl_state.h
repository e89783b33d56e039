// The column header's state, shared by the control's message handling
// and its painter.
#pragma once

#include <windows.h>

#include <cstdint>

#include "forms/ctlkit/headctrl.h"

struct HeadColumn {
  uint16_t flags;
  uint16_t width;
  char* title;
};

// Allocated zero-filled at WM_CREATE.
struct HeadState {
  uint16_t unused;
  int16_t count;
  int16_t sort;
  int16_t previous_sort;
  int32_t track_x;  // 0 = no tracking line drawn
  HWND linked;
  HeadColumn* columns[kHeadMaxColumns];
};

inline HeadState* headctrl_state(HWND window) { return reinterpret_cast<HeadState*>(GetWindowLongPtrA(window, 0)); }
