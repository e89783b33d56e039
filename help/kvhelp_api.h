// KVHelp's exports, as its callers declare them (stdcall, undecorated
// through kvhelp.def). The context is opaque to callers.
#pragma once

#include <windows.h>

#include <cstdint>

struct kvhelp_context;

extern "C" {
int WINAPI kvhelp(kvhelp_context* context, const char* topic);
HWND WINAPI kvhelp_by_rect(HWND parent, const RECT* rect, int id, const char* title);
HWND WINAPI kvhelp_by_template(HWND dialog, int placeholder, int id);
int WINAPI kvhelp_close_help(kvhelp_context* context);
HWND WINAPI kvhelp_create_help_window(kvhelp_context* context, HWND parent);
int WINAPI kvhelp_ex(kvhelp_context* context, const char* topic, const char* contents_topic);
int WINAPI kvhelp_export(kvhelp_context* context, const char* directory);
kvhelp_context* WINAPI kvhelp_open_help(const char* path);
int WINAPI kvhelp_show_help(kvhelp_context* context, HWND page_window, int32_t page, int history);
int WINAPI kvhelp_window_open(kvhelp_context* context);
}
