// The find and replace dialogs and the searches they start, with one set
// of search settings for the library.
#include <windows.h>

#include <string>

#include "base/dialog_tools.h"
#include "base/tools_settings.h"
#include "editor/find_replace.h"
#include "editor/scrivel_dialogs.h"
#include "editor/scrivel_ids.h"
#include "editor/ter_text_control.h"

namespace {

// The dialog fields are read into 40 bytes, 39 characters and the terminator.
constexpr int kMaxSearch = 39;

// Shared by all editors and kept between dialogs, so find_again can repeat a search without
// asking.
struct SearchSettings {
  std::string text;  // the whole-word form has a blank before and after
  std::string replacement;
  bool match_case = false;
  bool forward = true;
  bool replace = false;  // the replace dialog was the last one used
} settings;

std::string item_text(HWND dialog, int item) {
  char text[kMaxSearch + 1] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  return text;
}

// Undoes the whole-word form for display: " cat " shows as "cat". A single blank is too short to
// be that form and stays.
std::string bare_word(const std::string& text) {
  if (text.size() >= 2 && text.front() == ' ' && text.back() == ' ') return text.substr(1, text.size() - 2);
  return text;
}

// Serves both templates, asking with GetDlgItem whether a control exists before using those that
// only one of them may have.
INT_PTR CALLBACK find_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    prepare_dialog(dialog);
    center_window(dialog);
    if (GetDlgItem(dialog, IDC_FIND_DOWN))
      CheckDlgButton(dialog, settings.forward ? IDC_FIND_DOWN : IDC_FIND_UP, BST_CHECKED);
    CheckDlgButton(dialog, IDC_FIND_CASE, settings.match_case ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_FIND_TEXT, bare_word(settings.text).c_str());
    if (GetDlgItem(dialog, IDC_FIND_REPLACEMENT))
      SetDlgItemTextA(dialog, IDC_FIND_REPLACEMENT, settings.replacement.c_str());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  if (id == IDOK || id == IDC_FIND_REPLACE || id == IDC_FIND_REPLACE_ALL) {
    std::string text = item_text(dialog, IDC_FIND_TEXT);
    // Empty input keeps all the previous settings, yet the dialog closes with the pressed button's
    // id, so the previous search runs again.
    if (!text.empty()) {
      if (GetDlgItem(dialog, IDC_FIND_REPLACEMENT)) settings.replacement = item_text(dialog, IDC_FIND_REPLACEMENT);
      settings.match_case = IsDlgButtonChecked(dialog, IDC_FIND_CASE) == BST_CHECKED;
      // With the whole-word box ticked, "cat" is stored as " cat ", so it matches only between two
      // blanks.
      settings.text = IsDlgButtonChecked(dialog, IDC_FIND_WORD) == BST_CHECKED ? " " + text + " " : text;
      settings.forward =
          GetDlgItem(dialog, IDC_FIND_DOWN) ? IsDlgButtonChecked(dialog, IDC_FIND_DOWN) == BST_CHECKED : true;
    }
    EndDialog(dialog, id);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void find_or_replace(HWND control, int flag) {
  // The dialog has no owner window, so the focus is handed back to the control explicitly
  // afterwards.
  INT_PTR answer = DialogBoxParamA(tools_resource_module(), flag ? "FIND" : "RPLC", nullptr, find_dialog_proc, 0);
  if (IsWindow(control)) SetFocus(control);
  // The control is checked again because it may have been destroyed while the dialog was open.
  if (answer == IDCANCEL || !IsWindow(control)) return;
  // Without the template the search runs with the stored settings.
  if (answer == -1) answer = IDOK;
  settings.replace = flag == 0;
  TerTextControl text(control);
  FoundText found;
  if (!find_text(text, settings.text, settings.forward, settings.match_case, &found)) {
    MessageBeep(0);
    return;
  }
  // After plain OK the search itself is the whole result; the two replace buttons go on from the
  // text just found.
  if (answer == IDC_FIND_REPLACE) replace_selection(text, settings.replacement);
  else if (answer == IDC_FIND_REPLACE_ALL)
    replace_all(text, found, settings.text, settings.replacement, settings.forward, settings.match_case);
}

void find_again(HWND control) {
  TerTextControl text(control);
  if (!find_text(text, settings.text, settings.forward, settings.match_case)) {
    MessageBeep(0);
    return;
  }
  // Replaces only if the replace dialog was used last and left a replacement; otherwise this just
  // finds the next match.
  if (settings.replace && !settings.replacement.empty()) replace_selection(text, settings.replacement);
}
