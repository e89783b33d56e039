// What the pane control's window procedure and its trackers share.
#pragma once

#include <windows.h>

#include <vector>

#include "help/mpctrl.h"

constexpr uint32_t MPCTRL_COLOUR_KNOWN = 0x10000000;

struct mpctrl_state {
  uint32_t flags;
  HWND tabs;
  int count;
  std::vector<mpctrl_page> pages;
  int current;
  int tab_height;
  COLORREF colour;
  int value;
  int pair[2];
};

// One lock for every pane control: the focus tracker writes under it and
// destruction frees under it.
class mpctrl_lock {
 public:
  mpctrl_lock();
  ~mpctrl_lock();
  mpctrl_lock(const mpctrl_lock&) = delete;
  mpctrl_lock& operator=(const mpctrl_lock&) = delete;
};

// Starts the focus tracker once per process.
void mpctrl_start_focus_tracker();
