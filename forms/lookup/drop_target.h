// Where rows dragged out of a look-up form's result list may land. The
// address-book drop carries a pointer in lParam, which SendMessage does not
// carry into another process, so only windows of this process qualify.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/ctlkit/dlist.h"
#include "interfaces/form_api.h"

enum class DropKind { none, single_line_edit, multi_line_edit, address_book };

struct DropTarget {
  DropKind kind = DropKind::none;
  HWND window = nullptr;  // the edit, or the window that gets WM_F_ABOOKDROP
};

// An "EDIT", an "ABOOK" window, or an "LDUWin" list whose parent is a
// "wkvdlg_abk" address-book dialog (class names without regard to case).
DropTarget find_drop_target(HWND window);
bool window_of_this_process(HWND window);

// Inserts the text at the edit's caret, replacing its selection.
void insert_at_caret(HWND edit, const std::string& text);
// The length of the line that holds the caret.
size_t caret_line_length(HWND edit);

// What a form makes of one dropped row for each kind of target.
struct DropMakers {
  std::function<std::string(dlist_node*)> address;  // single-line edits
  std::function<std::string(dlist_node*)> text;     // multi-line edits
  std::function<abook_entry(dlist_node*)> record;   // address books
};
// Hands the rows to the window under the drop: a single-line edit gets
// their addresses joined up to its line limit, a multi-line edit their
// texts, an address book one record each; anything else beeps.
void drop_rows(HWND window, const std::vector<dlist_node*>& rows, const DropMakers& makers);
