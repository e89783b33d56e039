#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/linked_list.h"
#include "help/tests/help_file_writer.h"
#include "help/tests/kvhelp_host.h"

namespace {

template <class F>
void bind(HMODULE module, const char* name, F* slot) {
  *slot = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

BOOL CALLBACK collect(HWND window, LPARAM out) {
  char name[32] = "";
  HWND page = GetDlgItem(window, 60);
  if (page && IsWindowVisible(window) && GetClassNameA(page, name, sizeof name) && std::string(name) == "ZT_KVHELP")
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(window);
  return TRUE;
}

}  // namespace

KvHelp::KvHelp() : module(LoadLibraryA("KVHelp.dll")) {
  bind(module, "kvhelp", &help);
  bind(module, "kvhelp_by_rect", &by_rect);
  bind(module, "kvhelp_by_template", &by_template);
  bind(module, "kvhelp_close_help", &close_help);
  bind(module, "kvhelp_create_help_window", &create_help_window);
  bind(module, "kvhelp_ex", &help_ex);
  bind(module, "kvhelp_export", &export_html);
  bind(module, "kvhelp_open_help", &open_help);
  bind(module, "kvhelp_show_help", &show_help);
  bind(module, "kvhelp_window_open", &window_open);
}

const FakeEditor& fake() {
  static FakeEditor f;
  return f;
}

const KvHelp& kv() {
  fake();
  static KvHelp k;
  return k;
}

void pump(DWORD ms) {
  DWORD start = GetTickCount();
  do {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

std::vector<HWND> help_dialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND pane(HWND dialog, int index) {
  return reinterpret_cast<HWND>(SendMessageA(GetDlgItem(dialog, 55), 2845, WPARAM(index), 0));
}

HWND list_in(HWND page) { return GetDlgItem(page, 101); }

std::vector<std::string> list_rows(HWND list) {
  std::vector<std::string> rows;
  auto* l = reinterpret_cast<LinkedList*>(SendMessageA(list, 1636, 0, 0));
  for (ListNode* n = l ? l->first : nullptr; n; n = n->next)
    rows.push_back(std::string(n->flags & 1 ? "*" : "") + static_cast<const char*>(n->data));
  return rows;
}

bool button_enabled(HWND dialog, int command) {
  return IsWindowEnabled(GetDlgItem(GetDlgItem(dialog, 65), command)) != FALSE;
}

std::string rtf_fixture(uint32_t flags, const std::string& placement) {
  return "header " + std::to_string(flags) + "|RTF help||" + placement +
         "|\n"
         "record 2 0 \\nintro\\t1\\nsetup\\t2\\nthird\\t3\\nbig\\t70000\n"
         "record 3 0 setup\\t-\\t2\\nsetup\\tdisk\\t1,2,3\\nbig\\t-\\t70000\\n\n"
         "record 4 0 1,2,\"Getting started\"\\n2,0,Introduction,intro\\n2,0,Setup,setup\\n1,3,\"Empty book\"\\n2,0,"
         "Third,third\\n1,0,Big,big\\n\n"
         "record 5 0 \\nlogo.png*7\n"
         "record 10 7 PNGDATA\n"
         "record 64 7 OBJECT7\n"
         "record 255 0 {\\\\rtf1 \n"
         "record 256 1 Hello\n"
         "record 256 2 Setup page\n"
         "record 256 3 Third page\n"
         "record 256 70000 Big page\n";
}

void HelpTest::SetUp() {
  ASSERT_NE(fake().loaded(), false);
  ASSERT_NE(kv().module, nullptr);
  temp_ = std::make_unique<TempFolder>("kvhelp_temp");
  static const std::string original = std::getenv("TEMP") ? std::getenv("TEMP") : "";
  original_temp_ = original;
  // KVHelp's base library reads TEMP through the C run-time, which both modules share.
  _putenv_s("TEMP", temp_->path().c_str());
  fake().clear();
  fake().set_save(nullptr, 1);
}

void HelpTest::TearDown() {
  for (kvhelp_context* c : open_) kv().close_help(c);
  pump();
  EXPECT_TRUE(help_dialogs().empty()) << "a help window is left open";
  _putenv_s("TEMP", original_temp_.c_str());
  std::error_code ignored;
  EXPECT_TRUE(std::filesystem::is_empty(temp_->path(), ignored)) << "temporary files left behind";
  temp_.reset();
}

kvhelp_context* HelpTest::open(const std::string& description) {
  static int made = 0;
  std::string path = files_.file("F" + std::to_string(++made) + ".KHC");
  EXPECT_TRUE(write_help_file(path, description));
  return open_file(path);
}

kvhelp_context* HelpTest::open_file(const std::string& path) {
  kvhelp_context* c = kv().open_help(path.c_str());
  if (c) open_.push_back(c);
  return c;
}

HWND test_window() {
  static HWND window = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KvHelpTestTop";
    RegisterClassA(&wc);
    HWND top = CreateWindowA("KvHelpTestTop", "help tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                             nullptr, wc.hInstance, nullptr);
    return CreateWindowA("KvHelpTestTop", "", WS_CHILD | WS_VISIBLE, 0, 0, 680, 460, top, nullptr, wc.hInstance,
                         nullptr);
  }();
  return window;
}

void* patch_import(HMODULE module, const char* dll, const char* function, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), function) != 0) continue;
      DWORD old;
      VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &old);
      void* previous = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(void*), old, &old);
      return previous;
    }
  }
  return nullptr;
}
