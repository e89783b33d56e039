// What the help viewer's tests share: KVHelp.dll loaded by name over the
// recording fake editor, fixtures, pumping and finding the help windows.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "help/tests/fake_editor.h"
#include "host/testing/temp_folder.h"

struct kvhelp_context;

struct KvHelp {
  KvHelp();
  HMODULE module = nullptr;
  int(WINAPI* help)(kvhelp_context*, const char*) = nullptr;
  HWND(WINAPI* by_rect)(HWND, const RECT*, int, const char*) = nullptr;
  HWND(WINAPI* by_template)(HWND, int, int) = nullptr;
  int(WINAPI* close_help)(kvhelp_context*) = nullptr;
  HWND(WINAPI* create_help_window)(kvhelp_context*, HWND) = nullptr;
  int(WINAPI* help_ex)(kvhelp_context*, const char*, const char*) = nullptr;
  int(WINAPI* export_html)(kvhelp_context*, const char*) = nullptr;
  kvhelp_context*(WINAPI* open_help)(const char*) = nullptr;
  int(WINAPI* show_help)(kvhelp_context*, HWND, int32_t, int) = nullptr;
  int(WINAPI* window_open)(kvhelp_context*) = nullptr;
};

// The fake first, then KVHelp.dll, once per process.
const FakeEditor& fake();
const KvHelp& kv();

// Dispatches until nothing is queued, then waits and does it again, for
// the milliseconds given.
void pump(DWORD ms = 30);
// The shown help dialogs of this thread.
std::vector<HWND> help_dialogs();
HWND pane(HWND dialog, int index);  // the Contents (0) or Index (1) page
HWND list_in(HWND page);
// The text of each row of the list; "*" in front of a selected one.
std::vector<std::string> list_rows(HWND list);
bool button_enabled(HWND dialog, int command);
// Points the module's import of dll!function at the replacement; the
// previous target, NULL when the module does not import it.
void* patch_import(HMODULE module, const char* dll, const char* function, void* replacement);
// A long-lived child window for page windows of the tests' own.
HWND test_window();

// The RTF fixture: topics intro 1, setup 2, third 3, big 70000, pages 1,
// 2, 3, 12 (no topic), 70000; a book "Getting started" (intro, setup), a
// book without a page "Empty book" (third); index "setup" and "setup,
// disk (3)"; a picture logo.png (file 7) and object 7.
std::string rtf_fixture(uint32_t flags = 0, const std::string& placement = "");

// A fresh TEMP for the process per test (KVHelp's own base library reads it).
class HelpTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  kvhelp_context* open(const std::string& description);
  kvhelp_context* open_file(const std::string& path);
  std::vector<std::string> log_since_clear() const { return fake().log(); }
  TempFolder files_{"kvhelp_files"};
  std::unique_ptr<TempFolder> temp_;
  std::vector<kvhelp_context*> open_;
  std::string original_temp_;
};
