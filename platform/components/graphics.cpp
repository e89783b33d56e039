/*
 * Caches GDI fonts, pens and brushes and draws with them. A change to an object's look moves its
 * handle to a retired list in the shared base, and the next Handle() call builds a new one from
 * the fields. Drawing calls go through the canvas's Handle(), which asks for a context if there is
 * none, selects the current three objects and only then frees the retired handles. The first
 * selection after a context is set saves the context's own objects, and SetHandle puts them back
 * before it lets the context go.
 */
#include "platform/components/graphics.h"

#include "platform/components/graphic.h"
#include "base/win_handles.h"

namespace comp {
namespace {

// Read once and kept for the life of the process; 96 is used when the query gives no positive
// value.
int ScreenPixelsPerInch() {
  static int ppi = [] {
    int v = GetDeviceCaps(ScreenDC(), LOGPIXELSY);
    return v > 0 ? v : 96;
  }();
  return ppi;
}

}  // namespace

// ---- graphics object

TGraphicsObject::~TGraphicsObject() {
  ReleaseRetired();
  if (handle_) DeleteObject(handle_);
}

// Only the first of several changes in a row retires a handle: it leaves handle_ null until the
// next Handle() call. OnChange fires for each of them.
void TGraphicsObject::Changed() {
  if (handle_) {
    // A handle may still be selected somewhere; it is freed later. When
    // nobody collects them, the oldest goes once the slots are full.
    if (retired_[3]) DeleteObject(retired_[3]);
    // Copies from the end so that no slot is overwritten before it has moved on; slot 0 holds the
    // newest handle, slot 3 the oldest.
    for (int i = 3; i > 0; --i) retired_[i] = retired_[i - 1];
    retired_[0] = handle_;
    handle_ = nullptr;
  }
  if (OnChange) OnChange();
}

void TGraphicsObject::ReleaseRetired() {
  for (HGDIOBJ& h : retired_) {
    if (h) DeleteObject(h);
    h = nullptr;
  }
}

// ---- font

TFont::TFont() : name_(L"Tahoma"), height_(-MulDiv(8, ScreenPixelsPerInch(), 72)) {}

// Retires the handle and fires OnChange even when both fonts are equal, so callers that care ask
// SameAs first. The listener itself is not copied.
void TFont::Assign(const TFont& o) {
  name_ = o.name_, height_ = o.height_, style_ = o.style_, color_ = o.color_, pitch_ = o.pitch_, charset_ = o.charset_;
  Changed();
}

bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ && pitch_ == o.pitch_ &&
         charset_ == o.charset_;
}

// Builds the handle on the first call after a change. If creation fails, handle_ stays null and
// the next call tries again.
HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) != 0;
    lf.lfUnderline = (style_ & fsUnderline) != 0;
    lf.lfStrikeOut = (style_ & fsStrikeOut) != 0;
    lf.lfCharSet = charset_;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitch_ == TFontPitch::fpFixed      ? FIXED_PITCH
                          : pitch_ == TFontPitch::fpVariable ? VARIABLE_PITCH
                                                             : DEFAULT_PITCH;
    // A name longer than LF_FACESIZE - 1 characters is cut; the copy is terminated either way.
    lstrcpynW(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_ = CreateFontIndirectW(&lf);
  }
  return static_cast<HFONT>(handle_);
}

// Copies the description only: the passed handle is not kept and stays the caller's. The colour is
// left as it was, and a handle that cannot be read changes nothing.
void TFont::SetHandle(HFONT font) {
  LOGFONTW lf{};
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return;
  name_ = lf.lfFaceName;
  height_ = lf.lfHeight;
  // Weights are reduced to two: a font of weight 600 counts as not bold, and Handle() then builds
  // it with FW_NORMAL.
  style_ = (lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) | (lf.lfUnderline ? fsUnderline : 0) |
           (lf.lfStrikeOut ? fsStrikeOut : 0);
  charset_ = lf.lfCharSet;
  // The low two bits hold the pitch; the family in the higher bits is dropped.
  int pitch = lf.lfPitchAndFamily & 3;
  pitch_ = pitch == FIXED_PITCH      ? TFontPitch::fpFixed
           : pitch == VARIABLE_PITCH ? TFontPitch::fpVariable
                                     : TFontPitch::fpDefault;
  Changed();
}

