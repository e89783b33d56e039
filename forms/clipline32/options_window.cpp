// The options window: the policy of each host state, the switch that
// disables the form, and a message to the maker's support. The host sends
// its form messages here; their results go back through DWLP_MSGRESULT.
#include <windows.h>

#include <commctrl.h>

#include "boundary/guard.h"
#include "forms/clipline32/clipline32_ids.h"
#include "forms/clipline32/clipline_form.h"
#include "forms/ctlkit/kit_window.h"
#include "interfaces/form_api.h"

namespace {

// Put into the count field when the policy is "never" or "at once", which have no count of their
// own to show.
constexpr int kShownWhenNotCounting = 10;
constexpr int kLeastCountdown = 1, kMostCountdown = 600;

// Refers into the live settings, so what take_policy stores is in force for the next release pass
// even before OK. edited_state must stay within 0 and kHostStates - 1, as it is used as an index
// unchecked.
HangupPolicy& edited_policy() { return clip.settings.policies[clip.edited_state]; }

// Fills the controls from the policy of the edited state. take_policy is its counterpart, and a
// field added to one needs adding to the other.
void show_policy(HWND dialog) {
  const HangupPolicy& policy = edited_policy();
  const int radio = policy.time_out < 0    ? IDC_OPTIONS_NEVER
                    : policy.time_out == 0 ? IDC_OPTIONS_AT_ONCE
                                           : IDC_OPTIONS_COUNTDOWN;
  // Clears the other buttons by id range, which relies on the three ids being consecutive.
  CheckRadioButton(dialog, IDC_OPTIONS_NEVER, IDC_OPTIONS_COUNTDOWN, radio);
  SetDlgItemInt(dialog, IDC_OPTIONS_TIME_OUT, policy.time_out > 0 ? policy.time_out : kShownWhenNotCounting, FALSE);
  CheckDlgButton(dialog, IDC_OPTIONS_SOUND, policy.sound ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_OPTIONS_HANG_UP, policy.hang_up ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, IDC_OPTIONS_ON_TOP, policy.on_top ? BST_CHECKED : BST_UNCHECKED);
}

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// Reads the controls back into the policy of the edited state, so it has to run before
// edited_state moves on. The radio buttons decide first; the count field matters only when neither
// "never" nor "at once" is checked.
void take_policy(HWND dialog) {
  HangupPolicy& policy = edited_policy();
  if (checked(dialog, IDC_OPTIONS_NEVER)) {
    policy.time_out = -1;
  } else if (checked(dialog, IDC_OPTIONS_AT_ONCE)) {
    policy.time_out = 0;
  } else {
    // "Hang up in" 0 seconds is not "at once": the count stays in the spin's range.
    const int seconds = static_cast<int>(GetDlgItemInt(dialog, IDC_OPTIONS_TIME_OUT, nullptr, FALSE));
    // An empty or unreadable field comes back as 0 and is stored as 1; 900 is stored as 600.
    policy.time_out = seconds < kLeastCountdown ? kLeastCountdown : seconds > kMostCountdown ? kMostCountdown : seconds;
  }
  policy.sound = checked(dialog, IDC_OPTIONS_SOUND);
  policy.hang_up = checked(dialog, IDC_OPTIONS_HANG_UP);
  policy.on_top = checked(dialog, IDC_OPTIONS_ON_TOP);
}

void show_options(HWND dialog) {
  // Taken before the user can change anything, as IDCANCEL restores all settings from this copy,
  // the disabled flag included.
  clip.shown = clip.settings;
  SetDlgItemInt(dialog, IDC_OPTIONS_TIME_OUT, static_cast<UINT>(edited_policy().time_out), TRUE);
  HWND states = GetDlgItem(dialog, IDC_OPTIONS_STATE);
  // The options are hidden and shown again in one window, so the list is filled once per window;
  // filling it on each showing would repeat the three states. The order of the entries is that of
  // HostState, which lets the selected index serve as the state.
  if (!clip.states_listed) {
    for (int state = 0; state < kHostStates; ++state)
      SendMessageA(states, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(host_state_label(static_cast<HostState>(state))));
    clip.states_listed = true;
  }
  SendMessageA(states, CB_SETCURSEL, clip.edited_state, 0);
  show_policy(dialog);
  CheckDlgButton(dialog, IDC_OPTIONS_DISABLE, clip.settings.disabled ? BST_CHECKED : BST_UNCHECKED);
  // The message takes the upper bound in the low word and the lower bound in the high word.
  SendDlgItemMessageA(dialog, IDC_OPTIONS_SPIN, UDM_SETRANGE, 0, MAKELPARAM(kMostCountdown, kLeastCountdown));
  ShowWindow(clip.frame, SW_SHOW);
  ShowWindow(dialog, SW_SHOW);
  // Comes last, once the frame and the dialog are visible.
  SetFocus(states);
}

// Hides without destroying: the window still has to receive the host's network events.
void hide_options(HWND dialog) {
  ShowWindow(dialog, SW_HIDE);
  ShowWindow(clip.frame, SW_HIDE);
}

void send_to_support() {
  HWND editor = reinterpret_cast<HWND>(ask_host(WM_F_CREATEMESSAGE, 255));
  if (!editor) {
    kit_beep();
    MessageBoxA(clip.frame, "Attempt to create new message failed!", kClipCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  char address[128] = {};
  LoadStringA(clip.instance, IDS_SUPPORT_ADDRESS, address, sizeof address);
  // The fields are filled before the editor is shown.
  SendMessageA(editor, WM_F_EDITORFIELD, EDF_TO, reinterpret_cast<LPARAM>(address));
  SendMessageA(editor, WM_F_EDITORFIELD, EDF_SUBJECT, reinterpret_cast<LPARAM>("CLIPLINE32"));
  ShowWindow(editor, SW_SHOW);
}

// While the frame shows the options it keeps its size.
void pin_frame_size(MINMAXINFO* limits) {
  // A hidden frame is left free, so the host's own limits stand.
  if (!limits || !IsWindowVisible(clip.frame)) return;
  RECT rect;
  GetWindowRect(clip.frame, &rect);
  const POINT size{rect.right - rect.left, rect.bottom - rect.top};
  // Pins only a size that the given limits already permit. With a maximum of 100 by 100 and a
  // larger frame, the limits are left as they came.
  if (size.x < limits->ptMinTrackSize.x || size.x > limits->ptMaxTrackSize.x || size.y < limits->ptMinTrackSize.y ||
      size.y > limits->ptMaxTrackSize.y)
    return;
  limits->ptMinTrackSize = size;
  limits->ptMaxTrackSize = size;
}

void command(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK:
      clip.settings.disabled = checked(dialog, IDC_OPTIONS_DISABLE);
      // What the user chose is saved; the network check's verdict lasts
      // only while the form is open.
      write_clip_disabled(clip.settings.disabled);
      // Runs on every OK, so clearing the disable box does not bring the form back while the
      // host's network mode does not fit.
      check_network_mode();
      take_policy(dialog);
      // Writes all three states: the one on screen was just taken in, the others when the
      // selection moved away from them.
      write_clip_policies(clip.settings.policies);
      hide_options(dialog);
      break;
    case IDCANCEL:
      // Also undoes edits already taken in by a change of state. edited_state is no part of the
      // settings, so the next showing opens on the state last chosen.
      clip.settings = clip.shown;
      hide_options(dialog);
      break;
    case IDC_OPTIONS_RESTORE:
      // Resets all three states, not just the one shown, and in memory only: OK saves them, Cancel
      // brings the former ones back. The disable box is not touched.
      for (int state = 0; state < kHostStates; ++state) clip.settings.policies[state] = kDefaultPolicies[state];
      show_policy(dialog);
      break;
    case IDC_OPTIONS_SUPPORT: send_to_support(); break;
    case IDC_OPTIONS_STATE:
      if (code == CBN_SELCHANGE) {
        const LRESULT state = SendDlgItemMessageA(dialog, IDC_OPTIONS_STATE, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 when nothing is selected.
        if (state < 0 || state >= kHostStates) break;
        // The controls still show the old state here. Moving edited_state first would store them
        // under the newly chosen one.
        take_policy(dialog);
        clip.edited_state = static_cast<int>(state);
        show_policy(dialog);
      }
      break;
    case IDC_OPTIONS_TIME_OUT:
      // Entering the count field selects the countdown; otherwise take_policy would ignore the
      // number typed there.
      if (code == EN_SETFOCUS)
        CheckRadioButton(dialog, IDC_OPTIONS_NEVER, IDC_OPTIONS_COUNTDOWN, IDC_OPTIONS_COUNTDOWN);
      break;
  }
}

// Handles a message; true with its result in *result.
bool handle(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  *result = 0;
  switch (message) {
    // FALSE keeps the dialog manager from setting the focus in a window that is still hidden.
    case WM_INITDIALOG: *result = FALSE; return true;
    case WM_FM_ACTIVATE:
      // While the frame shows, a further activation does nothing. Otherwise show_options would
      // overwrite the copy for Cancel with half-edited settings.
      if (!IsWindowVisible(clip.frame)) show_options(dialog);
      return true;
    case WM_FM_GETMINMAXINFO: pin_frame_size(reinterpret_cast<MINMAXINFO*>(lparam)); return true;
    case WM_FM_SIZE: MoveWindow(dialog, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE); return true;
    case WM_FM_EVENT:
      if (wparam == FME_NETWORK) network_event(lparam);
      return true;
    case WM_COMMAND: command(dialog, LOWORD(wparam), HIWORD(wparam)); return true;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header && header->idFrom == IDC_OPTIONS_SPIN && header->code == UDN_DELTAPOS)
        CheckRadioButton(dialog, IDC_OPTIONS_NEVER, IDC_OPTIONS_COUNTDOWN, IDC_OPTIONS_COUNTDOWN);
      // Left unhandled, so the up-down control goes on with the change of position.
      return false;
    }
    case WM_DESTROY:
      clip.options = nullptr;
      // A new window comes with an empty list, which show_options then has to fill again.
      clip.states_listed = false;
      return false;
  }
  return false;
}

INT_PTR CALLBACK options_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("options", INT_PTR(FALSE), [&]() -> INT_PTR {
    LRESULT result = 0;
    if (!handle(dialog, message, wparam, lparam, &result)) return FALSE;
    // For this message the dialog manager takes the procedure's return value itself, not
    // DWLP_MSGRESULT.
    if (message == WM_INITDIALOG) return result;
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
  });
}

}  // namespace

// Modeless: the call returns at once and the host's messages drive the window from then on.
// clip.instance and clip.frame must be set before. Null when the dialog cannot be created, on
// which FORMINIT gives up.
HWND create_options_window() {
  return CreateDialogParamA(clip.instance, MAKEINTRESOURCEA(IDD_OPTIONS), clip.frame, options_proc, 0);
}
