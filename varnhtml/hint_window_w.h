// The hint window for link addresses: reads its text as UTF-8 and draws it
// as wide text in Tahoma; text that is not UTF-8 gets the standard hint.
#pragma once

#include <string>

#include "platform/components/hint_window.h"

namespace comp {
class TComponent;
}

class THintWindowW : public comp::THintWindow {
 public:
  explicit THintWindowW(comp::TComponent* owner);
  const wchar_t* ClassName() const override { return L"THintWindowW"; }
  void ActivateHint(const RECT& rect, const std::wstring& hint) override;
  void WndProc(comp::TMessage& m) override;

  const std::u16string& WideText() const { return wide_text_; }
  int WideLength() const { return static_cast<int>(wide_text_.size()); }
  int KeptWidth() const { return kept_width_; }
  int KeptHeight() const { return kept_height_; }

 protected:
  void Paint() override;

 private:
  void TextChanged();

  std::u16string wide_text_;
  int kept_height_ = 0;
  int kept_width_ = 0;
};

// The hint text for 8-bit bytes: one character per byte.
std::wstring HintTextOfBytes(std::string_view bytes);

// Makes the application's hints wide-text hints (at module start).
void InstallWideHintWindow();
