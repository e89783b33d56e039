// The editor's dialogs and menus: font bar, colours, tables, links, the
// paste choice, find and replace, and the context, table and picture
// menus. Templates and menus come from Scrivel's module.
#pragma once

#include <windows.h>

#include "editor/scrivel_state.h"

// The font bar over the control; 1 when closed with OK.
int show_font_bar(HWND window, ScrivelState* state);
// The system colour dialog at its remembered place; 1 when one was chosen.
int choose_colour(COLORREF* colour);
// The colour command 909 starts from.
COLORREF& remembered_text_colour();
// The table dialog, then the table; 1 when one was made.
int create_table(HWND control);
int show_table_menu(HWND window, HWND button);
int show_picture_menu(HWND window, HWND button);
// The link dialog, then the link.
void insert_link(HWND window, ScrivelState* state);
// The paste choice (0 formatted, 1 plain, 2 line by line, 3 quotation);
// -1 when cancelled.
int choose_paste();
// A picture file for commands 917-919 (empty when cancelled).
bool choose_picture_file(char* path, int size);

// Find (flag nonzero) or replace dialog, then the search.
void find_or_replace(HWND control, int flag);
// The last search again.
void find_again(HWND control);