void TFont::SetName(const std::wstring& n) {
  if (n != name_ && !n.empty()) name_ = n, Changed();
}

// At 96 pixels per inch, 8 points become a height of -11 (10.67 rounded), and -11 gives 8 points
// again (8.25 rounded). A positive height yields a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch(), 72)); }

void TFont::SetHeight(int h) {
  if (h != height_) height_ = h, Changed();
}

void TFont::SetStyle(TFontStyles s) {
  if (s != style_) style_ = s, Changed();
}

// Calls OnChange directly, because Changed() would also retire a handle that does not depend on
// the colour.
void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  if (OnChange) OnChange();
}

void TFont::SetPitch(TFontPitch p) {
  if (p != pitch_) pitch_ = p, Changed();
}

void TFont::SetCharset(BYTE c) {
  if (c != charset_) charset_ = c, Changed();
}

// ---- pen and brush

HPEN TPen::Handle() {
  // GDI draws the dashed and dotted styles only at width 1; a wider pen comes out solid.
  if (!handle_) {
    int style = style_ == TPenStyle::psDash      ? PS_DASH
                : style_ == TPenStyle::psDot     ? PS_DOT
                : style_ == TPenStyle::psDashDot ? PS_DASHDOT
                : style_ == TPenStyle::psClear   ? PS_NULL
                                                 : PS_SOLID;
    handle_ = CreatePen(style, width_, ColorToRGB(color_));
  }
  return static_cast<HPEN>(handle_);
}

HBRUSH TBrush::Handle() {
  if (!handle_) {
    // With a null brush, shapes keep their outline and their inside is left unpainted.
    if (style_ == TBrushStyle::bsClear) {
      LOGBRUSH lb{BS_NULL, 0, 0};
      handle_ = CreateBrushIndirect(&lb);
    } else {
      handle_ = CreateSolidBrush(ColorToRGB(color_));
    }
  }
  return static_cast<HBRUSH>(handle_);
}

// ---- canvas

TCanvas::TCanvas() { brush_.SetColor(clWhite); }

// The font, pen and brush are destroyed after this body, so the context has its own objects back
// before their handles are deleted.
TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::SetHandle(HDC dc) {
  if (dc_ == dc) return;
  // A context that was set but never drawn on has no saved objects, and nothing needs to be
  // restored.
  if (dc_ && old_font_) {
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_pen_);
    SelectObject(dc_, old_brush_);
  }
  // Must be cleared, or Select() would take the old context's objects for those of the new one.
  old_font_ = old_pen_ = old_brush_ = nullptr;
  dc_ = dc;
}

// CreateHandle may leave the context null, as the base version does, so callers test the result
// before drawing.
HDC TCanvas::Handle() {
  if (!dc_) CreateHandle();
  if (dc_) Select();
  return dc_;
}

void TCanvas::Select() {
  // The handles are re-selected every time: an object changed since the
  // last call has a new handle, and selecting an unchanged one costs little.
  HGDIOBJ f = SelectObject(dc_, font_.Handle());
  HGDIOBJ p = SelectObject(dc_, pen_.Handle());
  HGDIOBJ b = SelectObject(dc_, brush_.Handle());
  // Only the first selection returns the context's own objects. Later ones return handles of this
  // canvas, which must not replace the saved ones.
  if (!old_font_) old_font_ = f, old_pen_ = p, old_brush_ = b;
  // The selections above have pushed the old handles out of this context, so they can be deleted
  // now and not earlier.
  font_.ReleaseRetired();
  pen_.ReleaseRetired();
  brush_.ReleaseRetired();
  SetTextColor(dc_, ColorToRGB(font_.Color()));
  // The background mode applies to text and also to the gaps in dashed lines.
  if (brush_.Style() == TBrushStyle::bsClear) {
    SetBkMode(dc_, TRANSPARENT);
  } else {
    SetBkMode(dc_, OPAQUE);
    SetBkColor(dc_, ColorToRGB(brush_.Color()));
  }
}

