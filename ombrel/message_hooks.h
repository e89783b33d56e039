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
  // The line wrapping follows the host's settings again.
  virtual void RefreshWrapLines() {}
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

struct THookParts {
  std::function<bool()> Active;  // the settings exist and the form API is bound
  std::function<bool()> UseVarnHtml;
  std::function<HWND()> FormWindow;
  std::function<HWND()> ActiveMdiChild;
  std::function<THookViewer*()> TopViewer;
  std::function<int()> WheelLines;  // SPI_GETWHEELSCROLLLINES
  std::function<uint32_t()> ShiftState;
  // Messages forwarded to FORMPROC from the call-window hook.
  std::function<void(HWND window, UINT message, WPARAM wparam, LPARAM lparam)> FormProc;
};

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

 private:
  static LRESULT CALLBACK GetMsgProc(int code, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK CallWndProc(int code, WPARAM wparam, LPARAM lparam);
  bool OmbrelMessage(MSG& msg);
  bool VarnMessage(MSG& msg);
  bool HandleShortcut(THookViewer& viewer, WPARAM key, uint32_t shift);
  bool InActiveChild(HWND window) const;

  THookParts parts_;
  HHOOK get_message_ = nullptr, call_window_ = nullptr;
  bool in_menu_loop_ = false;
};

}  // namespace Ombrel
