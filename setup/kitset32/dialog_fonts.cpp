#include "setup/kitset32/dialog_fonts.h"

void dialog_fonts::create(const char* face) {
  if (normal_) return;
  normal_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
  bold_ = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

void dialog_fonts::release() {
  if (normal_) DeleteObject(normal_);
  if (bold_) DeleteObject(bold_);
  normal_ = bold_ = nullptr;
}

void dialog_fonts::apply(HWND dialog) const { EnumChildWindows(dialog, set_font, reinterpret_cast<LPARAM>(this)); }

BOOL CALLBACK dialog_fonts::set_font(HWND child, LPARAM self) {
  const auto* fonts = reinterpret_cast<const dialog_fonts*>(self);
  const int id = GetDlgCtrlID(child);
  HFONT font = id >= 7001 && id <= 7049 ? fonts->bold_ : fonts->normal_;
  if (font) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return TRUE;
}
