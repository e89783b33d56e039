// Ombrel's message viewer: the browser host on the host's window, with the
// host callback and reference it was made with, answering the commands of
// the renderer interface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "ombrel/browser_host.h"
#include "ombrel/link_checks.h"
#include "ombrel/message_hooks.h"
#include "ombrel/renderer.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/tidy_tools.h"
#include "platform/components/safe_format.h"

namespace Ombrel {

class TMyBrowser;

// What a followed link needs from outside the viewer.
struct TLinkActions {
  TLinkChecks* Checks = nullptr;  // not owned; null: no checks
  // Opens target in the host's browser.
  std::function<void(const std::u16string& target, bool in_background)> Launch;
  std::function<uint32_t()> ShiftState;  // 1 Shift, 2 Alt, 4 Ctrl
};

// The options a viewer reads when it needs them.
struct TViewerOptions {
  bool AllowFrames = false;
  bool PrintSetup = true;
  int Zoom = 100;
  bool LoadWinSock = false;
  bool ShowWinsockHint = true;
  bool Redirection = false;
  bool ActiveContent = false;
  bool ShortInfo = true;
  bool PrintHeaders = true;
  std::u16string PageHeader;  // for the host's language
  std::u16string FontName;
  int FontSize = 0;
};

// What a viewer asks of the settings object, the host and the user. The
// module answers it over its settings object; tests script it. Each
// answer here is the one of a viewer without settings.
class TViewerContext {
 public:
  virtual ~TViewerContext() = default;
  virtual TViewerOptions Options() { return {}; }
  // The user's answer to the network-stack question; saved with the
  // options' override flags kept.
  virtual void SaveWinsockOptions(bool show_hint, bool load_winsock) {}
  virtual void InitDownloadList(ReadWebData::TDownloadList& list) {}
  virtual std::u16string Text(const char16_t* name) { return {}; }
  // An interface text filled by the safe formatter with encoded values.
  virtual std::u16string Format(const char16_t* name, std::initializer_list<comp::TFormatArg> args) { return {}; }
  // The messages whose pictures the user stopped.
  virtual bool ImagesBlocked(const std::u16string& hash) { return false; }
  virtual void BlockImages(const std::u16string& hash) {}
  virtual bool HostWrapsLines() { return false; }  // reformat or word wrap
  virtual bool HostHasFolderManager() { return false; }
  virtual void RedrawTopMdiChild() {}
  virtual void RedrawStatusBar() {}
  virtual void LoadMessageInBrowser() {}  // the host's command 392
  virtual bool ChangeOptions(HWND parent) { return false; }
  virtual void ShowHelp(HWND parent, const std::u16string& url) {}
  // The cache wiped; false when a file stayed that was due to go.
  virtual bool WipeCache() { return false; }
  // Questions in HTML; true for Yes.
  virtual bool AskYesCheckTimed(const std::u16string& html, int seconds, bool& ticked) { return false; }
  virtual bool AskYesTimed(const std::u16string& html, int seconds) { return false; }
  // Yes drops down the installed browsers; No is the default when asked.
  virtual bool AskWithBrowserMenu(const std::u16string& html, bool default_no, int seconds) { return false; }
  // The help page file's name.
  virtual std::u16string HelpFile() { return {}; }
  virtual HWND ActiveMdiChild() { return nullptr; }
  virtual bool ActiveIsFolderManager() { return false; }
  // The installed browsers as a menu at the cursor, owned by owner; a
  // chosen one opens the displayed message.
  virtual void TrackBrowserMenu(HWND owner) {}
  // The shared lists' look-up progress goes to the newest viewer until it
  // is destroyed.
  virtual void AttachDomainCheck(TMyBrowser* viewer) {}
  virtual void DetachDomainCheck(TMyBrowser* viewer) {}
};

// An Escape key-down is the next key-down queued for the thread: it is
// taken out of the queue; any other key stays queued for its window.
bool EscKeyPressed();

// Text selected off a link, made a link: every line without its leading
// blanks, controls and quote marks, joined, trailing blanks removed.
std::u16string SelectionLink(const std::u16string& selected);

// The deferred actions, posted to the browser window (wParam 0).
inline constexpr UINT kViewerAction = 48206;
inline constexpr LPARAM kActionOptions = -1, kActionOpenInBrowser = -2, kActionPrint = -3, kActionHelp = -4;
// Posted to the browser window while the host's wrap toggle is on its way
// to the host's own window: handled after it, the host's setting is new.
inline constexpr UINT kWrapLinesChanged = WM_APP + 1;

class TMyBrowser : public OmbrelHost::TBrowserHost, public TOmbrelViewer, public THookViewer {
 public:
  // code_page: the one the host's 8-bit texts use (the system ANSI page).
  // cache_folder: where prepared messages and supplied parts go.
  // context: not owned, may be null (a viewer without settings).
  TMyBrowser(const TViewerArgs& args, webctl::Backend backend, const std::u16string& cache_folder,
             OmbrelHost::THostSeams seams = {}, UINT code_page = CP_ACP, TViewerContext* context = nullptr);
  ~TMyBrowser() override;

