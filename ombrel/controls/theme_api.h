// The visual-styles calls Ombrel's controls draw with, behind one object so
// tests can put a recording theme in place of the system's. The default
// forwards to the theme binding (ombrel/ux_themes.h); every call answers
// "no" when the library lacks the entry.
#pragma once

#include <windows.h>

#include <uxtheme.h>

#include <string>

namespace OmbrelControls {

class TThemeApi {
 public:
  virtual ~TThemeApi() = default;
  virtual bool Enabled();
  // Styles on for the window when enabled and wanted; whether they are on.
  virtual bool SetWindowThemed(HWND window, bool enable);
  virtual HTHEME Open(HWND window, const wchar_t* class_list);
  virtual void Close(HTHEME theme);
  virtual bool DrawBackground(HTHEME theme, HDC dc, int part, int state, const RECT& r);
  virtual bool DrawParentBackground(HWND window, HDC dc, const RECT* r);
  virtual bool PartiallyTransparent(HTHEME theme, int part, int state);
  virtual bool PartSize(HTHEME theme, HDC dc, int part, int state, SIZE& size);
  virtual bool ContentRect(HTHEME theme, HDC dc, int part, int state, const RECT& bounds, RECT& content);
  virtual bool DrawText(HTHEME theme, HDC dc, int part, int state, const std::wstring& text, DWORD flags,
                        const RECT& r);
  virtual bool TextExtent(HTHEME theme, HDC dc, int part, int state, const std::wstring& text, DWORD flags,
                          const RECT* bounds, RECT& extent);
};

TThemeApi& Theme();
// Puts api in place (null: the system's again); answers the previous one.
TThemeApi* SetThemeApi(TThemeApi* api);

// A control's theme handle: opened when the window is themed, closed again.
class TThemeHandle {
 public:
  TThemeHandle() = default;
  ~TThemeHandle() { Close(); }
  TThemeHandle(const TThemeHandle&) = delete;
  TThemeHandle& operator=(const TThemeHandle&) = delete;
  // Switches styles on or off for the window (want) and opens the class when they are on.
  void Switch(HWND window, bool want, const wchar_t* class_list);
  void Close();
  HTHEME get() const { return theme_; }
  explicit operator bool() const { return theme_ != nullptr; }

 private:
  HTHEME theme_ = nullptr;
  TThemeApi* opened_by_ = nullptr;  // closed by the same theme, even after a test swapped it
};

}  // namespace OmbrelControls
