#include "forms/merja32/merge_form.h"

#include <string>

#include "boundary/guard.h"
#include "forms/ctlkit/kit_text.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/merja32/merge_run.h"
#include "forms/merja32/merge_text.h"
#include "forms/merja32/merja32_ids.h"
#include "interfaces/form_api.h"

namespace {

HINSTANCE module_instance = nullptr;
HFONT shared_font = nullptr;
int font_users = 0;

constexpr DWORD kHelpForm = 1;
constexpr int kPathMax = 260;
constexpr int kSeparatorsMax = 80;  // at most 79 characters
constexpr int kSubjectMax = 1024;   // at most 1023 characters
constexpr int kBrowseBuffer = 256;
constexpr char kCaption[] = "Mail Merge";

// One open form per module.
struct MergeState {
  HWND frame = nullptr;  // where requests go
  HWND form = nullptr;
  HWND last_focus = nullptr;
  std::string help_file;  // empty: the module path has no extension
  bool help_shown = false;
  bool merging = false;
} state;

std::string item_text(HWND form, int id, int size) {
  std::string text(static_cast<size_t>(size), '\0');
  const int length = GetDlgItemTextA(form, id, text.data(), size);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

bool checked(HWND form, int id) { return IsDlgButtonChecked(form, id) == BST_CHECKED; }

void select_tab(HWND form) {
  CheckRadioButton(form, IDC_MERGE_TAB, IDC_MERGE_OTHER, IDC_MERGE_TAB);
  EnableWindow(GetDlgItem(form, IDC_MERGE_SEPARATORS), FALSE);
}

// The module path with its extension replaced by ".HLP".
std::string help_file_of_module() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module_instance, path, sizeof path);
  if (length == 0 || length >= sizeof path) return "";
  const char* extension = file_extension_of(path);
  if (!extension) return "";
  return std::string(path, static_cast<size_t>(extension - path)) + ".HLP";
}

void show_help(HWND form) {
  if (state.help_file.empty()) {
    kit_beep();
    return;
  }
  kit_help(form, state.help_file.c_str(), HELP_CONTEXT, kHelpForm);
  state.help_shown = true;
}

void browse(HWND form, int edit) {
  char name[kBrowseBuffer] = {};
  if (!SendMessageA(state.frame, WM_F_BROWSEFILE, 1, reinterpret_cast<LPARAM>(name))) return;
  name[kBrowseBuffer - 1] = 0;
  SetDlgItemTextA(form, edit, name);
}

MergeSettings read_settings(HWND form) {
  MergeSettings settings;
  settings.data_file = item_text(form, IDC_MERGE_DATA_FILE, kPathMax);
  settings.form_file = item_text(form, IDC_MERGE_FORM_FILE, kPathMax);
  settings.separators = checked(form, IDC_MERGE_TAB) ? "\t" : item_text(form, IDC_MERGE_SEPARATORS, kSeparatorsMax);
  settings.subject = item_text(form, IDC_MERGE_SUBJECT, kSubjectMax);
  settings.address_field = address_field_number(item_text(form, IDC_MERGE_ADDRESS_FIELD, 16).c_str());
  settings.copy_self = checked(form, IDC_MERGE_COPY_SELF);
  settings.urgent = checked(form, IDC_MERGE_URGENT);
  settings.confirm_delivery = checked(form, IDC_MERGE_CONFIRM);
  settings.mime = checked(form, IDC_MERGE_MIME);
  return settings;
}

const char* stop_dialog(MergeStop stop) {
  switch (stop) {
    case MergeStop::no_separators: return "SEPS";
    case MergeStop::no_data_file: return "NSDF";
    case MergeStop::no_form_file: return "NSFF";
    case MergeStop::no_message: return "MSGF";
    case MergeStop::no_temp_file: return "TMPF";
    case MergeStop::none: break;
  }
  return nullptr;
}

