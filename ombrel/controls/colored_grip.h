// A status bar that takes its form's colour: it fills itself, draws the
// size grip (themed while styles are on and it keeps the button face, else
// in classic strokes) and one line of text, and always sits at the bottom
// of its form as one simple panel.
#pragma once

#include "ombrel/controls/theme_api.h"
#include "platform/components/common_controls.h"

namespace OmbrelControls {

class TColoredGrip : public comp::TStatusBar {
 public:
  explicit TColoredGrip(comp::TComponent* owner);
  ~TColoredGrip() override;
  const wchar_t* ClassName() const override { return L"TColoredGrip"; }
  comp::TAlign Align() const { return comp::TStatusBar::Align(); }
  void SetAlign(comp::TAlign) { comp::TStatusBar::SetAlign(comp::TAlign::alBottom); }  // always bottom
  bool SimplePanel() const { return comp::TStatusBar::SimplePanel(); }
  void SetSimplePanel(bool) { comp::TStatusBar::SetSimplePanel(true); }  // always one panel
  bool Themed() const { return static_cast<bool>(theme_); }
  // Paints the whole bar on dc (the paint message does so between
  // BeginPaint and EndPaint).
  void PaintTo(HDC dc);
  void WndProc(comp::TMessage& m) override;

 private:
  void DrawClassicGrip(HDC dc, const RECT& client);
  TThemeHandle theme_;
  bool grip_shown_ = true;
};

}  // namespace OmbrelControls
