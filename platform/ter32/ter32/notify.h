// Messages the control sends its parent. The parent may empty, reload or
// destroy the control, or run a modal loop, while it handles any of them:
// after each one the control is looked up again and nothing is touched
// when it is gone.
//
// When each is sent:
// - TERN_KEY_COMMAND (2731): a key the accelerator table turns into a
//   command: the command runs first (Tab and Shift+Tab are left to the
//   parent), then wParam 1 and the command go out. Any other key with a
//   code of 13, 27 or 32 to 254: wParam 4 and the code go out first, then
//   the key does what it does (Ctrl+V, Shift+Insert, Ctrl+Y and Escape are
//   the parent's).
// - TERN_EVENT (2732): wParam 4 with a typed character before it is
//   inserted; 6 on a right button release with the client point; 12 when
//   the control gets the focus.
// - TERN_POSITION (2729): after a key, a character or a click moved the
//   caret or changed the text.
// - A click on a link (button down and up with nothing selected):
//   TERN_FILE_LINK (3286) for a "file:" target, TERN_LINK_TEXT (3275)
//   with the target for a picture link, else TERN_LINK (2726) with the
//   link record. TERN_LINK_QUERY (3337) when the mouse comes onto a link.
// - TERN_GET_PICTURE (3276) and the object request (3240): when content
//   arrives, once for each picture without bytes and each object number.
#pragma once

#include "platform/ter32/ter32/control.h"

namespace ter {

// Sends to the parent; the control afterwards, or null when it went.
Control* tell_parent(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* answer = nullptr);

// The link under a character was clicked.
void follow_link(HWND hwnd, Pos at);
// The mouse is over a character with this link (0: none).
void hover_link(HWND hwnd, uint32_t link);
// Asks the parent for the pictures and objects of newly arrived content.
void resolve_requests(HWND hwnd);
// Repaints and asks for what new content refers to. Call it last: the
// control may be gone afterwards.
void content_arrived(HWND hwnd, BOOL repaint);

}  // namespace ter