  int32_t Command(uint32_t code, uint32_t wParam, uint32_t lParam) override;

  // THookViewer
  HWND BrowserWindow() const override { return BrowserHandle(); }
  HWND ParentWindow() const override { return ParentHandle(); }
  void ZoomBy(bool in) override { in ? ZoomIn() : ZoomOut(); }
  void History(bool back) override { back ? GoBack(u"") : GoForward(u""); }
  void PrintDocument() override { PostAction(kActionPrint); }
  void ClearSelection() override;
  void ChangeOptionsLater() override { PostAction(kActionOptions); }
  void ShowHelpLater() override { PostAction(kActionHelp); }
  void WipeCache() override;
  bool ShowingWarnings() const override { return FStopNavigation; }
  void SelectAllText() override { SelectAll(); }
  void RefreshWrapLinesLater() override;
  void ReloadPictures() override { ReloadImages = true; }
  const TMenuData& MenuData() const override { return FMenuData; }
  void ClearMenuData() override { FMenuData = {}; }
  const std::u16string& MenuImageFile() const override { return FMenuImageFile; }
  bool SaveCopy(std::u16string& file) override;

  void ApplyOptions();
  void ChangeOptions();
  // Prints with the header table the host's header text gives.
  void PrintMessage();
  void PostAction(LPARAM action);
  // The status line, in the host's 8-bit text, then the status bar redrawn.
  void ShowStatus(const std::u16string& text);
  // The download list's progress.
  void DownloadCallback(ReadWebData::TDownloadItem& item, ReadWebData::TCallbackStatus status);
  void PageCompletion(const std::u16string& page_url, bool internal_page);
  void FormSubmit(const std::u16string& page_url, const std::u16string& target_domain, bool& cancel);
  // A help link (under "varn://varnhelp/"): the help page, the browser
  // menu or the message's plain text.
  void HandleVarnUrl(const std::u16string& url);
  // A look-up of a shared list started (a domain) or ended (none).
  void DomainCheck(bool block_list, const std::u16string& domain);
  // A look at the head of what url would download, with the viewer's list.
  TPeekAnswer Peek(const std::u16string& url, const std::u16string& status_text);
  // Keys the viewer's window gets that its shortcuts may take; true when taken.
  std::function<bool(WPARAM key, LPARAM data)> OnShortcutKey;
  // The host callback with this viewer's own reference.
  int32_t Callback(uint32_t code, uint32_t wParam, uint32_t lParam) const;
  // The browser host's request for an embedded resource: source_file
  // empty = blocked, the URL itself = download, else a local file.
  void FileRequest(const std::u16string& url, const std::u16string& file_name, std::u16string& source_file);
  // Keys the control does not use itself; shift in the viewer's layout
  // (1 Shift, 2 Alt, 4 Ctrl).
  void KeyPress(int32_t key, OmbrelHost::TShiftState shift);
  // The context menu over url (empty off a link).
  void ContextMenuClick(const std::u16string& url, const std::u16string& label, POINT origin,
                        const std::u16string& image_url = {}, const std::u16string& location = {});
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
  void StatusText(const std::u16string& text) { ShowStatus(text); }
  void AskWinsock();
  void ShowPageWarnings(const std::u16string& page_url);
  void WriteLog();
  static TViewerContext& NoContext();

  TViewerContext* FContext;
  TMsgFunc FVarnCallback;  // the host's
  void* FKorvoData;
  UINT FCodePage;
  TLinkActions FLinkActions;
  std::u16string FLinkClicked;  // the link in progress, cleared by the timer
  std::u16string FCacheFolder;
  std::u16string FCurrentFile, FMessageHash;
  std::u16string FRequestedFile;  // the name being asked for, for the progress texts
  TidyTools::TFrameInfo FFrameInfo;
  TMenuData FMenuData;
  std::u16string FMenuImageFile;  // local file or data: URL of the picture under the context menu
  HCURSOR FCursor = nullptr;      // kept while a deferred action or a look-up runs
  bool FEmbedded = false;
  bool FEscaped = false;
  bool FNewViewer = true;  // its first resize grows by 1 pixel, later ones by 2
  bool FShowError = false;
  bool FShowImgHint = true;
  bool FShowWarning = true;
  bool FStopNavigation = false;
};

}  // namespace Ombrel
