// Graphic objects: font, pen and brush that make their GDI handle on
// demand, and a canvas that draws with them on a device context it does
// not own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/components/colors.h"

namespace comp {

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

// Base of font, pen and brush: one cached handle, dropped on every change.
class TGraphicsObject {
 public:
  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) = delete;
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;
  virtual ~TGraphicsObject();
  std::function<void()> OnChange;
  // Frees handles replaced by a change; called by whoever selected the old
  // handle (a canvas, a control's WM_SETFONT) once the new one is in place.
  void ReleaseRetired();

 protected:
  void Changed();
  HGDIOBJ handle_ = nullptr;

 private:
  HGDIOBJ retired_[4] = {};
};

class TFont : public TGraphicsObject {
 public:
  TFont();
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;
  HFONT Handle();
  // Takes name, height, style, pitch and charset from a font handle.
  void SetHandle(HFONT font);

  const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& n);
  int Size() const;  // points, at the screen's pixels per inch
  void SetSize(int points);
  int Height() const { return height_; }  // pixels; negative = character height
  void SetHeight(int h);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TColor Color() const { return color_; }
  void SetColor(TColor c);  // colour is drawn by the canvas, the handle stays
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch p);
  BYTE Charset() const { return charset_; }
  void SetCharset(BYTE c);

 private:
  std::wstring name_;
  int height_;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  TFontPitch pitch_ = TFontPitch::fpDefault;
  BYTE charset_ = DEFAULT_CHARSET;
};

class TPen : public TGraphicsObject {
 public:
  HPEN Handle();
  TColor Color() const { return color_; }
  void SetColor(TColor c) {
    if (c != color_) color_ = c, Changed();
  }
  int Width() const { return width_; }
  void SetWidth(int w) {
    if ((w < 1 ? 1 : w) != width_) width_ = w < 1 ? 1 : w, Changed();
  }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) {
    if (s != style_) style_ = s, Changed();
  }
  void Assign(const TPen& o) { color_ = o.color_, width_ = o.width_, style_ = o.style_, Changed(); }

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = TPenStyle::psSolid;
};

class TBrush : public TGraphicsObject {
 public:
  HBRUSH Handle();
  TColor Color() const { return color_; }
  void SetColor(TColor c) {  // a colour makes the brush solid
    if (c != color_ || style_ != TBrushStyle::bsSolid) color_ = c, style_ = TBrushStyle::bsSolid, Changed();
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) {
    if (s != style_) style_ = s, Changed();
  }
  void Assign(const TBrush& o) { color_ = o.color_, style_ = o.style_, Changed(); }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

class TGraphic;

// Draws on a device context set from outside; selects its font, pen and
// brush into the context for each operation and restores the context's own
// objects when the context is taken away.
class TCanvas {
 public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle();  // the context, selected with the current objects
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TFont& Font() { return font_; }
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }

  void FillRect(const RECT& r);
  void FrameRect(const RECT& r);  // in the brush colour, as GDI does
  void Rectangle(const RECT& r);
  void Ellipse(const RECT& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos();
  void Polyline(const POINT* points, int count);
  void Polygon(const POINT* points, int count);
  void TextOut(int x, int y, const std::wstring& text);
  void TextRect(const RECT& r, int x, int y, const std::wstring& text);
  SIZE TextExtent(const std::wstring& text);
  int TextWidth(const std::wstring& text) { return TextExtent(text).cx; }
  int TextHeight(const std::wstring& text) { return TextExtent(text).cy; }
  // DrawTextW with the canvas font and colour; r may be changed by DT_CALCRECT.
  int DrawText(const std::wstring& text, RECT& r, UINT format);
  void Draw(int x, int y, TGraphic& graphic);
  void StretchDraw(const RECT& r, TGraphic& graphic);
  COLORREF Pixel(int x, int y);
  void SetPixel(int x, int y, TColor c);
  void CopyRect(const RECT& dest, TCanvas& source, const RECT& src);
  RECT ClipRect();

 protected:
  // Called when the context is first needed (control canvases get one here).
  virtual void CreateHandle() {}
  void Select();

 private:
  HDC dc_ = nullptr;
  HGDIOBJ old_font_ = nullptr, old_pen_ = nullptr, old_brush_ = nullptr;
  TFont font_;
  TPen pen_;
  TBrush brush_;
};

}  // namespace comp
