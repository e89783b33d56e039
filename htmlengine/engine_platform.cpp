/*
 * Holds the process-wide table of platform services and the screen facts derived from it. The
 * first access through any of the functions here fills the table with portable defaults and
 * computes the facts. Installing services replaces single pointers, which are not owned, and
 * computes the facts again in the same object, so references handed out earlier show the new
 * values.
 */
#include "htmlengine/engine_platform.h"

#include <climits>

#include "htmlengine/portable_platform.h"

namespace htmlengine {
namespace {

TScreenFacts facts;

void ComputeFacts(IScreen& s) {
  facts.pixelsPerInch = s.PixelsPerInch();
  facts.colorBits = ColorBitsFor(s.BitsPerPixel(), s.Planes());
  facts.paletteFlag = facts.colorBits <= 8 ? 0x02000000u : 0;
  facts.usePalette = facts.colorBits == 8;
  facts.noWideCharSupport = s.NoWideCharSupport();
  facts.win95 = s.IsWin95();
}

TEnginePlatform& Platform() {
  static TEnginePlatform p = [] {
    TEnginePlatform d{&PortableCodePages(), &PortableScreen(), &PortableCharsetMapper(), &PortableInstalledFonts(),
                      nullptr};
    ComputeFacts(*d.screen);
    return d;
  }();
  return p;
}

}  // namespace

int ColorBitsFor(int bitsPerPixel, int planes) {
  int bits = bitsPerPixel * planes;
  // 1 bit on 4 planes gives 4, while 16 bits on one plane give 24.
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

TEnginePlatform& EnginePlatform() { return Platform(); }

const TScreenFacts& ScreenFacts() {
  // Called for its side effect: the first call computes the facts.
  Platform();
  return facts;
}

void SetEnginePlatform(ICodePages* codePages, IScreen* screen, ICharsetMapper* mapper, IInstalledFonts* fonts,
                       IClipboard* clipboard) {
  TEnginePlatform& p = Platform();
  if (codePages) p.codePages = codePages;
  if (screen) p.screen = screen;
  if (mapper) p.charsetMapper = mapper;
  if (fonts) p.installedFonts = fonts;
  if (clipboard) p.clipboard = clipboard;
  ComputeFacts(*p.screen);
}

void ITextMeasurer::PartialExtents(const char16_t* text, int count, int32_t* extents) {
  int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    // Summed in 64 bits so that a long text is capped at INT32_MAX instead of overflowing.
    sum += Extent(text + i, 1);
    extents[i] = sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
  }
}

}  // namespace htmlengine
