#include "forms/lookup/drop_target.h"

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
  const LRESULT length = SendMessageA(edit, EM_LINELENGTH, start, 0);
  return length > 0 ? static_cast<size_t>(length) : 0;
}
