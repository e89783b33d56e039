/*
 * Classifies the window under a drop and delivers the dragged rows in the shape that window takes.
 * drop_rows asks find_drop_target for a kind and a receiver, which may be the parent of the window
 * given, then has the form's makers turn the rows into text or records. Delivery is by
 * SendMessage, which waits for the receiver, so locals can be passed by address.
 */
#include "forms/lookup/drop_target.h"

#include "forms/ctlkit/kit_window.h"
#include "forms/lookup/address_text.h"

namespace {

bool class_is(HWND window, const char* name) {
  char found[64] = {};
  if (!window || !GetClassNameA(window, found, sizeof found)) return false;
  return lstrcmpiA(found, name) == 0;
}

}  // namespace

bool window_of_this_process(HWND window) {
  DWORD process = 0;
  return window && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

DropTarget find_drop_target(HWND window) {
  if (!window_of_this_process(window)) return {};
  if (class_is(window, "EDIT")) {
    const bool multi = (GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE) != 0;
    return {multi ? DropKind::multi_line_edit : DropKind::single_line_edit, window};
  }
  if (class_is(window, "ABOOK")) return {DropKind::address_book, window};
  if (class_is(window, "LDUWin")) {
    HWND parent = GetParent(window);
    // The parent needs the process test as well, because it, not the list, will receive the record
    // pointer.
    if (class_is(parent, "wkvdlg_abk") && window_of_this_process(parent)) return {DropKind::address_book, parent};
  }
  return {};
}

void insert_at_caret(HWND edit, const std::string& text) {
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

size_t caret_line_length(HWND edit) {
  DWORD start = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  // EM_LINELENGTH takes a character index, not a line number, so the start of the selection picks
  // the line.
  const LRESULT length = SendMessageA(edit, EM_LINELENGTH, start, 0);
  return length > 0 ? static_cast<size_t>(length) : 0;
}

void drop_rows(HWND window, const std::vector<dlist_node*>& rows, const DropMakers& makers) {
  const DropTarget target = find_drop_target(window);
  if (rows.empty() || target.kind == DropKind::none) {
    kit_beep();
    return;
  }
  switch (target.kind) {
    case DropKind::single_line_edit: {
      std::vector<std::string> addresses;
      for (dlist_node* node : rows) addresses.push_back(makers.address(node));
      const std::string text = join_addresses_for_line(caret_line_length(target.window), addresses);
      if (!text.empty()) insert_at_caret(target.window, text);
      break;
    }
    case DropKind::multi_line_edit: {
      std::string text;
      for (dlist_node* node : rows) text += makers.text(node);
      insert_at_caret(target.window, text);
      break;
    }
    case DropKind::address_book:
      for (dlist_node* node : rows) {
        abook_entry entry = makers.record(node);
        // The entry lives for this one iteration, which is enough because SendMessage returns
        // after the receiver has handled it.
        SendMessageA(target.window, WM_F_ABOOKDROP, 0, reinterpret_cast<LPARAM>(&entry));
      }
      break;
    case DropKind::none: break;
  }
}
