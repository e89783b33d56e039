// The modal dialog runner: control notifications become numbered events
// of one callback.
#include <algorithm>

#include "base/dialog_internal.h"
#include "base/dialog_tools.h"
#include "base/tools_settings.h"
#include "base/window_classes.h"
#include "boundary/guard.h"

namespace {

DialogCallback runner_callback = nullptr;

int ask(HWND dialog, int event, int control) { return runner_callback ? runner_callback(dialog, event, control) : 0; }

bool is_help(int id) { return id == 9 || id == 25 || id == 32651; }

void command(HWND dialog, int id, int code, HWND control) {
  if (code == 0 && id == IDCANCEL) {
    ask(dialog, DIALOG_CANCEL, id);
    EndDialog(dialog, IDCANCEL);
  } else if (code == 0 && id == IDOK) {
    if (!runner_callback || ask(dialog, DIALOG_OK, id) != DIALOG_KEEP_OPEN) EndDialog(dialog, IDOK);
  } else if (code == 0 && is_help(id)) {
    ask(dialog, DIALOG_HELP, id);
  } else if (code == 0 && is_button_control(control)) {
    if (ask(dialog, DIALOG_BUTTON, id) == DIALOG_KEEP_OPEN) EndDialog(dialog, id);
  } else if (code == LBN_DBLCLK && window_class_is(control, "ListBox")) {
    if (ask(dialog, DIALOG_LIST_DBLCLK, id) == DIALOG_KEEP_OPEN) EndDialog(dialog, id);
  } else if (code == EN_CHANGE) {
    ask(dialog, DIALOG_EDIT_CHANGE, id);
  } else if ((code == CBN_SELCHANGE && window_class_is(control, "ComboBox")) ||
             (code == LBN_SELCHANGE && window_class_is(control, "ListBox"))) {
    ask(dialog, DIALOG_SELECTION, id);
  }
}

}  // namespace

INT_PTR CALLBACK dialog_runner_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("dialog_runner_proc", INT_PTR(FALSE), [&]() -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG:
        prepare_dialog(dialog);
        center_window(dialog);
        return ask(dialog, DIALOG_INIT, 0) == 1 ? FALSE : TRUE;
      case WM_COMMAND: command(dialog, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)); return TRUE;
    }
    return FALSE;
  });
}

INT_PTR run_dialog_ex(const char* template_name, DialogCallback callback, HWND owner) {
  const DialogCallback previous = runner_callback;
  runner_callback = callback;
  const INT_PTR result = DialogBoxParamA(tools_resource_module(), template_name, owner, dialog_runner_proc, 0);
  runner_callback = previous;
  return result;
}

INT_PTR run_dialog(const char* template_name, DialogCallback callback) {
  return run_dialog_ex(template_name, callback, tools_owner_window());
}

HWND create_dialog_from_resource(int, const char* template_name, HWND parent, DLGPROC procedure) {
  HWND dialog = CreateDialogParamA(tools_resource_module(), template_name, parent, procedure, 0);
  HINSTANCE classes = tools_class_module();
  if (dialog && classes && classes != tools_resource_module())
    SetWindowLongPtrA(dialog, GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(classes));
  return dialog;
}

void center_window(HWND window) {
  if (!window) return;
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HWND parent = GetParent(window);
  int x, y;
  if (parent) {
    RECT area;
    GetClientRect(parent, &area);
    x = (area.right - width) / 2;
    y = (area.bottom - height) / 2;
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
      RECT outer;
      GetWindowRect(parent, &outer);
      x += outer.left;
      y += outer.top;
    }
  } else {
    x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  }
  SetWindowPos(window, nullptr, std::max(x, 5), std::max(y, 5), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
