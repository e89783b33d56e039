// Dialog work of the test host: "BB:" placeholders become buttons, and
// every message box or modal dialog is recorded and dismissed.
#include <cstdlib>
#include <cstring>

#include "host/form_host.h"

namespace {

std::string window_text(HWND window) {
  char text[1024];
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string class_of(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Message boxes and modal dialogs: the system dialog class, or a private
// one, which dialogs need with the dialog's extra bytes.
bool is_dialog(HWND window) {
  return class_of(window) == "#32770" || GetClassLongPtrA(window, GCL_CBWNDEXTRA) >= DLGWINDOWEXTRA;
}

}  // namespace

void FormHost::record_dialog(HWND dialog) {
  if (!is_dialog(dialog)) return;
  std::string record = window_text(dialog);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (lstrcmpiA(class_of(child).c_str(), "STATIC") != 0) continue;
    std::string text = window_text(child);
    if (!text.empty()) record += "|" + text;
  }
  message_boxes.push_back(record);
  if (script.on_dialog) script.on_dialog(dialog);
  else if (script.dialog_button) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(script.dialog_button, BN_CLICKED), 0);
}

// "BB:<id> <label>,<host fields...>": a push button at the static's place.
void FormHost::prepare_dialog(HWND dialog) {
  if (!dialog || !IsWindow(dialog) || !script.replace_placeholders) return;
  std::vector<HWND> statics;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgCtrlID(child) == static_cast<int>(FORM_PLACEHOLDER_ID) &&
        lstrcmpiA(class_of(child).c_str(), "STATIC") == 0 && window_text(child).rfind("BB:", 0) == 0)
      statics.push_back(child);
  for (HWND placeholder : statics) {
    std::string text = window_text(placeholder).substr(3);
    char* end = nullptr;
    long id = std::strtol(text.c_str(), &end, 10);
    std::string rest = end ? end : "";
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    std::string label = rest.substr(0, rest.find(','));
    if (label == "-") label.clear();
    RECT rect;
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    HWND button =
        CreateWindowExA(0, "BUTTON", label.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    DestroyWindow(placeholder);
    placeholders.push_back({static_cast<int>(id), label, button});
  }
}
