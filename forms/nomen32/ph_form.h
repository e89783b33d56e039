// Nomen32's form: the module-wide state of its one open form, the form
// procedure, the query through the host's TCP services and the dialogs.
#pragma once

#include <windows.h>

#include <string>

#include "forms/lookup/lookup_form.h"
#include "forms/nomen32/ph_server.h"

constexpr char kPhFormClass[] = "wkfdlg_ph";
constexpr char kPhPrefsFile[] = "PH.KV";
constexpr char kPhHelpFile[] = "PH.HLP";

struct PhForm : LookupState {
  HFONT details_font = nullptr;
  std::string reply_file;  // the reply the listed results come from
};
PhForm& ph_form();

bool ph_form_register(HINSTANCE instance);
HWND ph_form_create(HINSTANCE instance, HWND frame, const char* search_text);

void ph_run_server_list();

enum class PhTransaction { no_file, not_connected, not_sent, read_failed, done };
// Connects, sends the query, saves the reply lines into the reply file and
// says goodbye, writing the progress into the details edit.
PhTransaction run_ph_transaction(HWND frame, HWND owner, HWND progress, const ph_server& server,
                                 const std::string& search, const std::string& reply_file);

extern "C" LRESULT WINAPI FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
extern "C" INT_PTR WINAPI edit_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
