#include "forms/lookup/lookup_form.h"

#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/lookup/server_list.h"

bool host_has_tcpip(HWND form, HWND frame, const char* caption) {
  if (SendMessageA(frame, WM_F_HAVETCPIP, 0, 0)) return true;
  MessageBoxA(form, "This extension can only run on systems where WinKorvo has access to Winsock TCP/IP services.",
              caption, MB_OK | MB_ICONERROR);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  return false;
}

bool new_message_to(HWND frame, const char* address) {
  HWND editor = reinterpret_cast<HWND>(SendMessageA(frame, WM_F_CREATEMESSAGE, 255, 0));
  if (!editor) return false;
  SendMessageA(editor, WM_F_EDITORFIELD, EDF_TO, reinterpret_cast<LPARAM>(address));
  SendMessageA(editor, WM_F_EDITORFIELD, EDF_FOCUSSUBJECT, 0);
  return true;
}

bool forward_edit_command(HWND control, WPARAM command) {
  UINT message = 0;
  switch (command) {
    case FMC_UNDO: message = WM_UNDO; break;
    case FMC_CUT: message = WM_CUT; break;
    case FMC_COPY: message = WM_COPY; break;
    case FMC_PASTE: message = WM_PASTE; break;
    default: return false;
  }
  if (!control || !IsWindow(control)) return true;
  SetFocus(control);
  SendMessageA(control, message, 0, 0);
  return true;
}

void fill_server_combo(HWND combo, const dlist* servers, const char* (*title_of)(const void*)) {
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (dlist_node* node = servers->first; node; node = node->next)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display_title(title_of(node->data))));
  if (servers->first) SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

int selected_server_position(HWND combo) {
  const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? 0 : static_cast<int>(index) + 1;
}

void fill_history_combo(HWND combo, const SearchHistory& history) {
  char text[256] = {};
  GetWindowTextA(combo, text, sizeof text);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : history.texts())
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  SetWindowTextA(combo, text);
}

void frame_position(HWND frame, int& top, int& left) {
  // In the parent's client coordinates, which the host positions it by.
  RECT rect{};
  GetWindowRect(frame, &rect);
  MapWindowPoints(nullptr, GetParent(frame), reinterpret_cast<POINT*>(&rect), 2);
  top = rect.top;
  left = rect.left;
}

std::string help_file_beside(HINSTANCE module, const char* name) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  if (length == 0 || length >= sizeof path) return name;
  std::string directory(path, length);
  return directory.substr(0, directory.find_last_of("\\/") + 1) + name;
}
