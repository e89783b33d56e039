/*
 * Carries the common life of a look-up form: creation, fitting to its frame, shared messages and
 * release. create_lookup_form prepares the lists in LookupState and then the window;
 * handle_lookup_message works on that state while the form is open, and release_lookup_state gives
 * back the results and the font. The control remembered from EN_SETFOCUS is the one that
 * activation and the host's edit commands later act on. The other functions pass text, positions
 * and selections between the form, its combos and the host.
 */
#include "forms/lookup/lookup_form.h"

#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/ctlkit/listselect.h"
#include "forms/lookup/server_list.h"
#include "interfaces/form_api.h"

namespace {
// Needs static storage, because LDUN_GETDRAGCURSOR hands its address to the sender.
constexpr char kDragCursor[] = "ADRN";
}  // namespace

HWND create_lookup_form(LookupState& state, const char* template_name, size_t server_size, size_t result_size,
                        const ResultLayout& layout) {
  // CreateDialogParamA already sends messages while it builds the window, so the lists and the
  // column layout are set up before it.
  dlist_init(&state.servers, server_size, DLIST_COPY, 0);
  dlist_init(&state.results, result_size, DLIST_COPY, 0);
  result_list_use_layout(layout);
  HWND form = CreateDialogParamA(state.instance, template_name, state.frame, nullptr, 0);
  if (!form) return nullptr;
  state.form = form;
  SendMessageA(state.frame, WM_F_PREPAREDIALOG, 1, reinterpret_cast<LPARAM>(form));
  state.font = kit_create_dialog_font();
  kit_dialog_font = state.font;
  set_children_font(form, state.font);
  return form;
}

void fit_lookup_form(HWND form, HWND frame, FormLayout& layout) {
  measure_form_layout(form, layout);
  RECT client;
  GetClientRect(frame, &client);
  apply_form_layout(form, layout, client.right, client.bottom);
}

bool handle_lookup_message(LookupState& state, HWND form, UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_FM_GETPOSITION:
      // A top or left of 0 is answered like an unset position: false, with the caller's point
      // untouched.
      if (!state.prefs.window_set || !state.prefs.top || !state.prefs.left || !lparam) return false;
      reinterpret_cast<POINT*>(lparam)->x = state.prefs.left;
      reinterpret_cast<POINT*>(lparam)->y = state.prefs.top;
      result = 1;
      return true;
    case WM_FM_ACTIVATE:
      if (state.last_focus && IsWindow(state.last_focus)) SetFocus(state.last_focus);
      return true;
    case WM_FM_COMMAND: return forward_edit_command(state.last_focus, wparam);
    case WM_COMMAND:
      // Focus notices are taken from any control before the id is looked at, so the header test
      // below sees other notifications only.
      if (HIWORD(wparam) == EN_SETFOCUS) {
        state.last_focus = reinterpret_cast<HWND>(lparam);
        return true;
      }
      if (LOWORD(wparam) != IDC_RESULT_HEADER) return false;
      // A click on a column: sort by it.
      if (state.results.count >= state.sort_on_click_from) {
        sort_results(form, &state.results);
        select_first_result(form, &state.results);
        if (state.show_details) state.show_details(form, state.results.first);
      }
      return true;
    case LDUN_GETDESCRIPTOR:
      if (lparam) fill_result_descriptor(reinterpret_cast<listselect_desc*>(lparam), &state.results, state.font, form);
      return true;
    case LDUN_SELECT:
      if (state.show_details) state.show_details(form, dlist_node_at(&state.results, static_cast<int32_t>(wparam)));
      return true;
    case LDUN_GETDRAGCURSOR: result = reinterpret_cast<LRESULT>(kDragCursor); return true;
  }
  return false;
}

void release_lookup_state(LookupState& state) {
  if (state.help_shown) kit_help(state.form, state.help_file.c_str(), HELP_QUIT, 0);
  // Frees the results alone; state.servers still holds its records afterwards.
  dlist_free_all(&state.results);
  headctrl_set_font(state.previous_header_font);
  // The shared variable is cleared before the font object goes, and only if it still names this
  // font, so one set by someone else since then stays.
  if (kit_dialog_font == state.font) kit_dialog_font = nullptr;
  if (state.font) DeleteObject(state.font);
}

bool host_has_tcpip(HWND form, HWND frame, const char* caption) {
  if (SendMessageA(frame, WM_F_HAVETCPIP, 0, 0)) return true;
  MessageBoxA(form, "This extension can only run on systems where WinKorvo has access to Winsock TCP/IP services.",
              caption, MB_OK | MB_ICONERROR);
  // Posted, not sent, so the close does not run inside this call while the form is still in its
  // own handler.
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
  // True even without a live control: the command was recognised, so the caller need not look
  // further.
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
  // Row 0 becomes position 1, which leaves 0 free to mean no selection. The number fits the server
  // list only while the combo keeps the order in which fill_server_combo added the titles.
  return index == CB_ERR ? 0 : static_cast<int>(index) + 1;
}

void fill_history_combo(HWND combo, const SearchHistory& history) {
  char text[256] = {};
  // CB_RESETCONTENT empties the edit part along with the list, so up to 255 characters of typed
  // text are saved first and put back last.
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
  // The two points are the corners of the RECT. If GetParent gives null, both sides of the mapping
  // are the screen and the numbers stay as they are.
  MapWindowPoints(nullptr, GetParent(frame), reinterpret_cast<POINT*>(&rect), 2);
  top = rect.top;
  left = rect.left;
}

std::string help_file_beside(HINSTANCE module, const char* name) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  // A length that reaches the buffer size means the path was cut; the bare name is then returned,
  // as it is when the call fails.
  if (length == 0 || length >= sizeof path) return name;
  std::string directory(path, length);
  // Keeps the separator: "C:\app\x.dll" leaves "C:\app\". With no separator, npos + 1 wraps to 0
  // and the directory part is empty.
  return directory.substr(0, directory.find_last_of("\\/") + 1) + name;
}
