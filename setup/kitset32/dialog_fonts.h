// A dialog's pair of fonts, normal and bold, at 13 pixels: controls 7001 -
// 7049 get the bold one, all others the normal one.
#pragma once

#include <windows.h>

class dialog_fonts {
 public:
  dialog_fonts() = default;
  ~dialog_fonts() { release(); }
  dialog_fonts(const dialog_fonts&) = delete;
  dialog_fonts& operator=(const dialog_fonts&) = delete;

  void create(const char* face);  // once; later calls keep the first fonts
  void release();
  void apply(HWND dialog) const;

 private:
  static BOOL CALLBACK set_font(HWND child, LPARAM self);
  HFONT normal_ = nullptr, bold_ = nullptr;
};
