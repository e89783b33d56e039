// The application and screen objects of this module. The host owns the
// main loop: the layer runs a loop only inside ShowModal and
// ProcessMessages, which is where the message hook, CN_KEYDOWN, dialog
// keys and modeless dialogs are handled.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/control.h"
#include "platform/components/string_list.h"

namespace comp {

class THintWindow;

using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;
using THintWindowClass = std::function<std::unique_ptr<THintWindow>()>;

class TApplication {
 public:
  TApplication();
  ~TApplication();

  // The message hook is a stack: only the top entry runs. Entries are
  // removed by identity, wherever they are in the stack.
  void PushMessageHook(const void* identity, TMessageEvent hook);
  void RemoveMessageHook(const void* identity);
  int MessageHookCount() const { return static_cast<int>(hooks_.size()); }

  // Handles every queued message, then returns.
  void ProcessMessages();
  // Handles one message, waiting for one when the queue is empty; false
  // once WM_QUIT arrived (which is posted again for the outer loop).
  bool HandleMessage();

  // The window that owns the module's forms when nothing else does (a host window).
  HWND Handle() const { return handle_; }
  void SetHandle(HWND owner) { handle_ = owner; }

  // Modeless dialogs (the find dialog) get IsDialogMessage in the layer's loop.
  void AddModelessDialog(HWND dialog);
  void RemoveModelessDialog(HWND dialog);

  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms; }
  int HintHidePause() const { return hint_hide_pause_; }
  void SetHintHidePause(int ms) { hint_hide_pause_ = ms; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool s);
  void SetHintWindowClass(THintWindowClass factory) { hint_class_ = std::move(factory); }
  void HintMouseMessage(TControl* control, POINT screen);
  void HintMouseLeave(TControl* control);
  void ActivateHint(POINT screen);
  void CancelHint();
  THintWindow* HintWindow() const { return hint_window_.get(); }
  void ControlDestroyed(TControl* control);
  // A key the layer's loop already showed to the form's key preview (as
  // CN_KEYDOWN): true once for that message, so WM_KEYDOWN does not show it again.
  bool TakeKeyPreviewed(HWND window, WPARAM key, LPARAM key_data);

 private:
  enum class Step { none, handled, quit };
  Step ProcessMessage(MSG& msg);
  bool IsDialogMessageOfLayer(MSG& msg);
  bool IsKeyMessage(MSG& msg);
  void ShowHintNow();

  struct Hook {
    const void* identity;
    TMessageEvent handler;
  };
  HWND handle_ = nullptr;
  std::vector<Hook> hooks_;
  std::vector<HWND> dialogs_;
  int hint_pause_ = 500, hint_hide_pause_ = 2500;
  bool show_hint_ = true;
  THintWindowClass hint_class_;
  std::unique_ptr<THintWindow> hint_window_;
  TControl* hint_control_ = nullptr;
  POINT hint_point_{0, 0};
  UINT_PTR hint_timer_ = 0;
  UINT_PTR hide_timer_ = 0;
  MSG previewed_{};
};

class TScreen {
 public:
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  HCURSOR CursorHandle(TCursor c) const;
  void SetCursorHandle(TCursor id, HCURSOR cursor);  // positive ids of the module's own cursors
  const TStringList& Fonts();                        // installed face names, sorted
  int PixelsPerInch() const;
  RECT WorkAreaRect() const;
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }

 private:
  TCursor cursor_ = crDefault;
  std::map<TCursor, HCURSOR> cursors_;
  std::unique_ptr<TStringList> fonts_;
};

// Sets the wait cursor for its lifetime and puts the previous one back.
class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  TCursor saved_;
};

TApplication& Application();
TScreen& Screen();

}  // namespace comp
