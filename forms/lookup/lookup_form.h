// What the two directory look-up forms do alike towards the host and their
// own controls.
#pragma once

#include <windows.h>

#include <string>

#include "forms/ctlkit/dlist.h"
#include "forms/lookup/form_layout.h"
#include "forms/lookup/pref_file.h"
#include "forms/lookup/result_list.h"
#include "forms/lookup/search_history.h"

// What each look-up form keeps of its one open form.
struct LookupState {
  HINSTANCE instance = nullptr;
  HWND frame = nullptr;
  HWND form = nullptr;
  HFONT font = nullptr;
  HFONT previous_header_font = nullptr;
  HWND last_focus = nullptr;
  dlist servers{};  // the module's server records
  dlist results{};  // the module's result records
  SearchHistory history;
  PrefWindow prefs;
  std::string help_file;
  bool help_shown = false;
  bool initialised = false;  // WM_FM_INIT ran: the preferences are the form's to write
  // The form's own parts of what both do alike.
  void (*show_details)(HWND form, dlist_node* result) = nullptr;
  int32_t sort_on_click_from = 1;  // a header click re-sorts from this many results on
};

// Creates the form from its template in the frame with the dialog font,
// after the state was reset to hold the frame: the lists set up for the
// module's records, the host's buttons placed.
HWND create_lookup_form(LookupState& state, const char* template_name, size_t server_size, size_t result_size,
                        const ResultLayout& layout);
// Fits the form to the frame's client area.
void fit_lookup_form(HWND form, HWND frame, FormLayout& layout);
// The messages both forms answer alike; true when this one was among them.
bool handle_lookup_message(LookupState& state, HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
// WM_DESTROY's common part: the help closed, the results freed, the fonts
// given back.
void release_lookup_state(LookupState& state);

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
