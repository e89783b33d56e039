// The button of Ombrel's dialogs: owner-drawn on a face bitmap, flat until
// the mouse is over it, themed while styles are on and it keeps the button
// face, with a glyph beside its caption, a tooltip for its hint, and three
// looks: push button, toolbar-look push button, toolbar toggle button.
#pragma once

#include "ombrel/controls/control_layout.h"
#include "ombrel/controls/theme_api.h"
#include "platform/components/buttons.h"

namespace OmbrelControls {

class TToolTip;

class TFlatBtn : public comp::TBitBtn {
 public:
  explicit TFlatBtn(comp::TComponent* owner);
  ~TFlatBtn() override;
  const wchar_t* ClassName() const override { return L"TFlatBtn"; }

  bool BtnDown() const { return btn_down_; }
  void SetBtnDown(bool d);
  void SetDefault(bool d) override;
  void SetCancel(bool c) override;
  TToolBarStyle ToolbarStyle() const { return style_; }
  void SetToolbarStyle(TToolBarStyle s);
  // Kept here and shown by the button's tooltip.
  void SetHint(const std::wstring& hint);
  bool Touched() const { return touched_; }
  bool Themed() const { return static_cast<bool>(theme_); }
  TToolTip* ToolTip() const { return tooltip_; }
  void Click() override;
  void WndProc(comp::TMessage& m) override;
  comp::TNotifyEvent OnToggleToolbarButton;

 protected:
  void CreateParams(comp::TCreateParams& params) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  void OpenTheme();
  void DrawGlyphAndCaption(const RECT& area, bool disabled, bool down);
  void DrawGlyph(int x, int y, bool disabled);

  bool btn_down_ = false, btn_focused_ = false, btn_pressed_ = false, touched_ = false;
  TToolBarStyle style_ = TToolBarStyle::tbsNone;
  comp::TBitmap face_;
  TThemeHandle theme_;
  TToolTip* tooltip_ = nullptr;
};

}  // namespace OmbrelControls
