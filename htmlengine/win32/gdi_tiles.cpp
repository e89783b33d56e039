// Background tiles on a device context: on screen combined with the
// canvas through a work bitmap (exclusive-or, and with the mask, or), on
// printers through device-independent copies.
#include <windows.h>

#include <algorithm>
#include <memory>

#include "base/win_handles.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/picture_draw.h"

namespace htmlengine {
namespace {

std::unique_ptr<TPictureBitmap> PartOf(const TPictureBitmap& b, int x, int y, int w, int h) {
  auto part = std::make_unique<TPictureBitmap>(w, h);
  for (int row = 0; row < h; ++row) {
    const uint32_t* from = b.Row(y + row) + x;
    std::copy(from, from + w, part->Row(row));
  }
  return part;
}

std::unique_ptr<TPictureMask> PartOf(const TPictureMask& m, int x, int y, int w, int h) {
  auto part = std::make_unique<TPictureMask>(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if (m.Transparent(x + col, y + row)) part->Set(col, row, true);
  return part;
}

void DrawOnScreen(HDC dc, const TTileDrawing& how, int w, int h) {
  MemoryDC tiles(dc, HTMLUn2::DeviceBitmap(*how.Tiles));  // the bitmap stays the picture's
  const TRect& d = how.Dest;
  if (!how.Mask) {
    BitBlt(dc, d.Left, d.Top, w, h, tiles, how.SrcX, how.SrcY, SRCCOPY);
    return;
  }
  GdiObject<HBITMAP> maskBitmap(HTMLUn2::MaskBitmap(*how.Mask));
  GdiObject<HBITMAP> workBitmap(CreateCompatibleBitmap(dc, w, h));
  if (!maskBitmap || !workBitmap) return;
  MemoryDC mask(dc, maskBitmap);
  MemoryDC work(dc, workBitmap);
  HPALETTE palette = ScreenFacts().usePalette ? HTMLUn2::EnginePaletteHandle() : nullptr;
  HPALETTE oldPalette = palette ? SelectPalette(work, palette, FALSE) : nullptr;
  if (palette) RealizePalette(work);
  // A one-bit source gives the text colour for 0 bits and the background
  // colour for 1 bits: black opaque, white transparent.
  SetTextColor(work, RGB(0, 0, 0));
  SetBkColor(work, RGB(255, 255, 255));
  BitBlt(work, 0, 0, w, h, dc, d.Left, d.Top, SRCCOPY);
  BitBlt(work, 0, 0, w, h, tiles, how.SrcX, how.SrcY, SRCINVERT);
  BitBlt(work, 0, 0, w, h, mask, how.SrcX, how.SrcY, SRCAND);
  BitBlt(work, 0, 0, w, h, tiles, how.SrcX, how.SrcY, SRCPAINT);
  BitBlt(dc, d.Left, d.Top, w, h, work, 0, 0, SRCCOPY);
  if (oldPalette) SelectPalette(work, oldPalette, FALSE);
}

void DrawPrinted(HDC dc, const TTileDrawing& how, int w, int h) {
  const TRect& d = how.Dest;
  auto part = PartOf(*how.Tiles, how.SrcX, how.SrcY, w, h);
  if (!how.Mask) {
    HTMLUn2::StretchDrawDib(dc, d.Left, d.Top, w, h, *part);
    return;
  }
  auto mask = PartOf(*how.Mask, how.SrcX, how.SrcY, w, h);
  if (how.Background != kNoColor) {
    // Composed over the colour in memory, then printed in one piece.
    uint32_t under = PixelOf(how.Background & 0xFFFFFF);
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        if (mask->Transparent(col, row)) part->SetPixel(col, row, under);
    HTMLUn2::StretchDrawDib(dc, d.Left, d.Top, w, h, *part);
    return;
  }
  HTMLUn2::DrawMaskedImage(dc, d.Left, d.Top, w, h, *part, *mask, 0, h);
}

}  // namespace

void TGdiCanvas::DrawTiles(const TTileDrawing& how) {
  if (!how.Tiles) return;
  int w = std::min(how.Dest.Width(), how.Tiles->Width() - how.SrcX);
  int h = std::min(how.Dest.Height(), how.Tiles->Height() - how.SrcY);
  if (w <= 0 || h <= 0 || how.SrcX < 0 || how.SrcY < 0) return;
  try {
    if (how.Printing) DrawPrinted(dc_, how, w, h);
    else DrawOnScreen(dc_, how, w, h);
  } catch (const std::bad_alloc&) {
    // Composition failures leave the background colour alone.
  }
}

}  // namespace htmlengine
