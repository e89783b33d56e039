// What the two directory look-up forms do alike towards the host and their
// own controls.
#pragma once

#include <windows.h>

#include <string>

#include "forms/ctlkit/dlist.h"
#include "forms/lookup/search_history.h"

// WM_FM_INIT's test: without the host's TCP/IP services the form explains
// that it cannot run and asks the host to close its frame. True when the
// services are there.
bool host_has_tcpip(HWND form, HWND frame, const char* caption);

// A new message to the address: WM_F_CREATEMESSAGE, then EDF_TO and
// EDF_FOCUSSUBJECT to the editor. False when the host opened none.
bool new_message_to(HWND frame, const char* address);

// WM_FM_COMMAND 131-134 as WM_UNDO, WM_CUT, WM_COPY, WM_PASTE to the
// control that last had the focus, after the focus is put back there.
bool forward_edit_command(HWND control, WPARAM command);

// The server combo: the titles in list order, "[No title]" for untitled
// ones, the first selected.
void fill_server_combo(HWND combo, const dlist* servers, const char* (*title_of)(const void*));
// The index of the selection in a server combo, as a list position
// (1-based), 0 without one.
int selected_server_position(HWND combo);
// The search combo's list from the history, leaving its edit text alone.
void fill_history_combo(HWND combo, const SearchHistory& history);

// The frame's position relative to its parent.
void frame_position(HWND frame, int& top, int& left);

// The module's help file beside the module itself.
std::string help_file_beside(HINSTANCE module, const char* name);
