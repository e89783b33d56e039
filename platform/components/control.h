// Controls: components with a parent, bounds, alignment, visibility,
// colour and font (both can follow the parent), hint, help keyword, cursor
// and popup menu. Every message a control gets runs through its virtual
// WndProc, which handles what it knows and hands the rest to DefaultHandler.
#pragma once

#include <windows.h>

#include <string>

#include "platform/components/component.h"
#include "platform/components/graphics.h"
#include "platform/components/messages.h"

namespace comp {

class TWinControl;
class TPopupMenu;
class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Cursors: negative values are the system cursors, positive ones are
// registered by the module through TScreen::SetCursorHandle.
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6, crSizeNS = -7,
                  crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crNo = -18, crAppStart = -19,
                  crHelp = -20, crHandPoint = -21, crSizeAll = -22;

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta, POINT MousePos, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, wchar_t& Key)>;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  const wchar_t* ClassName() const override { return L"TControl"; }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  virtual RECT ClientRect() const { return RECT{0, 0, width_, height_}; }
  int ClientWidth() const {
    RECT r = ClientRect();
    return r.right - r.left;
  }
  int ClientHeight() const {
    RECT r = ClientRect();
    return r.bottom - r.top;
  }
  POINT ClientToScreen(POINT p) const;
  POINT ScreenToClient(POINT p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool e);

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool p);
  TFont& Font() { return font_; }  // changes reach the control through its OnChange
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool p);

  virtual std::wstring Text() const { return text_; }
  virtual void SetText(const std::wstring& t);
  std::wstring Caption() const { return Text(); }
  void SetCaption(const std::wstring& t) { SetText(t); }

  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& h) { hint_ = h; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool s) { show_hint_ = s; }
  const std::wstring& HelpKeyword() const { return help_keyword_; }
  void SetHelpKeyword(const std::wstring& k) { help_keyword_ = k; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c) { cursor_ = c; }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* m);

  LRESULT Perform(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);
  virtual void WndProc(TMessage& m);
  virtual void Invalidate();
  virtual void Update() {}
  void Repaint() { Invalidate(), Update(); }
  virtual void Click();
  virtual void DblClick();
  void BringToFront();

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;

 protected:
  virtual void DefaultHandler(TMessage& m) { m.Result = 0; }
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  // true when the wheel was used (OnMouseWheel first); position in screen coordinates.
  virtual bool DoMouseWheel(TShiftState shift, int wheel_delta, POINT screen);
  virtual void Resize();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual bool DoContextPopup(POINT screen);  // true when a popup menu was shown
  void Notification(TComponent* c, TOperation operation) override;
  // The bounds as they are, without moving any window (for WM_WINDOWPOSCHANGED).
  void StoreBounds(int left, int top, int width, int height);
  bool click_on_mouse_up_ = false;  // controls that make their own clicks

 private:
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true, enabled_ = true;
  TColor color_ = clBtnFace;
  bool parent_color_ = false, parent_font_ = true;
  TFont font_;
  std::wstring text_, hint_, help_keyword_;
  bool show_hint_ = false;
  bool mouse_inside_ = false;
  bool mouse_pressed_ = false;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_menu_ = nullptr;
  friend class TWinControl;
};

// The form a control sits on (the top of its parent chain), or null.
TForm* GetParentForm(TControl* control);

}  // namespace comp
