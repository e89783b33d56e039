// Buttons over the system BUTTON class: push button (default, cancel,
// modal result, split style with a drop-down event), the owner-drawn
// bitmap button base, check box and radio button.
#pragma once

#include <memory>

#include "platform/components/graphic.h"
#include "platform/components/win_control.h"

namespace comp {

// Shared by the BUTTON-class controls: BN_CLICKED arrives as CN_COMMAND.
class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TButtonControl"; }
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TButton"; }

  bool Default() const { return default_; }
  virtual void SetDefault(bool d);
  bool Cancel() const { return cancel_; }
  virtual void SetCancel(bool c) { cancel_ = c; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int r) { modal_result_ = r; }
  // A split button shows a drop-down arrow; a click on it raises OnDropDownClick.
  bool SplitButton() const { return split_; }
  void SetSplitButton(bool s);
  // Sets the form's modal result (when not 0), then OnClick.
  void Click() override;
  void WndProc(TMessage& m) override;
  TNotifyEvent OnDropDownClick;

 protected:
  void CreateParams(TCreateParams& params) override;
  void UpdateStyle();
  // Enter goes to this button: it has the focus, or it is the default and
  // no other button has it. The button looks like the default while it does.
  bool TakesEnter();

 private:
  bool default_ = false, cancel_ = false, split_ = false;
  int modal_result_ = 0;
};

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Owner-drawn button with a glyph; descendants replace DrawItem.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TBitBtn"; }

  // Drawn see-through in its transparent colour (bottom-left pixel by default).
  TBitmap& Glyph() { return glyph_; }
  void GlyphChanged() { Invalidate(); }
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int n) { num_glyphs_ = n < 1 ? 1 : n, Invalidate(); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { layout_ = l, Invalidate(); }
  int Margin() const { return margin_; }  // -1: glyph and text centred together
  void SetMargin(int m) { margin_ = m, Invalidate(); }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s, Invalidate(); }
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  virtual void DrawItem(const DRAWITEMSTRUCT& item);
  // Where glyph and caption go inside client for the layout, margin and spacing.
  void CalcLayout(const RECT& client, SIZE text, POINT& glyph_at, RECT& text_rect);
  TCanvas& ItemCanvas() { return item_canvas_; }

 private:
  TBitmap glyph_;
  int num_glyphs_ = 1;
  TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
  int margin_ = -1, spacing_ = 4;
  TCanvas item_canvas_;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TCheckBox"; }
  bool Checked() const { return State() == TCheckBoxState::cbChecked; }
  void SetChecked(bool c) { SetState(c ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  TCheckBoxState State() const;
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool a);
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
  bool allow_grayed_ = false;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TRadioButton"; }
  virtual bool Checked() const;
  // Checking one unchecks the radio buttons beside it (same parent).
  virtual void SetChecked(bool c);
  void WndProc(TMessage& m) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool checked_ = false;
};

}  // namespace comp
