// The commands of 175, which the keys of an accelerator table run too.
#pragma once

#include "platform/ter32/ter32/control.h"

namespace ter {

// `user`: a key ran it, and read-only blocks what would edit. Paste asks
// the parent for the pictures of what came in: the control may be gone
// when this returns.
BOOL run_command(HWND hwnd, int command, bool user);

// Whether a command changes the document (read-only refuses it to keys).
bool command_edits(int command);

}  // namespace ter