// The form closes only when every line went out; otherwise it stays open
// with its settings and says which lines did not.
void merge(HWND form) {
  if (state.merging) return;  // a message box of the host's must not start a second run
  const HWND frame = state.frame;
  MergeOutcome outcome;
  {
    struct Running {
      Running() { state.merging = true; }
      ~Running() { state.merging = false; }
    } running;
    outcome = run_merge(read_settings(form), [frame](unsigned message, unsigned wparam, char* text) {
      return static_cast<long>(SendMessageA(frame, message, wparam, reinterpret_cast<LPARAM>(text)));
    });
  }
  if (const char* dialog = stop_dialog(outcome.stop)) merge_message(form, dialog);
  if (outcome.done()) {
    PostMessageA(frame, WM_CLOSE, 0, 0);
    return;
  }
  const std::string failures = merge_failure_text(outcome);
  if (!failures.empty()) MessageBoxA(form, failures.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

void init_form(HWND form) {
  select_tab(form);
  state.help_file = help_file_of_module();
}

LRESULT command(HWND form, WPARAM wparam, LPARAM lparam, bool& handled) {
  const int id = LOWORD(wparam), code = HIWORD(wparam);
  if (code == EN_SETFOCUS) {
    state.last_focus = reinterpret_cast<HWND>(lparam);
    return 0;
  }
  if (code != BN_CLICKED) {
    handled = false;
    return 0;
  }
  switch (id) {
    case IDC_MERGE_SEND: merge(form); return 0;
    case IDC_MERGE_CANCEL: PostMessageA(state.frame, WM_CLOSE, 0, 0); return 0;
    case IDC_MERGE_HELP: show_help(form); return 0;
    case IDC_MERGE_BROWSE_DATA: browse(form, IDC_MERGE_DATA_FILE); return 0;
    case IDC_MERGE_BROWSE_FORM: browse(form, IDC_MERGE_FORM_FILE); return 0;
    case IDC_MERGE_TAB:
    case IDC_MERGE_OTHER:
      EnableWindow(GetDlgItem(form, IDC_MERGE_SEPARATORS), checked(form, IDC_MERGE_OTHER));
      return 0;
    case IDOK:
    case IDCANCEL: return 0;  // Enter and Escape: the host's buttons send and cancel
  }
  handled = false;
  return 0;
}

LRESULT handle(HWND form, UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  handled = true;
  switch (message) {
    case WM_FM_INIT: init_form(form); return 0;
    case WM_FM_SIZE: MoveWindow(form, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE); return 0;
    case WM_FM_SHOW:
      if (HWND frame = GetParent(form)) state.frame = frame;
      SetFocus(GetDlgItem(form, IDC_MERGE_DATA_FILE));
      return 0;
    case WM_FM_ACTIVATE:
      if (HWND frame = GetParent(form)) state.frame = frame;
      if (state.last_focus && IsWindow(state.last_focus)) SetFocus(state.last_focus);
      return 0;
    case WM_FM_COMMAND:
      if (wparam == FMC_SEND) {
        merge(form);
        return 0;
      }
      break;
    case WM_COMMAND: {
      const LRESULT result = command(form, wparam, lparam, handled);
      if (handled) return result;
      break;
    }
    case WM_DESTROY:
      if (state.help_shown) kit_help(form, state.help_file.c_str(), HELP_QUIT, 0);
      merge_font_release();
      state = MergeState{};
      break;
  }
  handled = false;
  return 0;
}

}  // namespace

HFONT merge_font_acquire() {
  if (font_users++ == 0) shared_font = kit_create_dialog_font();
  return shared_font;
}

void merge_font_release() {
  if (font_users == 0 || --font_users > 0) return;
  if (shared_font) DeleteObject(shared_font);
  shared_font = nullptr;
}

INT_PTR merge_message(HWND owner, const char* name) {
  return DialogBoxParamA(module_instance, name, owner, generic_proc, 0);
}

extern "C" INT_PTR WINAPI generic_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  return boundary::Guard("generic_proc", INT_PTR(FALSE), [&]() -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG:
        if (shared_font) set_children_font(dialog, shared_font);
        center_on_desktop(dialog);
        return TRUE;
      case WM_COMMAND: EndDialog(dialog, LOWORD(wparam)); return TRUE;
    }
    return FALSE;
  });
}

extern "C" LRESULT WINAPI MrgProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return run_form_procedure("MrgProc", handle, window, message, wparam, lparam);
}

bool merge_form_register(HINSTANCE instance) {
  module_instance = instance;
  return register_form_class(instance, kMergeFormClass, MrgProc);
}

// The caller holds the shared font; the form takes that hold over.
HWND merge_form_create(HINSTANCE instance, HWND frame) {
  // Set before the dialog exists: its first EN_SETFOCUS comes during creation.
  state = MergeState{};
  state.frame = frame;
  HWND form = CreateDialogParamA(instance, "MERGE", frame, nullptr, 0);
  if (!form) return nullptr;
  state.form = form;
  SendMessageA(frame, WM_F_PREPAREDIALOG, 1, reinterpret_cast<LPARAM>(form));
  set_children_font(form, shared_font);
  SetDlgItemTextA(form, IDC_MERGE_SEPARATORS, ",");
  SetDlgItemTextA(form, IDC_MERGE_ADDRESS_FIELD, "1");
  SendDlgItemMessageA(form, IDC_MERGE_SEPARATORS, EM_LIMITTEXT, kSeparatorsMax - 1, 0);
  SendDlgItemMessageA(form, IDC_MERGE_SUBJECT, EM_LIMITTEXT, kSubjectMax - 1, 0);
  SendDlgItemMessageA(form, IDC_MERGE_DATA_FILE, EM_LIMITTEXT, kBrowseBuffer - 1, 0);
  SendDlgItemMessageA(form, IDC_MERGE_FORM_FILE, EM_LIMITTEXT, kBrowseBuffer - 1, 0);
  select_tab(form);
  return form;
}
