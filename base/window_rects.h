// Window rectangles for placing the library's controls: relative to a
// parent or another window, and over a dialog's placeholder control.
#pragma once

#include <windows.h>

constexpr int CHILD_RECT_RESTORED = 0x01;  // get_child_rect_ex: the normal (restored) rectangle

// The window rectangle relative to its parent's client origin.
void get_child_rect_ex(HWND window, RECT* rect, int flags);
void get_child_rect(HWND window, RECT* rect);
// The window rectangle relative to the reference window's client origin.
void get_rect_relative_to(HWND window, HWND reference, RECT* rect);
// The nearest ancestor with a caption, NULL when none.
HWND find_caption_parent(HWND window);

enum PlaceholderFrame {
  LESS_FRAME_UNLESS_CHILD,  // less caption and dialog frame when the dialog is not a child
  LESS_FRAME_WITH_CAPTION,  // ... when the dialog has a caption
};
// Where a control over the placeholder goes: the placeholder's position
// relative to the dialog's window rectangle (less the caption height and
// dialog-frame size as frame says) and the placeholder's client size.
void placeholder_rect(HWND placeholder, HWND dialog, RECT* rect, PlaceholderFrame frame);
// Up to size - 1 characters of the window's text.
void placeholder_text(HWND placeholder, char* out, int size);
