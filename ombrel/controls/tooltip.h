// Ombrel's tooltip: a system tooltip window whose content is drawn by a
// child of its own, a static text or a read-only rich edit with links the
// keyboard reaches. It hangs on a control of the layer or on any window,
// places itself by the mouse, its parent or a tool rectangle inside the
// work area, and while it shows it filters the application's messages.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <functional>
#include <string>

#include "ombrel/controls/control_layout.h"
#include "ombrel/controls/theme_api.h"
#include "platform/components/win_control.h"

namespace OmbrelControls {

class TToolTip : public comp::TComponent {
 public:
  explicit TToolTip(comp::TComponent* owner);
  ~TToolTip() override;
  const wchar_t* ClassName() const override { return L"TToolTip"; }

  // Hangs the tip on the control's window (made now).
  void SetParent(comp::TWinControl* parent);
  HWND ParentHandle() const { return parent_; }
  // Hangs the tip on any window; ignored unless it is one.
  void SetParentHandle(HWND window);
  HWND Handle() const { return window_; }
  HWND ContentWindow() const { return child_; }  // the static or the rich edit

  TCenterToolTip CenterToolTip() const { return center_; }
  void SetCenterToolTip(TCenterToolTip c) { center_ = c; }
  bool FixedPos() const { return fixed_pos_; }
  void SetFixedPos(bool f) { fixed_pos_ = f; }
  int Margin() const { return margin_; }
  void SetMargin(int m) { margin_ = m; }
  // 0: no wrapping; -1: the parent's client width; else pixels.
  int MaxWidth() const { return max_width_; }
  void SetMaxWidth(int w);
  bool OversizeOnly() const { return oversize_only_; }
  void SetOversizeOnly(bool o) { oversize_only_ = o; }
  TToolTipStyle ToolTipStyle() const { return style_; }
  void SetToolTipStyle(TToolTipStyle s);
  uint32_t DrawStyle() const { return draw_style_; }
  int HintPause() const { return Delay(TTDT_INITIAL); }
  void SetHintPause(int ms) { SetDelay(TTDT_INITIAL, ms); }
  int HintHidePause() const { return Delay(TTDT_AUTOPOP); }
  void SetHintHidePause(int ms) { SetDelay(TTDT_AUTOPOP, ms); }
  int HintShortPause() const { return Delay(TTDT_RESHOW); }
  void SetHintShortPause(int ms) { SetDelay(TTDT_RESHOW, ms); }
  void SetActivate(bool a);
  POINT CursorPosOnShow() const { return cursor_on_show_; }
  bool Showing() const { return window_ && IsWindowVisible(window_); }
  RECT ToolRect() const { return tool_rect_; }
  void SetToolRect(const RECT& r);
  void SetAnsiText(const std::string& text);
  void SetWideText(const std::wstring& text);
  const std::wstring& PlainText() const { return text_; }
  bool HasText() const { return has_text_; }
  void Show();
  void Hide();

  comp::TColor Color() const { return color_; }
  void SetColor(comp::TColor c);
  comp::TFont& Font() { return font_; }
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool p);
  // The parent control's font; for a window that is no control, its font
  // (bold above weight 400) and its context's text colour.
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool p);

  std::function<void(POINT& TopLeft)> OnGetToolTipOrigin;
  comp::TNotifyEvent OnShowToolTip, OnHideToolTip;
  // The link's text; a non-empty answer is RTF the tip shows next.
  std::function<std::wstring(const std::wstring& Url)> OnLinkClick;

 private:
  static LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT TipMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT ChildMessage(UINT msg, WPARAM wparam, LPARAM lparam);
  bool ParentNotify(const NMHDR& header);

  void CreateTipWindow(HWND parent);
  void InitWindow();
  void HookParent();
  void UnhookParent();
  void CreateChild();
  void DestroyChild();
  TOOLINFOW ToolRecord();
  void AddTool();
  void RemoveTool();
  void SetToolText(bool with_text);
  void SetRichText(const std::string& rtf);
  std::wstring OversizeText(const std::wstring& text);
  SIZE MeasureText(const RECT& work);
  void PlaceWindow(WINDOWPOS& pos);
  void Shown();
  void Hidden();
  void TipAppMessage(MSG& msg, bool& handled);
  void HideBySystem();  // TTM_ACTIVATE off and on: the tool stays
  bool NextLink(bool backward);
  bool ActivateLink();
  bool SelectionIsLink();
  void TipLinkClick(const ENLINK& link);
  void LinkAnswered();
  void ApplyFont();
  void TakeParentColor();
  void TakeParentFont();
  int Delay(int which) const;
  void SetDelay(int which, int ms);

  HWND parent_ = nullptr;
  comp::TWinControl* parent_control_ = nullptr;
  bool parent_hooked_ = false;
  HWND window_ = nullptr;
  WNDPROC window_prev_ = nullptr;
  HWND child_ = nullptr;
  WNDPROC child_prev_ = nullptr;
  TThemeHandle child_theme_;
  TCenterToolTip center_ = TCenterToolTip::cttNot;
  TToolTipStyle style_ = TToolTipStyle::ttsLiteralPrefix;
  bool fixed_pos_ = false, oversize_only_ = false, parent_font_ = false, parent_color_ = false;
  int margin_ = 0, max_width_ = 0;
  uint32_t draw_style_ = 0;
  std::wstring text_;
  std::string rich_text_;
  bool has_text_ = false;
  RECT tool_rect_{0, 0, 0, 0};
  int rich_version_ = 0;
  RECT requested_{0, 0, 0, 0};  // the rich edit's last wish (EN_REQUESTRESIZE)
  bool keep_position_ = false;
  bool shown_ = false;
  HWND focus_before_ = nullptr;
  int focus_sel_start_ = -1, focus_sel_length_ = 0;
  POINT cursor_on_show_{-1, -1};
  std::wstring pending_url_;
  POINT pending_point_{0, 0};
  comp::TColor color_ = comp::clInfoBk;
  comp::TBrush brush_;
  comp::TFont font_;
};

// The tip of a control's hint: underscore style, on the control's window.
TToolTip* NewHintToolTip(HWND window, const std::wstring& hint);

}  // namespace OmbrelControls
