// Windowed controls that the document puts on its paint panel, made
// through a factory the document holds: the Windows build makes controls
// of the component layer (win32/focus_control.h, win32/form_windows.h);
// natively tests make stand-ins that keep the state and fire the events
// themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/picture.h"

namespace htmlengine {

class TMyFont;

// Shift-state bits of key and mouse events.
constexpr uint32_t ssShift = 1, ssAlt = 2, ssCtrl = 4;

// Controls that are not shown stand here, out of sight but focusable.
constexpr int32_t kParkedX = -4000;

// An entry of the document's tab-order list: a control that takes its
// place in the tab order at layout. False when it has no window to order.
class ITabStop {
 public:
  virtual ~ITabStop() = default;
  virtual bool TakeTabOrder(int order) = 0;
};

struct TFocusEvents {
  std::function<void()> OnEnter, OnExit;
  std::function<void(uint16_t& key, uint32_t shift)> OnKeyDown;
};

// The hidden 1 x 1 tab stop that gives a link keyboard focus; destroying
// it destroys its window.
class IFocusControl : public ITabStop {
 public:
  virtual void SetEvents(TFocusEvents events) = 0;
};

// What the form controls hear of their windows. A key set to 0 by a
// handler is swallowed.
struct TControlEvents {
  std::function<void()> OnEnter, OnExit, OnClick;
  std::function<void(uint16_t& key, uint32_t shift)> OnKeyDown;
  std::function<void(char16_t& key)> OnKeyPress;
  std::function<void(uint32_t shift, int32_t x, int32_t y)> OnMouseMove;
};

// A windowed control of the page: bounds relative to the paint panel; the
// client size leaves out the frame and the scroll bars. Destroying it
// destroys its window.
class IControlWindow : public ITabStop {
 public:
  virtual void SetEvents(TControlEvents events) = 0;
  virtual int32_t Left() = 0;
  virtual int32_t Top() = 0;
  virtual int32_t Width() = 0;
  virtual int32_t Height() = 0;
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;
  // Sizes the window so that its client area gets the size.
  virtual void SetClientWidth(int32_t width) = 0;
  virtual void SetClientHeight(int32_t height) = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Enabled() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual std::u16string Text() = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual void SetFont(const TMyFont& font) = 0;
  // A resolved colour (no system colour bit).
  virtual void SetColor(uint32_t color) = 0;
  virtual bool Focused() = 0;
  virtual void SetFocus() = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  // The control as it looks now, drawn off screen; null when that fails.
  virtual std::unique_ptr<TPictureBitmap> Snapshot() = 0;
};

// Single-line edits and memos.
class IEditWindow : public IControlWindow {
 public:
  virtual void SetMaxLength(int32_t length) = 0;
  virtual void SetPasswordChar(char16_t c) = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual bool Framed() = 0;
  virtual void SetFramed(bool framed) = 0;
  virtual void SetSelection(int32_t start, int32_t length) = 0;
  // The lines as shown, wrapped lines apart (a memo's visual lines).
  virtual std::vector<std::u16string> VisualLines() = 0;
};

class IButtonWindow : public IControlWindow {};

// Check boxes and the page's radio buttons; a radio keeps its own checked
// flag, which the window shows and never toggles by itself.
class ICheckWindow : public IControlWindow {
 public:
  virtual bool Checked() = 0;
  virtual void SetChecked(bool checked) = 0;
};

// List boxes and drop-down lists. Item selection flags only for a list
// box with multiple selection.
class IListWindow : public IControlWindow {
 public:
  virtual void SetItems(const std::vector<std::u16string>& items) = 0;
  virtual int32_t ItemCount() = 0;
  virtual int32_t ItemIndex() = 0;  // -1: none
  virtual void SetItemIndex(int32_t index) = 0;
  virtual bool Selected(int32_t index) = 0;
  virtual void SetSelected(int32_t index, bool selected) = 0;
  virtual int32_t TopIndex() = 0;
  virtual void SetTopIndex(int32_t index) = 0;
  virtual bool Framed() = 0;
  virtual void SetFramed(bool framed) = 0;
};

// The host application's panel for an embedded object.
class IPanelWindow : public IControlWindow {
 public:
  // False when the window refuses the name.
  virtual bool SetName(const std::string& name) = 0;
};

struct TMemoStyle {
  bool WordWrap = true;
  bool HorizontalBar = false;  // only without word wrap
  bool ReadOnly = false;
};

class IControlFactory {
 public:
  virtual ~IControlFactory() = default;
  // On the paint panel at left -4000, 1 x 1, a tab stop.
  virtual std::unique_ptr<IFocusControl> CreateFocusControl() = 0;
  // Form controls on the paint panel at left -4000, tab stops with the
  // platform's default size until sized.
  virtual std::unique_ptr<IEditWindow> CreateEdit() = 0;
  virtual std::unique_ptr<IEditWindow> CreateMemo(const TMemoStyle& style) = 0;
  virtual std::unique_ptr<IButtonWindow> CreateButton() = 0;
  virtual std::unique_ptr<ICheckWindow> CreateCheckBox() = 0;
  virtual std::unique_ptr<ICheckWindow> CreateRadioButton() = 0;
  // multiSelect: multiple and extended selection.
  virtual std::unique_ptr<IListWindow> CreateListBox(bool multiSelect) = 0;
  virtual std::unique_ptr<IListWindow> CreateComboBox() = 0;
  // At (-4000, -4000), 30 x 20, single border, white, shown.
  virtual std::unique_ptr<IPanelWindow> CreatePanel() = 0;
  // The width of a vertical scroll bar.
  virtual int32_t ScrollBarWidth() = 0;
};

// Which keys are held down, for the radios that ignore being checked
// while Tab moves the focus. The Windows build asks the system; natively
// nothing is down unless a test says so.
class IKeyState {
 public:
  virtual ~IKeyState() = default;
  virtual bool TabDown() = 0;
};

IKeyState& EngineKeyState();
// Installs a key state (null: nothing is down).
void SetEngineKeyState(IKeyState* keys);

}  // namespace htmlengine
