#include "varnhtml/dialog_service.h"

#include <commdlg.h>

#include "platform/components/print_dialog.h"

namespace {

bool ShowPrintPagesDialog(int& from_page, int& to_page) {
  comp::TPrintDialog dialog(nullptr);
  dialog.Options = comp::poPageNums;
  dialog.PrintRange = comp::TPrintRange::prPageNums;
  dialog.MinPage = 1;
  dialog.MaxPage = 99;
  dialog.FromPage = 1;
  dialog.ToPage = 99;
  if (!dialog.Execute(nullptr)) return false;
  from_page = dialog.FromPage;
  to_page = dialog.ToPage;
  return true;
}

bool ShowSaveDialog(const std::string& name, const std::string& folder, const std::string& title, std::string& chosen) {
  char file[MAX_PATH] = {};
  name.copy(file, MAX_PATH - 1);
  OPENFILENAMEA o{};
  o.lStructSize = sizeof o;
  o.lpstrFile = file;
  o.nMaxFile = MAX_PATH;
  o.lpstrInitialDir = folder.c_str();
  o.lpstrTitle = title.c_str();
  o.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&o)) return false;
  chosen = file;
  return true;
}

}  // namespace

DialogService& dialog_service() {
  static DialogService service = [] {
    DialogService s;
    s.message_box = [](HWND owner, const std::string& text, const std::string& caption, UINT type) {
      return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    };
    s.credentials = ShowCredentialsDialog;
    s.print_pages = ShowPrintPagesDialog;
    s.save_file = ShowSaveDialog;
    return s;
  }();
  return service;
}

void ResetDialogService() {
  DialogService& s = dialog_service();
  s.message_box = [](HWND owner, const std::string& text, const std::string& caption, UINT type) {
    return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
  };
  s.credentials = ShowCredentialsDialog;
  s.print_pages = ShowPrintPagesDialog;
  s.save_file = ShowSaveDialog;
}

std::string CredentialsCaption(const CredentialsPrompt& prompt) {
  return prompt.asker.empty() ? prompt.title : prompt.title + " - " + prompt.asker;
}
