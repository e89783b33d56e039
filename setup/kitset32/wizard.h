// The installer's wizard: a property sheet of four or five pages.
#pragma once

#include <windows.h>

#include <string>

#include "setup/kitset32/install_text.h"

struct wizard_choices {
  std::string base_dir = "C:\\KORVO";
  bool update = false;        // an installation was found: SETUP2U, every box unticked
  bool netware_page = false;  // DAYPLN32.DLL is on the search path: SETUP4 is shown
  bool group = true, mailto = true, desktop = true, default_user = true, roaming = true;
  operating_mode mode = operating_mode::standalone;
};

// Tells the user why a page cannot be left; tests record it instead.
using refusal_fn = void (*)(HWND page, const char* text);
void set_wizard_refusal(refusal_fn fn);  // null: a message box

// True when Finish was pressed (not cancelled). The choices hold what the
// pages showed and read back.
bool run_wizard(HWND owner, wizard_choices& choices);

// Whether the NetWare client library is on the search path.
bool netware_client_present();
