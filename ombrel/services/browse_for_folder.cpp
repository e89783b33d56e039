/*
 * Shows the shell's folder picker, opened at the folder of a given file name, and returns the
 * choice with a trailing backslash, or an empty string on cancel or when the choice has no file
 * system path. Two callbacks work while the modal call runs: one selects and expands the start
 * folder, the other, a message hook, centres the dialog over its owner.
 */
#include <objbase.h>
#include <shlobj.h>

#include "boundary/guard.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_tools.h"

namespace FileTools {
namespace {

using StrTools::U;
using StrTools::W;

int CALLBACK PickerEvent(HWND picker, UINT message, LPARAM, LPARAM data) {
  boundary::GuardVoid("BrowseForFolder", [&] {
    // data is the lParam of BROWSEINFO, the address of the caller's local start string, which
    // stays alive because the call is modal.
    auto start = reinterpret_cast<const std::u16string*>(data);
    if (message != BFFM_INITIALIZED || !start || start->empty()) return;
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(W(*start)));
    SendMessageW(picker, BFFM_SETEXPANDED, TRUE, reinterpret_cast<LPARAM>(W(*start)));
  });
  return 0;
}

// Centres the picker once it has set its focus control: it places itself
// elsewhere before.
LRESULT CALLBACK WatchDialogs(int code, WPARAM wparam, LPARAM lparam) {
  boundary::GuardVoid("BrowseForFolder", [&] {
    auto call = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    if (code == HC_ACTION && call && call->message == WM_INITDIALOG && call->lResult &&
        WindowTools::IsDialogWindow(call->hwnd))
      WindowTools::CenterWindow(call->hwnd, GetWindow(call->hwnd, GW_OWNER));
  });
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

class TComScope {
 public:
  TComScope() : result_(CoInitialize(nullptr)) {}
  ~TComScope() {
    // CoUninitialize may balance only a successful CoInitialize; S_FALSE counts as success,
    // RPC_E_CHANGED_MODE does not.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;

 private:
  HRESULT result_;
};

}  // namespace

std::u16string BrowseForFolder(HWND owner, const std::u16string& file_name, const std::u16string& title) {
  TComScope com;
  size_t cut = file_name.find_last_of(u"\\:");
  std::u16string start = cut == std::u16string::npos ? std::u16string() : file_name.substr(0, cut + 1);
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  browse.lpszTitle = W(title);
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
  browse.lpfn = PickerEvent;
  browse.lParam = reinterpret_cast<LPARAM>(&start);
  // The hook covers this thread only and is removed as soon as the picker closes; if it can't be
  // set, the picker merely stays uncentred.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, WatchDialogs, nullptr, GetCurrentThreadId());
  LPITEMIDLIST chosen = SHBrowseForFolderW(&browse);
  if (hook) UnhookWindowsHookEx(hook);
  WindowTools::ProcessMessages();
  std::u16string folder;
  if (chosen) {
    wchar_t path[MAX_PATH];
    if (SHGetPathFromIDListW(chosen, path)) folder = IncludeBackslash(U(path));
    // The caller owns the returned item list, so it is freed even when it has no path.
    CoTaskMemFree(chosen);
  }
  return folder;
}

}  // namespace FileTools
