// A parent window for the kit's controls under test: it answers the
// controls' questions from fields the test sets and records what they tell.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "forms/ctlkit/listselect.h"
#include "host/testing/message_sequence.h"

struct KitParent {
  listselect_desc desc{};
  const char* drag_cursor = nullptr;  // the answer to LDUN_GETDRAGCURSOR
  MessageSequence notes;              // every LDUN_* and WM_COMMAND
  POINT drop_point{};

  HWND window = nullptr;  // a child of one process-wide top-level window
  KitParent();
  ~KitParent();
  std::vector<MessageRecord> of(UINT code) const { return notes.of(code); }
  std::vector<WPARAM> wparams_of(UINT code) const { return notes.wparams_of(code); }
};

// The process-wide top-level window the parents sit in.
HWND kit_test_desktop();
void kit_test_pump();
