// The editor library's exports, as its callers declare them.
#pragma once

#include <windows.h>

#include "editor/scrivel_messages.h"

// The notification handler of tw_set_handler: called like a window
// procedure with the editor's parent.
typedef LRESULT(CALLBACK* ScrivelHandler)(HWND parent, UINT message, WPARAM wparam, LPARAM lparam);

#ifdef SCRIVEL_BUILD
// The library itself builds with SCRIVEL_BUILD defined: it defines these functions, so they carry
// only C linkage and no import attribute.
#define SCRIVEL_API extern "C"
#else
// Without SCRIVEL_BUILD the functions are declared as imports under their C names, so a caller's
// build must not define that macro.
#define SCRIVEL_API extern "C" __declspec(dllimport)
#endif

SCRIVEL_API HWND WINAPI scrivel_by_rect(HWND parent, const RECT* rect, int id, DWORD options, const char* folder);
SCRIVEL_API HWND WINAPI scrivel_by_template(HWND dialog, int item, int id, DWORD options, const char* folder);
SCRIVEL_API int WINAPI tw_set_handler(HWND editor, ScrivelHandler handler);
SCRIVEL_API int WINAPI tw_set_cursor(HWND editor, int line, int column, int repaint);
// Either pointer may be null; those given are set to 0 before the editor is looked up.
SCRIVEL_API int WINAPI tw_get_cursor(HWND editor, int* line, int* column);
// Uses the editor's stored font and paragraph ids, where tw_insert_text_u passes -1 for both.
SCRIVEL_API int WINAPI tw_insert_text(HWND editor, int ignored, const char* text, int repaint);
SCRIVEL_API int WINAPI tw_insert_text_u(HWND editor, int ignored, const wchar_t* text, int repaint);
SCRIVEL_API int WINAPI tw_insert_line(HWND editor, int ignored, const char* text, int repaint);
SCRIVEL_API int WINAPI tw_append_text(HWND editor, int ignored, const char* text, int repaint);
SCRIVEL_API int WINAPI tw_delete_selection(HWND editor, int repaint);
SCRIVEL_API int WINAPI tw_count_lines(HWND editor);
// Line -1 reads the last line. Failure is -1; success is 1, or the control's own answer when
// `length` is 1000 or more.
SCRIVEL_API int WINAPI tw_get_line(HWND editor, int line, char* buffer, int length);
SCRIVEL_API int WINAPI tw_reset_editor(HWND editor);
// Takes an editor window or the text control itself, which comes back unchanged.
SCRIVEL_API HWND WINAPI tw_get_editor(HWND window);
SCRIVEL_API int WINAPI tw_load(HWND editor, const char* path, int format);
// Resolves its window through tw_get_editor, so unlike tw_load it also takes the control's handle.
SCRIVEL_API int WINAPI tw_save(HWND editor, const char* path, int format);
SCRIVEL_API int WINAPI tw_insert_rule(HWND editor, int a, int b, int c, int d);
SCRIVEL_API int WINAPI tw_insert_control(HWND editor, int id, const char* caption);
SCRIVEL_API int WINAPI tw_add_picture(HWND editor, int ignored, const char* file);
SCRIVEL_API int WINAPI tw_insert_file(HWND editor, const char* path, int format, int flag);
SCRIVEL_API int WINAPI tw_get_selection(HWND editor, int ignored, int* bounds, const char* path);
SCRIVEL_API int WINAPI tw_enable_pictures(HWND editor, int flag);
SCRIVEL_API int WINAPI tw_set_export_data(int ignored, const char* first, const char* second);
SCRIVEL_API int WINAPI tw_set_html_mode(HWND editor, int flag);
SCRIVEL_API HWND WINAPI tw_duplicate_editor(HWND editor, HWND parent, int id, int flags);
SCRIVEL_API int WINAPI tw_reformat_paragraph(HWND editor);
// flag nonzero: the find dialog, 0: the replace dialog.
SCRIVEL_API int WINAPI tw_search_or_replace(HWND editor, int ignored, int flag);
// Repeats with the one set of search settings, even if another editor's dialog filled it.
SCRIVEL_API int WINAPI tw_search_or_replace_again(HWND editor);
// The word replacements applied while typing, for the process.
SCRIVEL_API int WINAPI init_autoreplacement(const char* directory, const char* language);
SCRIVEL_API int WINAPI import_autoreplacement_file(const char* path);
// A null directory or language counts as an empty string, as in init_autoreplacement.
SCRIVEL_API int WINAPI shutdown_autoreplacement(const char* directory, const char* language);
