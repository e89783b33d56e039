/*
 * Runs the limits dialog from reading the registry to writing it back. run_limits owns the state
 * on its stack and passes its address in, and the dialog procedure keeps that pointer in the
 * window for later messages. OK checks the edits, writes and closes, or stays open at the first
 * bad edit; Cancel closes without writing.
 */
#include "setup/limits/limits_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "setup/limits/limits_ids.h"
#include "boundary/guard.h"

namespace {

constexpr int edit_text_max = 1023;
constexpr int screen_margin = 5;

void refuse_with_message_box(HWND dialog, const wchar_t* text) {
  wchar_t caption[128] = L"";
  GetWindowTextW(dialog, caption, 128);
  MessageBoxW(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void centre_on_screen(HWND dialog) {
  RECT box;
  GetWindowRect(dialog, &box);
  int width = box.right - box.left;
  int height = box.bottom - box.top;
  // Keeps a dialog larger than the screen reachable: 1024 wide on 800 gives -112, which becomes 5.
  int x = std::max(screen_margin, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  int y = std::max(screen_margin, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  // The zero width and height are ignored because of SWP_NOSIZE.
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void show_values(HWND dialog, const limit_values& values) {
  // Uses the same formatting that save compares with, so an untouched edit is recognised by its
  // text.
  for (int i = 0; i < limit_count; ++i) SetDlgItemTextA(dialog, limit_defs[i].edit_id, format_limit(values[i]).c_str());
}

void refuse(HWND dialog, limits_dialog& state, int edit_id) {
  wchar_t text[256] = L"";
  LoadStringW(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), IDS_NOT_A_SIZE, text, 256);
  (state.show_refusal ? state.show_refusal : refuse_with_message_box)(dialog, text);
  HWND edit = GetDlgItem(dialog, edit_id);
  // With TRUE, wparam is the control's handle. The dialog manager moves the focus itself, keeping
  // the default button right, which a plain SetFocus would not.
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  // Selects the whole text, so typing replaces the refused entry.
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

// Every edit is checked before anything is written. An empty edit, or one
// still showing the value that was read, keeps that value: a stored value
// no one could type (a negative one) must not stop the others from being
// saved, and is not changed behind the user's back either.
bool save(HWND dialog, limits_dialog& state) {
  // Works on a copy, so a refusal at a later edit leaves state.values as it was read.
  limit_values values = state.values;
  for (int i = 0; i < limit_count; ++i) {
    char text[edit_text_max + 1] = "";
    GetDlgItemTextA(dialog, limit_defs[i].edit_id, text, sizeof text);
    if (!text[0] || format_limit(state.values[i]) == text) continue;
    std::optional<int64_t> value = parse_limit_input(text);
    if (!value) {
      refuse(dialog, state, limit_defs[i].edit_id);
      return false;
    }
    values[i] = *value;
  }
  state.values = values;
  write_limits(state.hives, state.values);
  return true;
}

void end(HWND dialog, limits_dialog& state, INT_PTR result) {
  state.result = result;
  EndDialog(dialog, result);
}

INT_PTR handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // Stored first, since every later message finds its state through this slot.
    SetWindowLongPtrW(dialog, DWLP_USER, lparam);
    show_values(dialog, reinterpret_cast<limits_dialog*>(lparam)->values);
    centre_on_screen(dialog);
    return TRUE;
  }
  auto* state = reinterpret_cast<limits_dialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find a null pointer here and get the default
  // handling.
  if (!state || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wparam)) {
    case IDOK:
      // After a refusal the dialog stays open with the user's entries in place.
      if (save(dialog, *state)) end(dialog, *state, IDOK);
      return TRUE;
    case IDCANCEL: end(dialog, *state, IDCANCEL); return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK limits_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("limits_dialog_proc", INT_PTR(FALSE), [&] { return handle(dialog, message, wparam, lparam); });
}

int run_limits(HINSTANCE instance) {
  InitCommonControls();
  limits_dialog state;
  // Limits found in neither hive keep the value the state starts with.
  read_limits(state.hives, state.values);
  // Modal: the call returns after the dialog has ended, so the pointer to the local state stays
  // valid throughout.
  DialogBoxParamW(instance, L"LIMITS", nullptr, limits_dialog_proc, reinterpret_cast<LPARAM>(&state));
  return 0;
}
