// The two thread hooks Ombrel puts on the host's user-interface thread:
// its shortcuts and the mouse wheel for whichever renderer shows the
// message, and the form messages the host sends to its form window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ombrel {

// 1 Shift, 2 Alt, 4 Ctrl, from the keyboard state (posted keys leave
// GetKeyState alone).
uint32_t KeyboardShiftState();

// The scroll codes one wheel notch sends: lines <= 0 a page (3 down for a
// delta <= 0, else 2 up); otherwise `lines` line codes (1 down, 0 up).
std::vector<uint32_t> WheelScrollCodes(int lines, int delta);

// The link or document the last context menu, form or page warning is
// about.
struct TMenuData {
  std::u16string HRef, Title;
  std::u16string Document;  // local path of the page
  int Protocol = 0;         // scheme number; 7 mailto
};

// What the hooks do to an Ombrel viewer.
class THookViewer {
 public:
  virtual ~THookViewer() = default;
  virtual HWND BrowserWindow() const = 0;
  virtual HWND ParentWindow() const = 0;
  virtual void ZoomBy(bool in) = 0;
  virtual void History(bool back) = 0;
  virtual void PrintDocument() = 0;  // with the header table, once the hook has returned
  virtual void ClearSelection() = 0;
  virtual void ChangeOptionsLater() {}
  virtual void ShowHelpLater() {}
  virtual void WipeCache() {}
  // The page warnings are being shown.
  virtual bool ShowingWarnings() const { return false; }
  virtual void SelectAllText() {}
  // The host is toggling its line wrapping: the viewer's follows the
  // host's settings once the host has handled its own command.
  virtual void RefreshWrapLinesLater() {}
  // The next pictures come again from the host and the web.
  virtual void ReloadPictures() {}
  virtual const TMenuData& MenuData() const {
    static const TMenuData none;
    return none;
  }
  virtual void ClearMenuData() {}
  virtual const std::u16string& MenuImageFile() const {
    static const std::u16string none;
    return none;
  }
  // The displayed document saved into the cache; false when it could not be.
  virtual bool SaveCopy(std::u16string& file) { return false; }
};

class TWebBrowsers;

struct THookParts {
  std::function<bool()> Active;  // the settings exist and the form API is bound
  std::function<bool()> UseVarnHtml;
  std::function<HWND()> FormWindow;
  std::function<HWND()> FrameWindow;  // the host's main window
  std::function<HWND()> MdiClient;
  std::function<HWND()> ActiveMdiChild;
  std::function<HWND()> TopMdiChild;
  std::function<THookViewer*()> TopViewer;
  std::function<int()> WheelLines;  // SPI_GETWHEELSCROLLLINES
  std::function<uint32_t()> ShiftState;
  // Messages forwarded to FORMPROC from the call-window hook.
  std::function<void(HWND window, UINT message, WPARAM wparam, LPARAM lparam)> FormProc;
  // The host's folder-manager MDI child that holds window; 0 when none.
  std::function<HWND(HWND window)> FolderManagerOf;
  // The folder list pane of an MDI child.
  std::function<HWND(HWND mdi_child)> FolderPane;
  // The host's window menu: the list of MDI children rebuilt, one chosen.
  std::function<bool(HMENU menu)> MdiMenuPopup;
  std::function<bool(UINT id)> MdiMenuCommand;
  std::function<void(HWND mdi_child)> RemoveMdiChild;
  // The installed browsers (null: none known) and the host's own.
  std::function<TWebBrowsers*()> Browsers;
  std::function<std::u16string()> BrowserPath;
  std::function<std::u16string(const char16_t* name)> Text;  // interface texts
  // A link opened from a host menu item: checked with the context-menu
  // level (false: refused or consumed), mailto links to a new message.
  std::function<bool(std::u16string& url, const std::u16string& label)> CheckLink;
  std::function<void(const std::u16string& mailto_url)> OpenMail;
  std::function<bool(int browser, const std::u16string& url, bool in_background)> Launch;
  // The host's print dialog: its caption, the options, the question.
  std::function<std::u16string()> PrintDialogCaption;
  std::function<bool()> DefaultPrinting, ShowPrintingHint;
  std::function<bool(const std::u16string& html, bool& ticked)> AskYesCheck;
  std::function<void()> StopPrintingHint;  // the option off, the options saved
  std::function<UINT(UINT count, INPUT* inputs)> SendInput;
};

// Menu items of the installed browsers: 32769 + index opens a link,
// + 256 the displayed message; Ombrel's copy-picture item.
inline constexpr UINT kFirstBrowserItem = 32769, kSavedCopyItems = 256, kCopyPictureItem = 32768;

class TMessageHooks {
 public:
  explicit TMessageHooks(THookParts parts);
  ~TMessageHooks();  // removes both hooks
  TMessageHooks(const TMessageHooks&) = delete;
  TMessageHooks& operator=(const TMessageHooks&) = delete;

  // Installs both hooks on the current thread.
  bool Install();
  // A message taken from the queue; true when consumed.
  bool GetMessageHook(MSG& msg);
  void CallWndHook(const CWPSTRUCT& message);

  // The shortcut table for a viewer; true when the key was taken.
  bool HandleShortcut(THookViewer& viewer, WPARAM key, uint32_t shift);
  // Keys of the folder manager's preview; true when taken.
  bool ForwardFolderKey(THookViewer& viewer, const MSG& msg, uint32_t shift);
  // A host or browser menu command for the viewer's menu link; true when taken.
  bool HostMenuCommand(THookViewer& viewer, UINT id);
  // The host's popup menu as the viewer's context menu offers it.
  void HostMenuItems(HMENU menu, HWND owner);
  // The picture under the viewer's last context menu to the clipboard.
  static bool CopyPicture(const std::u16string& file);
  // The host's print dialog has been shown.
  void HostPrintDialogShown(THookViewer* viewer, HWND dialog);
  // Owner drawing of browser items and their accelerators, in place of
  // window's procedure until the menu loop ends.
  void SubclassForBrowserItems(HWND window);
  // The procedure a message dialog installs while its browser menu is
  // open; previous gets the dialog's own.
  static LRESULT CALLBACK BrowserMenuProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static WNDPROC* BrowserMenuPrevious();
  // The hooks installed on this thread; null when none.
  static TMessageHooks* Current();

 private:
  static LRESULT CALLBACK GetMsgProc(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK CallWndProc(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static bool BrowserItemMessage(TMessageHooks* hooks, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                 LRESULT& result);
  bool OmbrelMessage(MSG& msg);
  bool VarnMessage(MSG& msg);
  bool MenuCommand(MSG& msg);
  bool InActiveChild(HWND window) const;
  void RestoreSubclass();
  void DiscardKeys(HWND window);  // every key message queued for window (0: the thread)

  THookParts parts_;
  HHOOK get_message_ = nullptr, call_window_ = nullptr;
  bool in_menu_loop_ = false;
  bool looking_up_viewer_ = false;
  bool discarding_ = false;
  HWND subclassed_ = nullptr;
  WNDPROC saved_proc_ = nullptr;
};

}  // namespace Ombrel
