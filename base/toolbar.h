// The toolbar: a row (or column) of bitmap buttons built from definition
// lines (base/toolbar_item.h), in up to five groups of which one is shown.
// Clicks reach the parent (or a callback) as WM_COMMAND; two scroll
// buttons appear when the buttons do not fit.
#pragma once

#include <windows.h>

constexpr const char TOOLBAR_CLASS[] = "ZT_NTLBAR";               // button-face background
constexpr const char TOOLBAR_TRANSPARENT_CLASS[] = "ZT_NTLBART";  // no background
constexpr const char TOOLBAR_PARENT_PROPERTY[] = "ZT_NTB";        // the parent's procedure before ours
constexpr int TOOLBAR_PATH_SIZE = 128;

// Messages to the toolbar (wParam, lParam).
constexpr UINT NTBM_GETBUTTON = 1901;      // control id -> the button
constexpr UINT NTBM_ENABLECOMMAND = 1902;  // command id, enable
constexpr UINT NTBM_HOTKEY = 1903;         // character -> 1 when a command was posted
constexpr UINT NTBM_GETGROUP = 1904;
constexpr UINT NTBM_ENABLEALL = 1905;  // enable
constexpr UINT NTBM_SETGROUP = 1908;   // -, group index 0-4
constexpr UINT NTBM_LOAD = 1909;       // TBL_EXISTING, definition text
constexpr UINT NTBM_SETPATH = 1910;    // -, definition file
constexpr UINT NTBM_SETSTYLE = 1911;   // -, TBS_* flags
constexpr UINT NTBM_SHOW = 1913;       // show
constexpr UINT NTBM_SETMODULE = 1914;  // -, resource module
constexpr UINT NTBM_GETLENGTH = 1915;
constexpr UINT NTBM_SETCALLBACK = 7277;      // -, ToolbarCallback
constexpr UINT NTBM_SETCALLBACKDATA = 7278;  // -, value passed to it
constexpr WPARAM TBL_EXISTING = 0x1;         // NTBM_LOAD: build from the groups already read

// Notifications.
constexpr UINT NTBN_GROUPCHANGED = 1906;  // toolbar, new cross size less old
constexpr UINT NTBN_RCLICK = 1907;        // toolbar, click position (TBS_RCLICK_NOTIFY)
constexpr UINT NTBM_PARENTQUERY = 1912;   // to the parent: non-zero when it is subclassed already
constexpr UINT NTBM_PARENTENABLE = 4511;  // to the subclassed parent: enable all its toolbars

// Commands the toolbar handles itself.
constexpr int TOOLBAR_GROUP_COMMAND = 15050;  // + group index, from the group menu
constexpr int TOOLBAR_CUSTOMISE_COMMAND = 15060;
constexpr int TOOLBAR_FORWARD_ID = 15101;  // scroll buttons
constexpr int TOOLBAR_BACK_ID = 15102;
constexpr int TOOLBAR_SCROLL_BUTTON = 14;   // pixels
constexpr int TOOLBAR_GROUP_STRING = 7900;  // + group index: its name in the group menu
constexpr int TOOLBAR_CUSTOMISE_STRING = 7910;
constexpr int TOOLBAR_SCROLL_TIP_STRING = 1900;

// Style flags.
constexpr DWORD TBS_VERTICAL = 0x1;
constexpr DWORD TBS_LONG_EDGES = 0x2;  // cross margin 3
constexpr DWORD TBS_END_EDGES = 0x4;   // main-axis margin 3
constexpr DWORD TBS_SWAP_EDGES = 0x8;
constexpr DWORD TBS_FIT_PARENT = 0x10;
constexpr DWORD TBS_RCLICK_NOTIFY = 0x20;
constexpr DWORD TBS_CUSTOMISE = 0x40;
constexpr DWORD TBS_FOLLOW_PARENT = 0x80;   // subclass the parent; with TBS_FIT_PARENT follow its size
constexpr DWORD TBS_PARENT_ENABLE = 0x100;  // subclass the parent; NTBM_PARENTENABLE enables all
constexpr DWORD TBS_DOUBLE_BOTTOM = 0x200;
constexpr DWORD TBS_NO_TABSTOP = 0x400;
constexpr DWORD TBS_BOTTOM_EDGE = 0x800;
constexpr DWORD TBS_KEEP_EDGES = 0x1000;
constexpr DWORD TBS_NO_RESIZE = 0x2000;
constexpr DWORD TBS_INSET = 0x4000;
constexpr DWORD TBS_TRANSPARENT = 0x8000;
constexpr DWORD TBS_PICTURE_BUTTONS = 0x10000;
constexpr DWORD TBS_GRADIENT = 0x20000;
constexpr DWORD TBS_RADIO = 0x40000;
constexpr DWORD TBS_HIDDEN = 0x80000;

// Called with the toolbar, the callback value and the notification; its
// result is the notification's.
using ToolbarCallback = LRESULT(CALLBACK*)(HWND toolbar, LPARAM value, UINT message, WPARAM wparam, LPARAM lparam);

int register_toolbar_classes(HINSTANCE module);
HWND create_toolbar_ex(DWORD style, HWND parent, const RECT* rect, int id, const char* text, const char* path,
                       int group, HINSTANCE module);
HWND create_toolbar(DWORD style, HWND parent, const RECT* rect, int id, const char* text, const char* path, int group);
HWND create_toolbar_over_item_ex(DWORD style, HWND dialog, int item, int id, const char* text, const char* path,
                                 int group, HINSTANCE module);
HWND create_toolbar_over_item(DWORD style, HWND dialog, int item, int id, const char* text, const char* path,
                              int group);
// Frees every group and loads the text again; the toolbar, NULL without state.
HWND reload_toolbar(HWND toolbar, const char* text);

// The group menu is modal; tests put in their own tracker. It returns the
// command chosen, 0 for none.
using ToolbarMenuTracker = int (*)(HMENU menu, int x, int y, HWND owner);
ToolbarMenuTracker set_toolbar_menu_tracker(ToolbarMenuTracker tracker);  // returns the previous one
