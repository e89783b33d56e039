// A static text that can look and act like a link (bold and underlined
// with the hand cursor while the mouse is over the text itself), shows its
// hint in a tooltip and hands a right click to its focus control's context
// help; and a group box drawn with the visual theme in the button face.
#pragma once

#include "ombrel/controls/control_layout.h"
#include "ombrel/controls/theme_api.h"
#include "platform/components/panels.h"

namespace OmbrelControls {

class TToolTip;

class THotLabel : public comp::TStaticText {
 public:
  explicit THotLabel(comp::TComponent* owner);
  ~THotLabel() override;
  const wchar_t* ClassName() const override { return L"THotLabel"; }

  int HorizontalMargin() const { return margin_; }
  void SetHorizontalMargin(int m);
  TVertAlign VerticalAlignment() const { return valign_; }
  void SetVerticalAlignment(TVertAlign v);
  comp::TColor HotColor() const { return hot_color_; }
  void SetHotColor(comp::TColor c) { hot_color_ = c; }
  comp::TColor LinkColor() const { return link_color_; }
  void SetLinkColor(comp::TColor c) { link_color_ = c; }
  bool LinkLabel() const { return link_label_; }
  void SetLinkLabel(bool l);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t) { transparent_ = t, Invalidate(); }
  void SetHint(const std::wstring& hint);
  bool Hovering() const { return hovering_; }
  int MinimumWidth();
  // The text's place in the client area (also the tooltip's tool rectangle).
  RECT TextRect();
  TToolTip* ToolTip() const { return tooltip_; }
  void SetBounds(int left, int top, int width, int height) override;
  void Click() override;
  void PaintTo(HDC dc);
  void WndProc(comp::TMessage& m) override;
  std::function<void(THotLabel* Sender, bool Active)> OnTextHover;

 private:
  UINT TextFlags() const;
  SIZE MeasureCaption();
  bool Centred() const { return Alignment() == comp::TAlignment::taCenter; }
  void ApplyLinkStyle();
  void SetHovering(bool on);

  int margin_ = 0;
  bool hovering_ = false, link_label_ = false, transparent_ = false;
  comp::TColor hot_color_ = comp::clRed, link_color_ = comp::clBlue;
  TVertAlign valign_ = TVertAlign::center;
  TToolTip* tooltip_ = nullptr;
};

class TGroupBoxEx : public comp::TGroupBox {
 public:
  explicit TGroupBoxEx(comp::TComponent* owner);
  ~TGroupBoxEx() override;
  const wchar_t* ClassName() const override { return L"TGroupBoxEx"; }
  bool Themed() const { return static_cast<bool>(theme_); }
  void WndProc(comp::TMessage& m) override;

 protected:
  void AdjustClientRect(RECT& r) override;

 private:
  void OpenTheme();
  TThemeHandle theme_;
};

}  // namespace OmbrelControls
