// What the controls' window tests share: one long-lived form on the screen
// the controls live in, a recording theme to put in place of the system's,
// and a beep counter.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ombrel/controls/theme_api.h"
#include "platform/components/forms.h"

namespace controls_test {

// Shown once at (0, 0), 640 x 480; hiding top-level windows costs Wine seconds.
comp::TForm& Host();

// A control of type C on the host form, with these bounds (or its own).
template <class C>
std::unique_ptr<C> OnHost() {
  auto c = std::make_unique<C>(&Host());
  c->SetParent(&Host());
  return c;
}
template <class C>
std::unique_ptr<C> OnHost(int left, int top, int width, int height) {
  auto c = OnHost<C>();
  c->SetBounds(left, top, width, height);
  return c;
}

// Answers as an active theme would and records what the controls ask. Its
// backgrounds fill the rectangle with kThemeFill, so painting tests see
// where a themed part went.
constexpr COLORREF kThemeFill = RGB(255, 0, 255);
class TFakeTheme : public OmbrelControls::TThemeApi {
 public:
  struct Draw {
    int part, state;
    RECT rect;
  };
  bool Enabled() override { return true; }
  bool SetWindowThemed(HWND window, bool enable) override;
  HTHEME Open(HWND window, const wchar_t* class_list) override;
  void Close(HTHEME theme) override { ++closed; }
  bool DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT& r) override;
  bool DrawParentBackground(HWND, HDC, const RECT*) override { return true; }
  bool PartiallyTransparent(HTHEME, int, int) override { return false; }
  bool PartSize(HTHEME, HDC, int, int, SIZE& size) override;
  bool ContentRect(HTHEME, HDC, int, int, const RECT& bounds, RECT& content) override;
  bool DrawText(HTHEME, HDC, int, int, const std::wstring&, DWORD, const RECT&) override { return true; }
  bool TextExtent(HTHEME, HDC, int, int, const std::wstring&, DWORD, const RECT*, RECT&) override { return false; }

  std::map<HWND, bool> themed;  // the last switch per window
  std::vector<std::wstring> opened;
  std::vector<Draw> draws;
  int closed = 0;
};

// Puts a theme in place for its lifetime.
class ThemeScope {
 public:
  explicit ThemeScope(OmbrelControls::TThemeApi* api) : previous_(OmbrelControls::SetThemeApi(api)) {}
  ~ThemeScope() { OmbrelControls::SetThemeApi(previous_); }

 private:
  OmbrelControls::TThemeApi* previous_;
};

// Counts the controls' beeps for its lifetime.
class BeepCounter {
 public:
  BeepCounter();
  ~BeepCounter();
  int count() const;
  void reset();
};

}  // namespace controls_test
