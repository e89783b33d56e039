// What the help viewer's window files share: start-up, the page window,
// the help dialog and its panes.
#pragma once

#include <windows.h>

#include "help/kvhelp_model_internal.h"

// Once per process on the first export: the base library, the help font,
// the page window's class; the module pins itself first.
void kvhelp_startup();
HINSTANCE kvhelp_instance();
void kvhelp_set_instance(HINSTANCE instance);
HFONT kvhelp_font();

// A page window (ZT_KVHELP) working on the context, which may be NULL
// until a page is shown in it.
HWND kvhelp_create_page_window(HWND parent, const RECT* rect, int id, const char* title, kvhelp_context* context);
int kvhelp_show_page(kvhelp_context* context, HWND page_window, int32_t page, int history);

INT_PTR CALLBACK kvhelp_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kvhelp_contents_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK kvhelp_index_proc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);
// The help dialog's context; NULL unless it is live.
kvhelp_context* kvhelp_dialog_context(HWND dialog);
// The help dialog a pane page belongs to (the parent of its pane control).
HWND kvhelp_page_dialog(HWND page);
// Expands the books down to the topic in the Contents list and selects it.
void kvhelp_select_in_contents(kvhelp_context* context, const char* topic);

// Sets a dialog's answer to a sent message.
inline INT_PTR kvhelp_answer(HWND dialog, LRESULT value) {
  SetWindowLongPtrA(dialog, DWLP_MSGRESULT, value);
  return TRUE;
}

// kvhelp_ex without the export's guard, for the page window's jumps.
int kvhelp_ex_impl(kvhelp_context* context, const char* topic, const char* contents_topic);
