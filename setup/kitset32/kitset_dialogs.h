// Kitset32's own dialogs: the message dialogs (ERR1 - ERR5, FINISHED,
// SETUPU), the splash with its gauge, and the fonts they share.
#pragma once

#include <windows.h>

#include <string>

#include "setup/kitset32/install_ui.h"
#include "setup/kitset32/installer_help.h"

// The module holding the templates, and the help the dialogs' buttons ask.
struct kitset_context {
  HINSTANCE instance = nullptr;
  installer_help* help = nullptr;
};
void set_kitset_context(const kitset_context& context);
const kitset_context& kitset();

// "Tahoma" 13 pixels, normal and bold; controls 7001 - 7049 get the bold one.
void create_kitset_fonts();
void delete_kitset_fonts();
void apply_kitset_fonts(HWND dialog);

// Centred, at least 5 pixels from the left and top edges, over the parent
// or the screen.
void centre_dialog(HWND dialog);

// A modal message dialog: 1001 and 1002 (and 2001 / 2002 cut to fit) show
// the texts; 751 and 750 show help; any other button ends it with its id.
INT_PTR message_dialog(HWND owner, const char* template_name, const std::string& first = "",
                       const std::string& second = "");

// The splash SETUP with the gauge over frame 87, as the installation's UI.
class splash_ui : public install_ui {
 public:
  splash_ui() = default;
  ~splash_ui() override;
  HWND window() const { return dialog_; }
  void begin() override;
  void show_copy(const std::string& name, const std::string& target) override;
  void set_total(uint64_t bytes) override;
  bool advance(DWORD bytes) override;
  void missing_source(const std::string& path) override;
  void copy_failed(const std::string& source, const std::string& target) override;
  void finishing() override;
  bool cancelled() const { return cancelled_; }

 private:
  static INT_PTR CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  void pump();
  HWND dialog_ = nullptr;
  bool cancelled_ = false;
  unsigned shift_ = 0;  // the gauge counts in 2^shift bytes, so a total fits its 32 bits
};
