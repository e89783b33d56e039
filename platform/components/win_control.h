// Windowed controls. The window is made when first needed from the
// virtual CreateParams; its class is registered by this module under the
// control's class name (a system class is superclassed when CreateParams
// names one) and unregistered when the module unloads. Notifications a
// parent gets from a child of this layer are reflected to the child as
// CN_BASE + message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/components/control.h"

namespace comp {

// A control's frame: none, or the sunken client edge.
enum class TBorderStyle { bsNone, bsSingle };

struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  UINT WindowClassStyle = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  std::wstring WinClassName;  // the class registered for this control
  std::wstring SysClassName;  // a system class to superclass, or empty
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  const wchar_t* ClassName() const override { return L"TWinControl"; }

  HWND Handle();  // creates the window when there is none
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // A control whose window is made only when asked for (Handle, focus),
  // not with its parent's: many hidden tab stops then cost no windows
  // until the keyboard reaches them.
  void SetHandleOnDemand(bool on) { handle_on_demand_ = on; }
  // Destroys the window (children with it); the control can make it again.
  void DestroyHandle();
  void RecreateWnd();
  // A window outside the layer to live in (a host window), when there is no parent control.
  HWND ParentWindow() const { return parent_window_; }
  void SetParentWindow(HWND w);
  // The control whose window this is, if it is a window of this module's layer.
  static TWinControl* FindControl(HWND window);

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }
  bool ContainsControl(const TControl* c) const;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);

  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool t);
  int TabOrder() const;
  void SetTabOrder(int order);
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const { return handle_ && GetFocus() == handle_; }
  // Focuses the next (or previous) focusable control after current in the
  // tab order of this control's descendants, wrapping round.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool check_tab_stop) const;
  void SelectNext(TWinControl* current, bool forward, bool check_tab_stop);

  // The sunken client edge on or off, without making the window again.
  void SetClientEdge(bool edge);
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w);
  bool DoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool d) { double_buffered_ = d; }
  void AlignControls();
  // Sends m to every child control; stops at the first non-zero result.
  void Broadcast(TMessage& m);

  void SetBounds(int left, int top, int width, int height) override;
  RECT ClientRect() const override;
  void SetVisible(bool v) override;
  void SetEnabled(bool e) override;
  std::wstring Text() const override;
  void SetText(const std::wstring& t) override;
  void Invalidate() override;
  void Update() override;
  void WndProc(TMessage& m) override;

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // After the window exists: font, children, alignment.
  virtual void CreateWindowHandle(const TCreateParams& params);
  void DefaultHandler(TMessage& m) override;
  // The client area left for aligned children.
  virtual void AdjustClientRect(RECT& r);
  // The height to give the window for a control height (a combo box's
  // window includes its open list).
  virtual int WindowHeight(int height) const { return height; }
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(wchar_t& key);
  virtual void DoEnter();
  virtual void DoExit();
  // The brush of WM_CTLCOLOR* answers: the control's colour.
  HBRUSH ColorBrush();
  void FontChanged() override;
  void ColorChanged() override;
  // Whether WM_ERASEBKGND fills the client area with Color (own classes).
  bool erase_with_color_ = true;
  WNDPROC default_proc_ = nullptr;

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void Attach(HWND hwnd);
  void UpdateBoundsFromWindow();
  void ReflectToChild(TMessage& m, HWND child);
  bool DoKeyDownPreview(WORD& key, TShiftState shift);
  bool DoKeyPressPreview(wchar_t& key);
  bool HandleDialogKey(TMessage& m);
  TControl* GraphicControlAt(POINT p);
  void CollectTabOrder(std::vector<TWinControl*>& list) const;

  HWND handle_ = nullptr;
  HWND parent_window_ = nullptr;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
  bool handle_on_demand_ = false;
  int border_width_ = 0;
  bool double_buffered_ = false;
  bool aligning_ = false;
  TControl* mouse_control_ = nullptr;  // graphic child holding the mouse
  TBrush color_brush_;
  friend class TControl;
};

}  // namespace comp
