// The hint window: a top-level tip that shows a control's hint near the
// mouse. The application makes it through its hint window class, which a
// module may replace by a descendant (a different text decoding, a font).
#pragma once

#include <string>

#include "platform/components/custom_control.h"

namespace comp {

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);
  const wchar_t* ClassName() const override { return L"THintWindow"; }
  // The window rectangle (at 0,0) the hint needs, wrapping at max_width.
  virtual RECT CalcHintRect(int max_width, const std::wstring& hint);
  // Shows the hint at rect (screen coordinates) without taking activation.
  virtual void ActivateHint(const RECT& rect, const std::wstring& hint);
  void ReleaseHandle();  // hides it

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
};

}  // namespace comp
