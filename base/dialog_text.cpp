// Texts of dialog controls: reading them, the password edit, the one-line
// text input and the Save As dialog.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <windows.h>

#include <commdlg.h>

#include "base/ascii_case.h"
#include "base/bitmap_button.h"
#include "base/dialog_internal.h"
#include "base/dialog_tools.h"
#include "base/tools_settings.h"
#include "base/window_classes.h"
#include "base/window_rects.h"
#include "boundary/guard.h"

namespace {

constexpr int TEXT_INPUT_EDIT = 101;
constexpr int TITLE_MAX = 80;
constexpr int RECREATED_ID_OFFSET = 5000;

bool is_multiline_edit(HWND window) {
  return window_class_is(window, "Edit") && (GetWindowLongA(window, GWL_STYLE) & ES_MULTILINE);
}

struct TextInput {
  char* buffer;
  int usable;
  int title_id;
  int flags;
  bool ok = false;
};

// The password edit in place of the plain one, in the same place in the
// tab order.
HWND replace_by_password_edit(HWND dialog, HWND edit) {
  RECT where;
  get_child_rect(edit, &where);
  HWND password = recreate_edit(edit, ES_PASSWORD);
  if (!password) return edit;
  SetWindowPos(password, edit, where.left, where.top, where.right - where.left, where.bottom - where.top,
               SWP_NOACTIVATE);
  DestroyWindow(edit);
  SetWindowLongPtrA(password, GWLP_ID, TEXT_INPUT_EDIT);
  return password;
}

void start_text_input(HWND dialog, TextInput& input) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&input));
  HWND edit = GetDlgItem(dialog, TEXT_INPUT_EDIT);
  if (edit && (input.flags & GET_TEXT_PASSWORD)) edit = replace_by_password_edit(dialog, edit);
  prepare_dialog_with_font(dialog);
  center_window(dialog);
  if (input.title_id) {
    char title[TITLE_MAX + 1];
    if (LoadStringA(tools_resource_module(), static_cast<UINT>(input.title_id), title, sizeof title))
      SetWindowTextA(dialog, title);
  }
  if (!edit) return;
  SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(input.usable), 0);
  const std::string initial(input.buffer, strnlen(input.buffer, static_cast<size_t>(input.usable)));
  SetWindowTextA(edit, initial.c_str());
  SetFocus(edit);
}

INT_PTR CALLBACK text_input_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return boundary::Guard("text_input_proc", INT_PTR(FALSE), [&]() -> INT_PTR {
    if (message == WM_INITDIALOG) {
      start_text_input(dialog, *reinterpret_cast<TextInput*>(lparam));
      return FALSE;
    }
    if (message != WM_COMMAND || HIWORD(wparam) != 0) return FALSE;
    auto* input = reinterpret_cast<TextInput*>(GetWindowLongPtrA(dialog, DWLP_USER));
    HWND control = reinterpret_cast<HWND>(lparam);
    if (!input || (control && !is_button_control(control))) return FALSE;
    const int id = LOWORD(wparam);
    if (id == IDOK) {
      GetDlgItemTextA(dialog, TEXT_INPUT_EDIT, input->buffer, input->usable + 1);
      input->ok = true;
    }
    EndDialog(dialog, id);
    return TRUE;
  });
}

int choose_save(char* path, int size, const char* title, DWORD flags) {
  if (!path || size <= 0) return 0;
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = tools_owner_window();
  dialog.hInstance = base_class_module();
  dialog.lpstrFilter = "All files (*.*)\0*.*\0";
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrTitle = title;
  dialog.Flags = flags | OFN_NOCHANGEDIR;
  return GetSaveFileNameA(&dialog) ? 1 : 0;
}

}  // namespace

bool window_class_is(HWND window, const char* name) {
  char found[32];
  return window && GetClassNameA(window, found, sizeof found) && ascii_equal_nocase(found, name);
}

bool is_button_control(HWND window) {
  return window_class_is(window, "Button") || window_class_is(window, BUTTON_CLASS);
}

