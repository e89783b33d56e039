/*
 * Runs a query dialog inside a host's frame: it connects to the typed host, sends the search text
 * and copies the answer into the output pane. finger_form_create fills the module-wide state,
 * builds the dialog and measures its layout; from then on FormProc routes messages to handle,
 * which starts queries, resizes and focus changes. The TCP work goes through messages to the frame
 * in a fixed order: connect, send, read lines, close. WM_DESTROY frees the font and clears the
 * state for the next form.
 */
#include "forms/pokey32/finger_form.h"

#include <string>

#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/pokey32/pokey32_ids.h"

namespace {

// One open form per module.
struct FingerState {
  HWND frame = nullptr;
  HWND form = nullptr;
  HFONT font = nullptr;
  HWND last_focus = nullptr;
  int right_margin = 0;  // of the output pane, kept on resizes
  int bottom_margin = 0;
  RECT frame_around{};  // the etched frame's distances outside the output pane
} state;

constexpr int kTextMax = 80;  // host and search text: at most 79 characters
constexpr int kLineBuffer = 256;

void run_query(HWND form) {
  HWND frame = state.frame;
  HWND host_edit = GetDlgItem(form, IDC_FINGER_HOST);
  HWND search_edit = GetDlgItem(form, IDC_FINGER_SEARCH);
  HWND output = GetDlgItem(form, IDC_FINGER_OUTPUT);
  EnableWindow(host_edit, FALSE);
  EnableWindow(search_edit, FALSE);
  char host[kTextMax] = {}, search[kTextMax] = {};
  GetWindowTextA(host_edit, host, kTextMax);
  GetWindowTextA(search_edit, search, kTextMax);

  if (SendMessageA(frame, WM_F_TCPCONNECT, kFingerPort, reinterpret_cast<LPARAM>(host)) > 0) {
    // Selecting the whole text makes the first EM_REPLACESEL overwrite the old answer; later lines
    // go in at the caret behind it. This waits for the connection, so a refused one leaves the old
    // answer in place.
    SendMessageA(output, EM_SETSEL, 0, -1);
    const std::string request = std::string(search) + "\r\n";
    if (SendMessageA(frame, WM_F_TCPSEND, 0, reinterpret_cast<LPARAM>(request.c_str())) > 0) {
      // The host's lines come without their line ends; an empty one ends
      // the answer.
      char line[kLineBuffer];
      for (;;) {
        // Cleared before each read, so a call that writes nothing counts as an empty line and does
        // not repeat the previous one.
        line[0] = 0;
        if (SendMessageA(frame, WM_F_TCPREADLINE, kLineBuffer, reinterpret_cast<LPARAM>(line)) <= 0) break;
        line[kLineBuffer - 1] = 0;
        if (!line[0]) break;
        const std::string shown = std::string(line) + "\r\n";
        SendMessageA(output, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(shown.c_str()));
      }
    }
    // Reached after a failed send as well as after the last line, so a successful connect is
    // matched by one close.
    SendMessageA(frame, WM_F_TCPCLOSE, 0, 0);
  }
  // A refused connection ends the query too; the edits must not stay disabled.
  EnableWindow(host_edit, TRUE);
  EnableWindow(search_edit, TRUE);
}

// Window rectangles come in screen coordinates; mapping both corners from the null window gives
// them relative to the form's client area.
RECT rect_in_form(HWND form, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(form, id), &rect);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Must run while the template's layout is still untouched, because resize works from these
// distances. With a client width of 400 and the pane ending at 390, right_margin is 10.
void measure_margins(HWND form) {
  RECT client;
  GetClientRect(form, &client);
  const RECT output = rect_in_form(form, IDC_FINGER_OUTPUT);
  state.right_margin = client.right - output.right;
  state.bottom_margin = client.bottom - output.bottom;
  const RECT frame = rect_in_form(form, IDC_FINGER_FRAME);
  state.frame_around = {output.left - frame.left, output.top - frame.top, frame.right - output.right,
                        frame.bottom - output.bottom};
}

void resize(HWND form, int width, int height) {
  MoveWindow(form, 0, 0, width, height, TRUE);
  HWND output = GetDlgItem(form, IDC_FINGER_OUTPUT);
  RECT rect = rect_in_form(form, IDC_FINGER_OUTPUT);
  RECT client;
  GetClientRect(form, &client);
  // The pane's top left corner stays put and its size absorbs the change: client width 500, margin
  // 10 and left edge 12 give 478. A form too small for the margins gets a size of 0, not a
  // negative one.
  const int new_width = client.right - state.right_margin - rect.left;
  const int new_height = client.bottom - state.bottom_margin - rect.top;
  SetWindowPos(output, nullptr, 0, 0, new_width > 0 ? new_width : 0, new_height > 0 ? new_height : 0,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame goes with the pane; left alone, its lines would cross the
  // pane or stick out past it.
  rect = rect_in_form(form, IDC_FINGER_OUTPUT);
  const RECT& around = state.frame_around;
  SetWindowPos(GetDlgItem(form, IDC_FINGER_FRAME), nullptr, rect.left - around.left, rect.top - around.top,
               rect.right - rect.left + around.left + around.right, rect.bottom - rect.top + around.top + around.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The remembered edit while it lives, else the host edit.
HWND focus_window(HWND form) {
  // Windows can reuse the handle of a destroyed window, so the handle must also still belong to
  // this form.
  if (state.last_focus && IsWindow(state.last_focus) && IsChild(form, state.last_focus)) return state.last_focus;
  return GetDlgItem(form, IDC_FINGER_HOST);
}

LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_INIT:
      if (!SendMessageA(state.frame, WM_F_HAVETCPIP, 0, 0)) {
        MessageBoxA(window,
                    "This extension can only run on systems where WinKorvo has access to Winsock TCP/IP services.",
                    " Finger Client", MB_OK | MB_ICONERROR);
        // Posted, not sent, so the frame is not closed while this message is still being handled.
        PostMessageA(state.frame, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_FM_SIZE: resize(window, LOWORD(lparam), HIWORD(lparam)); return 0;
    case WM_FM_SHOW: SetFocus(GetDlgItem(window, IDC_FINGER_HOST)); return 0;
    case WM_FM_ACTIVATE:
      if (state.last_focus && IsWindow(state.last_focus)) SetFocus(state.last_focus);
      return 0;
    case WM_FM_GETFOCUSWND: return reinterpret_cast<LRESULT>(focus_window(window));
    case WM_COMMAND:
      // The last edit that took the focus is remembered even after the focus leaves the form;
      // WM_FM_ACTIVATE and WM_FM_GETFOCUSWND rely on it.
      if (HIWORD(wparam) == EN_SETFOCUS) {
        state.last_focus = reinterpret_cast<HWND>(lparam);
        return 0;
      }
      // The button and the dialog's IDOK command, which Enter produces, share one path.
      if ((LOWORD(wparam) == IDC_FINGER_QUERY || LOWORD(wparam) == IDOK) && HIWORD(wparam) == BN_CLICKED) {
        run_query(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      // handled ends up false here, so default processing of the message still follows the
      // cleanup.
      if (state.font) DeleteObject(state.font);
      state = FingerState{};
      break;
  }
  handled = false;
  return 0;
}

}  // namespace

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("FormProc", handle, window, message, wparam, lparam);
}

bool finger_form_register(HINSTANCE instance) { return register_form_class(instance, kFingerFormClass, FormProc); }

HWND finger_form_create(HINSTANCE instance, HWND frame, const char* data) {
  // Set before the dialog exists: its first EN_SETFOCUS comes during creation.
  state = FingerState{};
  state.frame = frame;
  HWND form = CreateDialogParamA(instance, "FINGER", frame, nullptr, 0);
  if (!form) return nullptr;
  state.form = form;
  // Comes before the font is set, so controls that the host adds while handling this message get
  // the font too.
  SendMessageA(frame, WM_F_PREPAREDIALOG, 0, reinterpret_cast<LPARAM>(form));
  state.font = kit_create_dialog_font();
  set_children_font(form, state.font);
  if (data && *data) SetDlgItemTextA(form, IDC_FINGER_HOST, data);
  measure_margins(form);
  return form;
}
