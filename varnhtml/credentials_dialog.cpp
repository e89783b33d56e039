// The credentials dialog: a template built in memory (no resource), two
// labels, two edits (the second shows "*"), Ok and Cancel.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/guard.h"
#include "varnhtml/dialog_service.h"

namespace {

enum : WORD { kUserEdit = 101, kPasswordEdit = 102, kUserLabel = 103, kPasswordLabel = 104 };

class TemplateWriter {
 public:
  void word(WORD w) { bytes_.push_back(w); }
  void dword(DWORD d) {
    word(LOWORD(d));
    word(HIWORD(d));
  }
  void text(const std::string& s) {
    // The template's texts are UTF-16; the prompts are 8-bit in the system code page.
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring wide(n, L'\0');
    if (n) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), wide.data(), n);
    for (wchar_t c : wide) word(static_cast<WORD>(c));
    word(0);
  }
  void align() {
    if (bytes_.size() % 2) word(0);  // items start on a DWORD boundary
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD system_class, const std::string& title) {
    align();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(id);
    word(0xFFFF);
    word(system_class);
    text(title);
    word(0);  // no creation data
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  std::vector<WORD> bytes_;
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

struct DialogData {
  const CredentialsPrompt* prompt;
  Credentials* entered;
};

std::string item_text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

INT_PTR CALLBACK dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  return comp::Guard("credentials dialog", INT_PTR{FALSE}, [&]() -> INT_PTR {
    switch (message) {
      case WM_INITDIALOG: {
        SetWindowLongPtrA(dialog, DWLP_USER, lparam);
        const auto* data = reinterpret_cast<DialogData*>(lparam);
        SendDlgItemMessageA(dialog, kUserEdit, EM_LIMITTEXT, 255, 0);
        SendDlgItemMessageA(dialog, kPasswordEdit, EM_LIMITTEXT, 255, 0);
        SendDlgItemMessageA(dialog, kPasswordEdit, EM_SETPASSWORDCHAR, '*', 0);
        SetDlgItemTextA(dialog, kUserEdit, data->prompt->user.c_str());
        SendDlgItemMessageA(dialog, kUserEdit, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, kUserEdit));
        return FALSE;  // the focus is set
      }
      case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
          auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
          data->entered->user = item_text(dialog, kUserEdit);
          data->entered->password = item_text(dialog, kPasswordEdit);
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        }
        break;
    }
    return FALSE;
  });
}

}  // namespace

bool ShowCredentialsDialog(const CredentialsPrompt& prompt, Credentials& entered) {
  TemplateWriter t;
  t.dword(DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  t.dword(0);
  t.word(6);  // items
  t.word(0);
  t.word(0);
  t.word(180);
  t.word(93);
  t.word(0);  // no menu
  t.word(0);  // the dialog class
  t.text(CredentialsCaption(prompt));
  t.word(8);
  t.text("MS Shell Dlg");
  t.item(SS_LEFT, 8, 8, 164, 10, kUserLabel, kStatic, prompt.user_label);
  t.item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 19, 164, 12, kUserEdit, kEdit, "");
  t.item(SS_LEFT, 8, 36, 164, 10, kPasswordLabel, kStatic, prompt.password_label);
  t.item(ES_LEFT | ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP, 8, 49, 164, 12, kPasswordEdit, kEdit, "");
  t.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 36, 71, 50, 14, IDOK, kButton, "Ok");
  t.item(BS_PUSHBUTTON | WS_TABSTOP, 92, 71, 50, 14, IDCANCEL, kButton, "Cancel");
  DialogData data{&prompt, &entered};
  const INT_PTR answer = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.get(), GetActiveWindow(), dialog_proc,
                                                 reinterpret_cast<LPARAM>(&data));
  return answer == IDOK;
}
