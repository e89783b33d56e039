// Controls that paint themselves: a windowed one with a canvas and a
// virtual Paint, and a graphic one without a window that its parent paints.
#pragma once

#include "platform/components/win_control.h"

namespace comp {

// A canvas on a control's window outside painting (GetDC; freed with the
// control or by FreeHandle).
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TWinControl& control) : control_(control) {}
  ~TControlCanvas() override { FreeHandle(); }
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TWinControl& control_;
  HDC window_dc_ = nullptr;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  const wchar_t* ClassName() const override { return L"TCustomControl"; }
  TControlCanvas& Canvas() { return canvas_; }
  void WndProc(TMessage& m) override;
  TNotifyEvent OnPaint;

 protected:
  // Draws on Canvas, which holds the paint context during painting.
  virtual void Paint();
  void PaintWindow(HDC dc);

 private:
  TControlCanvas canvas_;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TGraphicControl"; }
  // Called by the parent's painting with the origin at this control's corner.
  void PaintTo(TCanvas& canvas);
  TNotifyEvent OnPaint;

 protected:
  virtual void Paint(TCanvas& canvas);
};

}  // namespace comp
