#include "ombrel/controls/theme_api.h"

#include "ombrel/ux_themes.h"

namespace OmbrelControls {

namespace {

const UxThemes::TUxThemeEntries& Ux() { return UxThemes::UxTheme(); }

TThemeApi*& Current() {
  static TThemeApi system;
  static TThemeApi* current = &system;
  return current;
}

}  // namespace

bool TThemeApi::Enabled() { return UxThemes::ThemesEnabled(); }

bool TThemeApi::SetWindowThemed(HWND window, bool enable) { return UxThemes::SetWindowThemed(window, enable); }

HTHEME TThemeApi::Open(HWND window, const wchar_t* class_list) {
  return Ux().OpenThemeData ? Ux().OpenThemeData(window, class_list) : nullptr;
}

void TThemeApi::Close(HTHEME theme) {
  if (theme && Ux().CloseThemeData) Ux().CloseThemeData(theme);
}

bool TThemeApi::DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT& r) {
  return Ux().DrawThemeBackground && Ux().DrawThemeBackground(theme, dc, part, state, &r, nullptr) == S_OK;
}

bool TThemeApi::DrawParentBackground(HWND window, HDC dc, const RECT* r) {
  return Ux().DrawThemeParentBackground && Ux().DrawThemeParentBackground(window, dc, const_cast<RECT*>(r)) == S_OK;
}

bool TThemeApi::PartiallyTransparent(HTHEME theme, int part, int state) {
  return Ux().IsThemeBackgroundPartiallyTransparent && Ux().IsThemeBackgroundPartiallyTransparent(theme, part, state);
}

bool TThemeApi::PartSize(HTHEME theme, HDC dc, int part, int state, SIZE& size) {
  return Ux().GetThemePartSize && Ux().GetThemePartSize(theme, dc, part, state, nullptr, TS_TRUE, &size) == S_OK;
}

bool TThemeApi::ContentRect(HTHEME theme, HDC dc, int part, int state, const RECT& bounds, RECT& content) {
  return Ux().GetThemeBackgroundContentRect &&
         Ux().GetThemeBackgroundContentRect(theme, dc, part, state, &bounds, &content) == S_OK;
}

bool TThemeApi::DrawText(HTHEME theme, HDC dc, int part, int state, const std::wstring& text, DWORD flags,
                         const RECT& r) {
  return Ux().DrawThemeText &&
         Ux().DrawThemeText(theme, dc, part, state, text.c_str(), static_cast<int>(text.size()), flags, 0, &r) == S_OK;
}

bool TThemeApi::TextExtent(HTHEME theme, HDC dc, int part, int state, const std::wstring& text, DWORD flags,
                           const RECT* bounds, RECT& extent) {
  return Ux().GetThemeTextExtent &&
         Ux().GetThemeTextExtent(theme, dc, part, state, text.c_str(), static_cast<int>(text.size()), flags, bounds,
                                 &extent) == S_OK;
}

TThemeApi& Theme() { return *Current(); }

TThemeApi* SetThemeApi(TThemeApi* api) {
  static TThemeApi* system = Current();
  TThemeApi* previous = Current();
  Current() = api ? api : system;
  return previous;
}

void TThemeHandle::Switch(HWND window, bool want, const wchar_t* class_list) {
  Close();
  if (Theme().SetWindowThemed(window, want)) theme_ = Theme().Open(window, class_list), opened_by_ = &Theme();
}

void TThemeHandle::Close() {
  if (theme_) opened_by_->Close(theme_);
  theme_ = nullptr;
}

}  // namespace OmbrelControls
