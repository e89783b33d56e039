/*
 * Draws shapes, text and pictures on a Win32 device context that it borrows and never deletes.
 * Most calls select a pen, brush or font through a scoped holder, set the modes they need, draw,
 * and then put the old modes back. Two stacks outlive a call, the saved clip regions and the saved
 * palettes, and their pushes and pops must pair up. DrawPicture branches by picture type, by
 * printer or screen, and by mask or alpha, and hands most of the work to helpers in HTMLUn2.
 */
#include "htmlengine/win32/gdi_canvas.h"

#include "base/win_handles.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/gdiplus_api.h"
#include "htmlengine/gif_image.h"
#include "htmlengine/win32/picture_draw.h"

namespace htmlengine {
namespace {

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. The pointer holds only while
// the string lives unchanged.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

std::vector<POINT> Points(const TPoint* p, int n) {
  // A negative count gives an empty vector: cast straight to size_t, -1 would ask for an enormous
  // one.
  std::vector<POINT> out(static_cast<std::size_t>(n < 0 ? 0 : n));
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = {p[i].X, p[i].Y};
  return out;
}

RECT Rect(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace

// Unwinds whatever is still pushed, so the context gets its earlier clip and palette back and the
// saved regions are freed. The context must therefore still be valid when the canvas goes.
TGdiCanvas::~TGdiCanvas() {
  while (!savedClips_.empty()) PopClip();
  while (!savedPalettes_.empty()) UseEnginePalette(false);
  // Only WrapText and MeasureWrapText select this font, and their holders take it out again, so no
  // context holds it here.
  if (font_) DeleteObject(font_);
}

void TGdiCanvas::Line(TPoint from, TPoint to, uint32_t color) {
  SelectedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, color));
  POINT old;
  // LineTo moves the current position, so the old one is kept and put back. It also leaves out the
  // end point: from (0,0) to (3,0) it colours x = 0, 1 and 2.
  MoveToEx(dc_, from.X, from.Y, &old);
  LineTo(dc_, to.X, to.Y);
  MoveToEx(dc_, old.x, old.y, nullptr);
}

void TGdiCanvas::Polyline(const TPoint* points, int count, uint32_t color) {
  if (count < 2) return;
  SelectedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, color));
  auto p = Points(points, count);
  ::Polyline(dc_, p.data(), count);
}

void TGdiCanvas::FillPolygon(const TPoint* points, int count, uint32_t color) {
  if (count < 3) return;
  SelectedObject pen(dc_, GetStockObject(NULL_PEN));
  SelectedGdiObject brush(dc_, CreateSolidBrush(color));
  int mode = SetPolyFillMode(dc_, ALTERNATE);
  auto p = Points(points, count);
  // Without an outline GDI leaves out the right and bottom edges, as for
  // rectangles: bands meet without overlap.
  ::Polygon(dc_, p.data(), count);
  SetPolyFillMode(dc_, mode);
}

void TGdiCanvas::FillRect(const TRect& r, uint32_t color) {
  // The brush is passed to the call and never selected, so a holder that only owns it is enough.
  GdiObject<HBRUSH> brush(CreateSolidBrush(color));
  RECT rc = Rect(r);
  ::FillRect(dc_, &rc, brush);
}

void TGdiCanvas::StrokePath(const TPoint* points, int count, bool closed, int width, uint32_t color,
                            TStrokePattern pattern) {
  if (count < 2) return;
  LOGBRUSH lb{BS_SOLID, color, 0};
  DWORD style = PS_GEOMETRIC | PS_JOIN_MITER |
                (pattern == TStrokePattern::Dotted ? PS_DOT | PS_ENDCAP_ROUND : PS_DASH | PS_ENDCAP_SQUARE);
  // A geometric pen measures its width in logical units, so the stroke scales with the context's
  // mapping. Widths below 1 are raised to 1.
  SelectedGdiObject pen(dc_, ExtCreatePen(style, static_cast<DWORD>(width < 1 ? 1 : width), &lb, 0, nullptr));
  POINT old;
  BeginPath(dc_);
  MoveToEx(dc_, points[0].X, points[0].Y, &old);
  for (int i = 1; i < count; ++i) LineTo(dc_, points[i].X, points[i].Y);
  // CloseFigure joins the last point to the first with a mitred corner; a plain line back to the
  // start would leave two end caps there.
  if (closed) CloseFigure(dc_);
  EndPath(dc_);
  ::StrokePath(dc_);
  MoveToEx(dc_, old.x, old.y, nullptr);
}

