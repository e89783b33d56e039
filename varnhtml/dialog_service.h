// Every message box and modal dialog of the module goes through this
// service, so that tests answer them (a modal box blocks a display without
// a user). The defaults show the real ones.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "varnhtml/fetch_rules.h"

struct CredentialsPrompt {
  std::string title;       // "Server Login authentication", ...
  std::string user_label;  // "Enter Id", ...
  std::string password_label;
  std::string asker;  // the host (and realm) asking, shown in the title
  std::string user;   // preset in the first edit
};

struct DialogService {
  // Answers IDYES, IDNO, IDOK ... as MessageBoxA does.
  std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)> message_box;
  // True with the entered pair on Ok, false on Cancel.
  std::function<bool(const CredentialsPrompt& prompt, Credentials& entered)> credentials;
  // The print dialog with page numbers 1 to 99: true with the chosen pages on Print.
  std::function<bool(int& from_page, int& to_page)> print_pages;
  // A save dialog with a file name and folder to start from: true with the chosen path on Save.
  std::function<bool(const std::string& name, const std::string& folder, const std::string& title, std::string& chosen)>
      save_file;
};

DialogService& dialog_service();
void ResetDialogService();  // back to the real dialogs

// The real credentials dialog, built in memory.
bool ShowCredentialsDialog(const CredentialsPrompt& prompt, Credentials& entered);
// Its caption: the title, then the asker.
std::string CredentialsCaption(const CredentialsPrompt& prompt);
