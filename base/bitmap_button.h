// BMBNzt: the library's owner-painted push button, set up by one
// specification string (base/button_spec.h) given as its window text, and
// FBYH, the fly-by tip that opens when the pointer rests on a button.
#pragma once

#include <windows.h>

#include "base/button_spec.h"

constexpr const char BUTTON_CLASS[] = "BMBNzt";
constexpr const char FLYBY_CLASS[] = "FBYH";

constexpr int BUTTON_NO_TABSTOP = 0x4000;           // in the control id: no WS_TABSTOP (removed from the id)
constexpr int BUTTON_SPLIT_ZONE = 12;               // pixels of the drop-down zone at the right
constexpr WPARAM BUTTON_SPLIT_COMMAND = 0x1000000;  // in WM_COMMAND's wParam: released over the zone
constexpr UINT_PTR BUTTON_TIP_TIMER = 1002;
constexpr UINT BUTTON_TIP_DELAY = 1000;       // ms of rest before a tip opens
constexpr UINT BUTTON_TIP_QUICK_DELAY = 200;  // when a button was left less than a delay ago
constexpr int BUTTON_TIP_SIZE = 128;          // BBN_GETTIP buffer
constexpr int BUTTON_TIP_TEXT = 79;           // characters a tip shows
constexpr int BUTTON_TIP_OFF = 0x1;           // set_button_tip_mode: no tips

// Messages to a button (wParam, lParam).
constexpr UINT BBM_HIDETIP = 1273;
constexpr UINT BBM_SETMODULE = 1274;     // -, module for bitmaps and strings
constexpr UINT BBM_KEEPBITMAPS = 1275;   // -, flag: the caller owns the bitmap handles
constexpr UINT BBM_SIZETOBITMAP = 1276;  // bit 0 width, bit 1 height
constexpr UINT BBM_SETCHECK = 1277;      // checked (toggle buttons)
constexpr UINT BBM_GETCHECK = 1278;
constexpr UINT BBM_SETCOLOR = 1280;  // -, COLORREF of a colour button
constexpr UINT BBM_SETUSER1 = 1281;
constexpr UINT BBM_GETUSER1 = 1282;
constexpr UINT BBM_SETTIPID = 1284;  // -, string id -> the previous one
constexpr UINT BBM_SETUSER2 = 1285;
constexpr UINT BBM_GETUSER2 = 1286;
constexpr UINT BBM_SETBACKMODE = 1287;   // mode
constexpr UINT BBM_COUNTVISIBLE = 1288;  // sent by count_visible_buttons; buttons ignore it
constexpr UINT BBM_SETPNGPATH = 1290;    // -, picture file or NULL
constexpr UINT BBM_RESPEC = 1974;        // parse the window text again
constexpr UINT BBM_SETBITMAP = 1975;     // BBSB_* bits, handle or id

constexpr WPARAM BBSB_DISABLED = 0x1;  // the disabled face, else the normal one
constexpr WPARAM BBSB_DELETE = 0x2;    // first delete that face's bitmap and picture
constexpr WPARAM BBSB_ID = 0x4;        // lParam is a resource id, else a bitmap handle

// Notifications to the parent.
constexpr UINT BBN_CHAR = 1269;    // WM_CHAR's wParam and lParam (other than space)
constexpr UINT BBN_HOVER = 1271;   // 1 entered / 0 left or pressed, control id
constexpr UINT BBN_GETTIP = 1272;  // button, char[BUTTON_TIP_SIZE] to fill
constexpr UINT BBN_RCLICK = 1279;  // button, position

// Registers BMBNzt and FBYH once; makes the button font from the
// status-bar font when none is set. 1, or 0 when registration fails.
int register_button_classes(HINSTANCE module);
void unregister_button_class(HINSTANCE module);

// module: where the button loads its bitmaps and strings. NULL when
// creation fails or every attempt gave a window of another size.
HWND create_button(HWND parent, const RECT* rect, int id, const char* spec, HINSTANCE module);
HWND create_button_from_placeholder(HWND placeholder, HWND dialog, int id, const char* spec, HINSTANCE module);
HWND create_button_from_item(HWND dialog, int item, int id);

HFONT set_button_font(HFONT font);  // returns the previous one
HFONT get_button_font();
int set_button_tip_mode(int mode);  // returns the previous one
// Folder of picture faces ("<id>.PNG"); NULL or "" clears. 1, or 0 when
// the path is not a directory or longer than 255 characters.
int set_button_image_folder(const char* folder);
// Sends BBM_COUNTVISIBLE with wparam to every visible button child of the
// window; returns their number.
int count_visible_buttons(HWND window, WPARAM wparam);

// Replaces LoadBitmap for the buttons' faces: (resource id, 0) -> bitmap.
using ButtonBitmapLoader = HBITMAP (*)(int id, int reserved);
void set_button_bitmap_loader(ButtonBitmapLoader loader);

// The clock and timer the hover tips run on; tests put in their own.
struct ButtonTipClock {
  DWORD (*now)();
  void (*start_timer)(HWND button, UINT_PTR id, UINT milliseconds);
};
ButtonTipClock set_button_tip_clock(ButtonTipClock clock);  // returns the previous one