void TGdiCanvas::FrameRect(const TRect& r, int width, uint32_t color) {
  // PS_INSIDEFRAME keeps the whole width within the rectangle; an ordinary pen of width 3 is
  // centred on the edge and would spill outside it.
  SelectedGdiObject pen(dc_, CreatePen(PS_INSIDEFRAME, width < 1 ? 1 : width, color));
  SelectedObject brush(dc_, GetStockObject(NULL_BRUSH));
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TGdiCanvas::FocusRect(const TRect& r) {
  RECT rc = Rect(r);
  // The focus pattern is drawn by exclusive-or in the context's text and background colours.
  // Fixing them at black and white makes a second call with the same rectangle erase the first,
  // whatever colours were set between.
  COLORREF text = SetTextColor(dc_, RGB(0, 0, 0)), back = SetBkColor(dc_, RGB(255, 255, 255));
  DrawFocusRect(dc_, &rc);
  SetTextColor(dc_, text);
  SetBkColor(dc_, back);
}

void TGdiCanvas::Ellipse(const TRect& r, uint32_t fill, uint32_t outline) {
  SelectedGdiObject pen(dc_, CreatePen(PS_SOLID, 1, outline));
  if (fill == kNoColor) {  // an outline alone
    SelectedObject hollow(dc_, GetStockObject(NULL_BRUSH));
    ::Ellipse(dc_, r.Left, r.Top, r.Right, r.Bottom);
    return;
  }
  SelectedGdiObject brush(dc_, CreateSolidBrush(fill));
  ::Ellipse(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TGdiCanvas::Arc(const TRect& r, TPoint start, TPoint end, int width, uint32_t color) {
  SelectedGdiObject pen(dc_, CreatePen(PS_SOLID, width < 1 ? 1 : width, color));
  // The same two points bound two pieces of the ellipse, and the context's direction decides which
  // is drawn. They need not lie on the curve, as GDI uses the radials through them.
  int direction = SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
  ::Arc(dc_, r.Left, r.Top, r.Right, r.Bottom, start.X, start.Y, end.X, end.Y);
  SetArcDirection(dc_, direction);
}

void TGdiCanvas::TextOut(int32_t x, int32_t y, const TRect& clip, IRealisedFont& font, uint32_t color,
                         const std::u16string& text) {
  HFONT handle = FontHandle(font);
  // Without a GDI handle the text is skipped rather than drawn in whatever font the context holds.
  if (!handle) return;
  SelectedObject selected(dc_, handle);
  // Here y is the top of the text cell, whereas TextRun places its text by the baseline.
  UINT align = SetTextAlign(dc_, TA_LEFT | TA_TOP);
  int mode = SetBkMode(dc_, TRANSPARENT);
  COLORREF old = SetTextColor(dc_, color);
  RECT rc = Rect(clip);
  ExtTextOutW(dc_, x, y, ETO_CLIPPED, &rc, W(text), static_cast<UINT>(text.size()), nullptr);
  SetTextColor(dc_, old);
  SetBkMode(dc_, mode);
  SetTextAlign(dc_, align);
}

HFONT TGdiCanvas::PlaceholderFont() {
  // Made on first use and kept for the canvas's life. The size is 8 points at the context's
  // resolution: at 96 dpi, 8 * 96 / 72 is 10.67, rounded to 11. The minus sign asks for character
  // height without internal leading.
  if (!font_)
    font_ = CreateFontW(-MulDiv(8, GetDeviceCaps(dc_, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
  return font_;
}

void TGdiCanvas::TextRun(IRealisedFont& font, const TTextRunDrawing& run) {
  HFONT handle = FontHandle(font);
  if (!handle || run.Count <= 0) return;
  SelectedObject selected(dc_, handle);
  UINT align = SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
  bool opaque = run.Background != kNoColor;
  int mode = SetBkMode(dc_, opaque ? OPAQUE : TRANSPARENT);
  COLORREF oldBack = opaque ? SetBkColor(dc_, run.Background) : CLR_INVALID;
  COLORREF old = SetTextColor(dc_, run.Color);
  RECT rc = Rect(run.Clip);
  static_assert(sizeof(INT) == sizeof(int32_t));
  // GDI reads one advance for each UTF-16 unit, so a non-null Dx must hold at least Count entries.
  ExtTextOutW(dc_, run.X, run.BaselineY, run.Clipped ? ETO_CLIPPED : 0, run.Clipped ? &rc : nullptr,
              reinterpret_cast<const wchar_t*>(run.Text), static_cast<UINT>(run.Count),
              reinterpret_cast<const INT*>(run.Dx));
  SetTextColor(dc_, old);
  if (opaque) SetBkColor(dc_, oldBack);
  SetBkMode(dc_, mode);
  SetTextAlign(dc_, align);
}

void TGdiCanvas::Rectangle(const TRect& r, uint32_t fill, uint32_t outline) {
  SelectedGdiObject pen(dc_, CreatePen(PS_INSIDEFRAME, 1, outline));
  SelectedGdiObject brush(dc_, CreateSolidBrush(fill));
  ::Rectangle(dc_, r.Left, r.Top, r.Right, r.Bottom);
}

void TGdiCanvas::WrapText(const TRect& r, const std::u16string& text, uint32_t color) {
  SelectedObject font(dc_, PlaceholderFont());
  UINT align = SetTextAlign(dc_, TA_LEFT | TA_TOP);
  int mode = SetBkMode(dc_, TRANSPARENT);
  COLORREF old = SetTextColor(dc_, color);
  RECT rc = Rect(r);
  // These flags must match those in MeasureWrapText, or lines would break elsewhere than measured.
  // DT_NOPREFIX keeps an ampersand as a plain character.
  DrawTextW(dc_, W(text), static_cast<int>(text.size()), &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  SetTextColor(dc_, old);
  SetBkMode(dc_, mode);
  SetTextAlign(dc_, align);
}

TSize TGdiCanvas::MeasureWrapText(const std::u16string& text, int32_t maxWidth) {
  SelectedObject font(dc_, PlaceholderFont());
  RECT rc{0, 0, maxWidth < 1 ? 1 : maxWidth, 0};
  // DT_CALCRECT draws nothing and rewrites the rectangle instead. The width shrinks to fit short
  // text and grows past maxWidth when a single word is wider.
  DrawTextW(dc_, W(text), static_cast<int>(text.size()), &rc, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return {rc.right - rc.left, rc.bottom - rc.top};
}

void TGdiCanvas::DrawPicture(const TPicture& picture, const TPictureMask* mask, const TPictureDrawing& how) {
  RECT r = Rect(how.Dest);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (picture.Type() == TPictureType::GpImage) {
    const auto& gp = static_cast<const TGpPicture&>(picture);
    if (!how.Printing) HTMLUn2::StretchDrawGpImage(dc_, gp, r);
    else if (how.ComposeOnWhite) HTMLUn2::DrawGdiPlusImage(dc_, gp, r, RGB(255, 255, 255));
    else HTMLUn2::DrawGpImageScaled(dc_, gp, how.ScaleX, how.ScaleY, r);
    return;
  }
  // The last cast has no run-time check: each type other than GpImage and Gif that arrives here
  // must be a TPictureBitmap.
  const TPictureBitmap& b = picture.Type() == TPictureType::Gif ? static_cast<const TGifImage&>(picture).Bitmap()
                                                                : static_cast<const TPictureBitmap&>(picture);
  // A negative StripHeight stands for the whole picture and makes StripTop irrelevant: -1 on a
  // bitmap of 40 rows gives top 0 and height 40.
  int stripTop = how.StripHeight < 0 ? 0 : how.StripTop;
  int stripHeight = how.StripHeight < 0 ? b.Height() : how.StripHeight;
  if (how.Printing) {
    // Printers get no alpha blending: partly transparent pixels count as
    // transparent below half.
    std::unique_ptr<TPictureMask> fromAlpha;
    if (!mask && b.HasAlpha()) {
      fromAlpha = std::make_unique<TPictureMask>(b.Width(), b.Height());
      // The top byte of a pixel is its alpha: 127 marks the pixel transparent, 128 keeps it.
      for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) fromAlpha->Set(x, y, (b.Pixel(x, y) >> 24) < 128);
      // fromAlpha is declared outside this block so that the mask outlives the drawing call below.
      mask = fromAlpha.get();
    }
    if (mask) HTMLUn2::DrawMaskedImage(dc_, r.left, r.top, w, h, b, *mask, stripTop, stripHeight);
    else HTMLUn2::StretchDrawDib(dc_, r.left, r.top, w, h, b);
    return;
  }
  if (how.StripHeight >= 0 && how.StripHeight != b.Height()) {
    // A strip of frames: its rows alone, through the masked route.
    TPictureMask opaque(b.Width(), b.Height());
    HTMLUn2::DrawMaskedImage(dc_, r.left, r.top, w, h, b, mask ? *mask : opaque, stripTop, stripHeight);
    return;
  }
  if (b.HasAlpha()) {
    HTMLUn2::AlphaDraw(dc_, b, mask, r.left, r.top, w, h);
  } else if (mask) {
    HTMLUn2::StretchDrawTransparent(dc_, b, *mask, r.left, r.top, w, h);
  } else {
    MemoryDC memory(dc_, HTMLUn2::DeviceBitmap(b));  // the bitmap stays the picture's
    // The default stretch mode combines dropped rows and columns with AND, which darkens a
    // shrunken picture; this mode just drops them.
    int mode = SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, r.left, r.top, w, h, memory, 0, 0, b.Width(), b.Height(), SRCCOPY);
    SetStretchBltMode(dc_, mode);
  }
}

void TGdiCanvas::PushClipRect(const TRect& r, bool printing) {
  // Clip regions are in device units: the rectangle moved by the window
  // origin, and on a printer scaled by viewport over window extent.
  POINT origin{};
  GetWindowOrgEx(dc_, &origin);
  double sx = 1, sy = 1;
  if (printing) {
    SIZE viewport{}, window{};
    GetViewportExtEx(dc_, &viewport);
    GetWindowExtEx(dc_, &window);
    // A zero extent leaves the scale at 1 and avoids the division. With viewport 300, window 100
    // and origin 10, a left edge of 20 becomes (20 - 10) * 3 = 30.
    if (window.cx) sx = double(viewport.cx) / window.cx;
    if (window.cy) sy = double(viewport.cy) / window.cy;
  }
  GdiObject<HRGN> clip(
      CreateRectRgn(static_cast<int>((r.Left - origin.x) * sx), static_cast<int>((r.Top - origin.y) * sy),
                    static_cast<int>((r.Right - origin.x) * sx), static_cast<int>((r.Bottom - origin.y) * sy)));
  GdiObject<HRGN> saved(CreateRectRgn(0, 0, 0, 0));
  // GetClipRgn gives 1 only when a clip is set. The new clip is cut down to it, so nested pushes
  // can only narrow the area.
  if (GetClipRgn(dc_, saved) == 1) CombineRgn(clip, clip, saved, RGN_AND);
  else saved.reset();
  savedClips_.push_back(saved.get());  // first: a push that throws changes nothing
  saved.release();
  SelectClipRgn(dc_, clip);  // the device context keeps its own copy of the clip
}

// Lifts the clip altogether instead of narrowing it, but saves the old one on the same stack, so
// PopClip undoes either kind of push.
void TGdiCanvas::PushNoClip() {
  GdiObject<HRGN> saved(CreateRectRgn(0, 0, 0, 0));
  if (GetClipRgn(dc_, saved) != 1) saved.reset();
  savedClips_.push_back(saved.get());
  saved.release();
  SelectClipRgn(dc_, nullptr);
}

void TGdiCanvas::PopClip() {
  if (savedClips_.empty()) return;
  HRGN saved = savedClips_.back();
  savedClips_.pop_back();
  // A null region removes the clip, which is the state a null entry recorded. GDI copies the
  // region, so the saved one can be deleted next.
  SelectClipRgn(dc_, saved);
  if (saved) DeleteObject(saved);
}

void TGdiCanvas::UseEnginePalette(bool on) {
  if (on) {
    HPALETTE palette = HTMLUn2::EnginePaletteHandle();
    // An entry is pushed even when there is no palette, so that each later call with false finds
    // its own partner.
    savedPalettes_.push_back(palette ? SelectPalette(dc_, palette, FALSE) : nullptr);
    if (palette) RealizePalette(dc_);
    return;
  }
  if (savedPalettes_.empty()) return;
  if (HPALETTE old = savedPalettes_.back()) SelectPalette(dc_, old, FALSE);
  savedPalettes_.pop_back();
}

// Both factors count: one bit per pixel on four planes gives 4, which is not monochrome.
bool TGdiCanvas::Monochrome() { return GetDeviceCaps(dc_, BITSPIXEL) * GetDeviceCaps(dc_, PLANES) == 1; }

}  // namespace htmlengine