void TCanvas::FillRect(const RECT& r) {
  HDC dc = Handle();
  if (dc) ::FillRect(dc, &r, brush_.Handle());
}

void TCanvas::FrameRect(const RECT& r) {
  HDC dc = Handle();
  if (dc) ::FrameRect(dc, &r, brush_.Handle());
}

void TCanvas::Rectangle(const RECT& r) {
  if (HDC dc = Handle()) ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void TCanvas::Ellipse(const RECT& r) {
  if (HDC dc = Handle()) ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

// The position belongs to the device context, not to the canvas, so it does not carry over to
// another context.
void TCanvas::MoveTo(int x, int y) {
  if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (HDC dc = Handle()) ::LineTo(dc, x, y);
}

POINT TCanvas::PenPos() {
  POINT p{0, 0};
  if (HDC dc = Handle()) GetCurrentPositionEx(dc, &p);
  return p;
}

void TCanvas::Polyline(const POINT* points, int count) {
  if (HDC dc = Handle(); dc && count > 0) ::Polyline(dc, points, count);
}

void TCanvas::Polygon(const POINT* points, int count) {
  if (HDC dc = Handle(); dc && count > 0) ::Polygon(dc, points, count);
}

void TCanvas::TextOut(int x, int y, const std::wstring& text) {
  if (HDC dc = Handle()) ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void TCanvas::TextRect(const RECT& r, int x, int y, const std::wstring& text) {
  if (HDC dc = Handle()) {
    // ETO_OPAQUE fills r with the background colour that Select() took from the brush; with a
    // clear brush the text is only clipped to r.
    UINT opts = ETO_CLIPPED | (brush_.Style() == TBrushStyle::bsClear ? 0 : ETO_OPAQUE);
    ExtTextOutW(dc, x, y, opts, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
  }
}

// Measures the text as a single line; without a context the result is 0 by 0.
SIZE TCanvas::TextExtent(const std::wstring& text) {
  SIZE s{0, 0};
  if (HDC dc = Handle()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
  return s;
}

int TCanvas::DrawText(const std::wstring& text, RECT& r, UINT format) {
  HDC dc = Handle();
  if (!dc) return 0;
  return ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  if (graphic.Empty()) return;
  RECT r{x, y, x + graphic.Width(), y + graphic.Height()};
  graphic.Draw(*this, r);
}

void TCanvas::StretchDraw(const RECT& r, TGraphic& graphic) {
  if (!graphic.Empty()) graphic.Draw(*this, r);
}

COLORREF TCanvas::Pixel(int x, int y) {
  HDC dc = Handle();
  // GetPixel returns the same value for a point outside the clip region, so a caller cannot tell
  // the two cases apart.
  return dc ? GetPixel(dc, x, y) : CLR_INVALID;
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (HDC dc = Handle()) ::SetPixelV(dc, x, y, ColorToRGB(c));
}

// The image is stretched or shrunk when the two rectangles differ in size.
void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& src) {
  HDC dc = Handle(), from = source.Handle();
  if (!dc || !from) return;
  StretchBlt(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, from, src.left, src.top,
             src.right - src.left, src.bottom - src.top, SRCCOPY);
}

RECT TCanvas::ClipRect() {
  RECT r{0, 0, 0, 0};
  if (HDC dc = Handle()) GetClipBox(dc, &r);
  return r;
}

}  // namespace comp
