// Window utilities of the controls kit and the module-wide seams (beep,
// clock) that tests replace.
#pragma once

#include <windows.h>

// The window's rectangle relative to its parent's window rectangle;
// returns the relative right edge.
int get_rect_in_parent(HWND window, RECT* rect);
// The rectangle of a control as a new child of the dialog would need it:
// relative to the dialog's window, less caption and dialog frame when the
// dialog is not a child window.
void rect_over_control(HWND control, HWND dialog, RECT* rect);
// Centres the window on the desktop's client area, at least 5 px from the
// left and top edges.
void center_on_desktop(HWND window);
// Formats at most 255 characters and inserts them at the edit's caret.
void edit_printf(HWND edit, const char* format, ...);
void fill_row_background(HDC dc, const RECT* rect, BOOL selected);
BOOL alt_key_down();

// The module whose resources and classes the kit uses; set when the kit's
// classes are registered.
extern HINSTANCE kit_instance;

// The shared dialog font: "MS Sans Serif", height 13, normal, ANSI.
HFONT kit_create_dialog_font();
// The module's shared dialog font that apply_dialog_font uses (may be null).
extern HFONT kit_dialog_font;
// The enumeration callback set_children_font uses; a module with its own
// enum_children export points this at it.
extern WNDENUMPROC kit_enum_children_proc;
// Sends WM_SETFONT with redraw = (font != null); returns 1 to go on.
BOOL CALLBACK kit_enum_children(HWND child, LPARAM font);
void set_children_font(HWND window, HFONT font);
void apply_dialog_font(HWND dialog, int flags);

// The window class a form's dialog template names: the form procedure as
// its window procedure, the dialog's extra bytes, the arrow cursor and the
// system colour behind it (the window's unless the form asks for another).
bool register_form_class(HINSTANCE instance, const char* name, WNDPROC procedure, int background = COLOR_WINDOW);
// The module entry's share of a form extension: at process attach it keeps
// the module (kit_instance) and whether its classes registered. A failure
// is only noted there, since a message under the loader lock can deadlock
// the host; kit_form_init, the first thing FORMINIT does, beeps for it once.
void kit_form_attach(HINSTANCE instance, bool classes_registered);
void kit_form_init();
// A form procedure's body behind the boundary guard: what the handler
// leaves unhandled goes to DefDlgProcA.
using form_message_handler = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, bool& handled);
LRESULT run_form_procedure(const char* where, form_message_handler handle, HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam);

// WM_PAINT and WM_PRINTCLIENT through one painting function; true when
// the message was one of them.
bool kit_paint_message(HWND window, UINT message, WPARAM wparam, void (*paint)(HWND, HDC));

// Every beep of the module goes through here.
void kit_beep();
using kit_beep_hook = void (*)();
void kit_set_beep_hook(kit_beep_hook hook);  // null: MessageBeep
// Every help call of the module (WinHelpA) goes through here.
BOOL kit_help(HWND window, const char* file, UINT command, ULONG_PTR data);
using kit_help_hook = BOOL (*)(HWND window, const char* file, UINT command, ULONG_PTR data);
void kit_set_help_hook(kit_help_hook hook);  // null: WinHelpA
// Milliseconds; GetTickCount unless a test sets a clock.
using kit_clock_fn = DWORD (*)();
void kit_set_clock(kit_clock_fn clock);
DWORD kit_now();
