// Ombrel's message viewer: the browser host on the host's window, with the
// host callback and reference it was made with, answering the commands of
// the renderer interface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ombrel/browser_host.h"
#include "ombrel/link_checks.h"
#include "ombrel/message_hooks.h"
#include "ombrel/renderer.h"
#include "ombrel/services/tidy_tools.h"

namespace Ombrel {

// What a followed link needs from outside the viewer.
struct TLinkActions {
  TLinkChecks* Checks = nullptr;  // not owned; null: no checks
  // Opens target in the host's browser.
  std::function<void(const std::u16string& target, bool in_background)> Launch;
  std::function<void(const std::u16string& url)> HandleVarnUrl;  // under "varn://varnhelp/"
  std::function<uint32_t()> ShiftState;                          // 1 Shift, 2 Alt, 4 Ctrl
};

// An Escape key-down is the next key-down queued for the thread: it is
// taken out of the queue; any other key stays queued for its window.
bool EscKeyPressed();

class TMyBrowser : public OmbrelHost::TBrowserHost, public TOmbrelViewer, public THookViewer {
 public:
  // code_page: the one the host's 8-bit texts use (the system ANSI page).
  // cache_folder: where prepared messages and supplied parts go.
  TMyBrowser(const TViewerArgs& args, webctl::Backend backend, const std::u16string& cache_folder,
             OmbrelHost::THostSeams seams = {}, UINT code_page = CP_ACP);
  ~TMyBrowser() override;

  int32_t Command(uint32_t code, uint32_t wParam, uint32_t lParam) override;

  // THookViewer
  HWND BrowserWindow() const override { return BrowserHandle(); }
  HWND ParentWindow() const override { return ParentHandle(); }
  void ZoomBy(bool in) override { in ? ZoomIn() : ZoomOut(); }
  void History(bool back) override { back ? GoBack(u"") : GoForward(u""); }
  void PrintDocument() override { Print(); }
  void ClearSelection() override;
  // The host callback with this viewer's own reference.
  int32_t Callback(uint32_t code, uint32_t wParam, uint32_t lParam) const;
  // The browser host's request for an embedded resource: source_file
  // empty = blocked, the URL itself = download, else a local file.
  void FileRequest(const std::u16string& url, const std::u16string& file_name, std::u16string& source_file);
  // Keys the control does not use itself; shift in the viewer's layout
  // (1 Shift, 2 Alt, 4 Ctrl).
  void KeyPress(int32_t key, OmbrelHost::TShiftState shift);
  // The context menu over url (empty off a link).
  void ContextMenuClick(const std::u16string& url, const std::u16string& label, POINT origin);
  void SetLinkActions(TLinkActions actions) { FLinkActions = std::move(actions); }
  void LinkClick(const std::u16string& url, const std::u16string& label, bool is_file, bool& handled);
  const std::u16string& LinkClicked() const { return FLinkClicked; }
  // Pictures of this message are not loaded any more (Escape, or the user
  // cancelled them).
  bool Escaped() const { return FEscaped; }
  const std::u16string& CurrentFile() const { return FCurrentFile; }
  const std::u16string& MessageHash() const { return FMessageHash; }
  // The value the host holds: the renderer's own view of this viewer.
  uint32_t ViewerValue() const {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(static_cast<const TOmbrelViewer*>(this)));
  }

 protected:
  LRESULT WndProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void SetLinkTimer(UINT ms);
  int32_t GetSelection(uint32_t wParam, uint32_t lParam);
  void RenderFile(const char* file_name, const char* charset);
  std::u16string SuppliedFile(const std::u16string& url, const std::string& file);
  std::u16string HostText(uint32_t lParam) const;
  void StatusText(const std::u16string& text) const;  // an 8-bit text of the host

  TMsgFunc FVarnCallback;  // the host's
  void* FKorvoData;
  UINT FCodePage;
  TLinkActions FLinkActions;
  std::u16string FLinkClicked;  // the link in progress, cleared by the timer
  std::u16string FCacheFolder;
  std::u16string FCurrentFile, FMessageHash;
  std::u16string FRequestedFile;  // the name being asked for, for the progress texts
  TidyTools::TFrameInfo FFrameInfo;
  bool FEmbedded = false;
  bool FEscaped = false;
  bool FNewViewer = true;  // its first resize grows by 1 pixel, later ones by 2
};

}  // namespace Ombrel
