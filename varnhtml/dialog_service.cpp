#include "varnhtml/dialog_service.h"

DialogService& dialog_service() {
  static DialogService service = [] {
    DialogService s;
    s.message_box = [](HWND owner, const std::string& text, const std::string& caption, UINT type) {
      return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
    };
    s.credentials = ShowCredentialsDialog;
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
}

std::string CredentialsCaption(const CredentialsPrompt& prompt) {
  return prompt.asker.empty() ? prompt.title : prompt.title + " - " + prompt.asker;
}
