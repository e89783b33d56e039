#include "varnhtml/dialog_service.h"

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

}  // namespace

DialogService& dialog_service() {
  static DialogService service = [] {
    DialogService s;
    s.message_box = [](HWND owner, const std::string& text, const std::string& caption, UINT type) {
      return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    };
    s.credentials = ShowCredentialsDialog;
    s.print_pages = ShowPrintPagesDialog;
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
}

std::string CredentialsCaption(const CredentialsPrompt& prompt) {
  return prompt.asker.empty() ? prompt.title : prompt.title + " - " + prompt.asker;
}