std::string window_text(HWND window) {
  const int length = window ? GetWindowTextLengthA(window) : 0;
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

std::string edit_text_lines(HWND window, SoftBreaks soft) {
  const bool multiline = is_multiline_edit(window);
  if (multiline && soft != SoftBreaks::leave) SendMessageA(window, EM_FMTLINES, soft == SoftBreaks::request, 0);
  std::string text = window_text(window);
  if (multiline && soft == SoftBreaks::request) SendMessageA(window, EM_FMTLINES, FALSE, 0);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  if (multiline && !text.empty() && text.back() != '\n') text += '\n';
  return text;
}

char* get_window_text_alloc(HWND window, int item, char* buffer, int size, int flag) {
  return boundary::Guard("get_window_text_alloc", static_cast<char*>(nullptr), [&]() -> char* {
    HWND source = item ? GetDlgItem(window, item) : window;
    const int length = source ? GetWindowTextLengthA(source) : 0;
    const std::string text = flag ? edit_text_lines(source, SoftBreaks::request) : window_text(source);
    if (!buffer) {
      auto* block = static_cast<char*>(std::malloc(static_cast<size_t>(std::max(length, 0)) + 4));
      if (!block) return nullptr;
      const size_t n = std::min(text.size(), static_cast<size_t>(std::max(length, 0)) + 3);
      std::memcpy(block, text.data(), n);
      block[n] = 0;
      return block;
    }
    const size_t n = std::min(text.size(), static_cast<size_t>(std::max(size, 0)));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return buffer;
  });
}

void get_item_text_dup(HWND dialog, int item, char** slot) {
  if (!slot) return;
  std::free(*slot);
  *slot = nullptr;
  char text[GET_TEXT_MAX + 1] = "";
  GetDlgItemTextA(dialog, item, text, sizeof text);
  if (text[0]) *slot = strdup(text);
}

HWND recreate_edit(HWND edit, DWORD extra_style) {
  HWND parent = edit ? GetParent(edit) : nullptr;
  if (!parent) return nullptr;
  RECT rect, outer;
  GetWindowRect(edit, &rect);
  GetWindowRect(parent, &outer);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(edit, GWL_STYLE)) | extra_style | WS_CHILD | WS_VISIBLE |
                      WS_BORDER | WS_TABSTOP;
  const std::string text = window_text(edit);
  HWND fresh = CreateWindowExA(0, "EDIT", text.c_str(), style, rect.left - outer.left, rect.top - outer.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(GetDlgCtrlID(edit) + RECREATED_ID_OFFSET)),
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  if (!fresh) return nullptr;
  SendMessageA(fresh, WM_SETFONT, static_cast<WPARAM>(SendMessageA(edit, WM_GETFONT, 0, 0)), FALSE);
  DWORD start = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  SendMessageA(fresh, EM_SETSEL, start, start);
  SendMessageA(fresh, EM_SCROLLCARET, 0, 0);
  return fresh;
}

int choose_save_file(char* path, int size, const char* title) {
  return choose_save(path, size, title, OFN_EXPLORER | OFN_FILEMUSTEXIST);
}

int choose_save_file_overwrite(char* path, int size, const char* title) {
  return choose_save(path, size, title, OFN_OVERWRITEPROMPT);
}

int get_text(char* buffer, int title_id, int size, int flags) {
  return get_text_dialog(buffer, title_id, size, flags, "GTXT");
}

int get_text_dialog(char* buffer, int title_id, int size, int flags, const char* template_name) {
  if (!buffer || size <= 0) return 0;
  TextInput input{buffer, std::min(size, GET_TEXT_MAX) - 1, title_id, flags};
  const INT_PTR result = DialogBoxParamA(tools_resource_module(), template_name, tools_owner_window(), text_input_proc,
                                         reinterpret_cast<LPARAM>(&input));
  return result == IDOK && input.ok ? 1 : 0;
}
