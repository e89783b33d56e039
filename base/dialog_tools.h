// Dialogs of the base library and the libraries on it: templates from the
// resource module (tools_init), placeholder statics replaced by the
// library's controls (base/placeholder_spec.h), one callback with
// numbered events for modal dialogs, window placement, a text-file editor
// ("FEDIT"), a one-line text input ("GTXT"), the list under a header, the
// Save As dialog and edit-control helpers. Window rectangles are in
// base/window_rects.h.
#pragma once

#include <windows.h>

// Runner events: (dialog, event, control id) -> answer.
enum DialogEvent {
  DIALOG_INIT = 1,         // prepared and centred; answer 1 when the callback set the focus
  DIALOG_CANCEL = 2,       // button 2; the dialog ends with IDCANCEL
  DIALOG_OK = 3,           // button 1; DIALOG_KEEP_OPEN keeps it open, else it ends with IDOK
  DIALOG_HELP = 4,         // button 9, 25 or 32651
  DIALOG_BUTTON = 5,       // any other button; DIALOG_KEEP_OPEN ends with its id
  DIALOG_LIST_DBLCLK = 6,  // a list box; DIALOG_KEEP_OPEN ends with its id
  DIALOG_EDIT_CHANGE = 8,
  DIALOG_SELECTION = 9,  // combo or list box
};
constexpr int DIALOG_KEEP_OPEN = 0xFFFF;  // also "end with this control" for events 5 and 6
using DialogCallback = int(CALLBACK*)(HWND dialog, int event, int control);

constexpr int DIALOG_BOLD_FIRST = 7001;  // ids that get the bold dialog font
constexpr int DIALOG_BOLD_LAST = 7050;

// One child: a placeholder becomes its control, a combo box n > 0 gets the
// texts of the statics n x 100, n x 100 + 1, ... (lparam: the module the
// buttons load from). Always TRUE.
BOOL CALLBACK upgrade_control_proc(HWND child, LPARAM module);
// WM_SETFONT with the font (lparam); ids 7001-7050 get the bold dialog
// font when the font is the dialog font. Always TRUE.
BOOL CALLBACK set_control_font_proc(HWND child, LPARAM font);
void upgrade_dialog_controls(HWND dialog, HFONT font);
void prepare_dialog(HWND dialog);            // the dialog font, when there is one
void prepare_dialog_with_font(HWND dialog);  // nothing without a dialog font

// Modal dialog from the resource module run by dialog_runner_proc; the
// callback holds for the dialog's life. -1 for a missing template.
INT_PTR run_dialog_ex(const char* template_name, DialogCallback callback, HWND owner);
INT_PTR run_dialog(const char* template_name, DialogCallback callback);  // the default owner
INT_PTR CALLBACK dialog_runner_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Modeless; NULL for a missing template.
HWND create_dialog_from_resource(int reserved, const char* template_name, HWND parent, DLGPROC procedure);
// Over the parent's client area (the screen's without one), at least 5
// pixels from the left and top.
void center_window(HWND window);

// The text of the window (item 0) or of a dialog item, at most size
// characters into buffer; without a buffer a block of length + 4 bytes the
// caller frees with free(). With flag: soft line breaks first, then every
// CR removed and a multi-line edit's text ended with a line feed.
char* get_window_text_alloc(HWND window, int item, char* buffer, int size, int flag);
// Frees *slot (free()) and stores a copy of the item's text (255
// characters at most), NULL for an empty one.
void get_item_text_dup(HWND dialog, int item, char** slot);
// A new "EDIT" where the old one is, with its style, extra style and
// WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, id + 5000, its font,
// text and caret; the caller destroys the old one.
HWND recreate_edit(HWND edit, DWORD extra_style);
// A disabled Frame3ZT over the item with a HEADCTRL_ZT 18 pixels high and
// an LDUwin under it inside; columns from the item's text as for "HC"
// ("-" names an empty title). The list, or NULL.
HWND create_list_with_header(HWND dialog, int item, int list_id, int header_id, int frame_id, int keep_background);

// Save As with the single filter "All files (*.*)"; 1 when chosen.
int choose_save_file(char* path, int size, const char* title);
int choose_save_file_overwrite(char* path, int size, const char* title);

// The text file in a dialog (edit 101, cut 102, copy 103, paste 104);
// OK saves it, first copying a file with an extension to ".BAK". 1 when
// saved. A file that could not be read is never written.
int edit_file(const char* path);
int edit_file_dialog(const char* path, const char* template_name);
int edit_file_dialog_ex(const char* path, const char* template_name, DWORD help_context);

constexpr int GET_TEXT_PASSWORD = 0x01;
constexpr int GET_TEXT_MAX = 255;
// One line of text (edit 101) into buffer: at most min(size, 255) - 1
// characters, the buffer's text the first. 1 for OK, else 0.
int get_text(char* buffer, int title_id, int size, int flags);
int get_text_dialog(char* buffer, int title_id, int size, int flags, const char* template_name);
