/*
 * Builds a 256-entry palette from the platform's static colours, a colour cube and greys, and
 * reduces bitmaps to it by error diffusion. The shared palette is computed on first request and
 * then kept. Dithering rewrites the bitmap in place from the top row down, with a nearest-colour
 * table that lives for one call. Palette entries hold red in the low byte but bitmap pixels hold
 * blue there, so the channels change places on the way in and out.
 */
#include "htmlengine/engine_palette.h"

#include <algorithm>
#include <vector>

#include "htmlengine/picture_platform.h"

namespace htmlengine::HTMLUn2 {
namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// Nearest palette entry of each 5-bit-per-channel colour, found on demand.
class NearestTable {
 public:
  explicit NearestTable(const TPaletteColors& p) : palette_(p), table_(32 * 32 * 32, -1) {}
  int Find(int r, int g, int b) {
    // Five bits per channel make a 15-bit key: (255, 0, 8) gives 31 << 10 | 1 = 31745.
    int key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    int& slot = table_[static_cast<std::size_t>(key)];
    if (slot < 0) {
      // Measures from the middle of the 8-wide cell, so the cached answer does not depend on which
      // of its colours came first: 200 to 207 all count as 204.
      int cr = (r & ~7) | 4, cg = (g & ~7) | 4, cb = (b & ~7) | 4;
      int best = 0, bestDistance = 1 << 30;
      for (int i = 0; i < 256; ++i) {
        uint32_t c = palette_[static_cast<std::size_t>(i)];
        int dr = int(c & 0xFF) - cr, dg = int((c >> 8) & 0xFF) - cg, db = int((c >> 16) & 0xFF) - cb;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) best = i, bestDistance = d;
      }
      slot = best;
    }
    return slot;
  }

 private:
  const TPaletteColors& palette_;
  std::vector<int> table_;
};

}  // namespace

TPaletteColors CalcPalette(const uint32_t (&staticEntries)[20]) {
  TPaletteColors p{};
  for (int i = 0; i < 10; ++i) {
    p[static_cast<std::size_t>(i)] = staticEntries[i];
    p[static_cast<std::size_t>(246 + i)] = staticEntries[10 + i];
  }
  static const uint32_t levels[6] = {55, 115, 165, 205, 235, 255};
  std::size_t at = 10;
  for (uint32_t r : levels)
    for (uint32_t g : levels)
      for (uint32_t b : levels)
        if (!(r == 255 && g == 255 && b == 255)) p[at++] = Rgb(r, g, b);
  static const uint32_t greys[20] = {135, 140, 145, 150, 155, 160, 170, 175, 180, 185,
                                     190, 195, 200, 210, 215, 220, 225, 230, 240, 245};
  // The cube has filled 10 to 224, so these land on 225 to 244.
  for (uint32_t grey : greys) p[at++] = Rgb(grey, grey, grey);
  p[245] = Rgb(255, 255, 254);
  return p;
}

const TPaletteColors& EnginePalette() {
  static const TPaletteColors palette = [] {
    uint32_t entries[20];
    GraphicsPlatform().colors->StaticPaletteEntries(entries);
    return CalcPalette(entries);
  }();
  return palette;
}

void DitherToPalette(TPictureBitmap& bitmap, const TPaletteColors& palette) {
  int w = bitmap.Width(), h = bitmap.Height();
  if (w <= 0 || h <= 0) return;
  NearestTable nearest(palette);
  // Errors of this row and the next, three channels, one spare pixel each side.
  std::vector<int> errors(static_cast<std::size_t>(w + 2) * 6, 0);
  int* cur = errors.data();
  int* next = errors.data() + static_cast<std::size_t>(w + 2) * 3;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = bitmap.Row(y);
    // After the swap this buffer still holds the errors of a finished row, so it is zeroed before
    // it collects new ones.
    std::fill(next, next + static_cast<std::size_t>(w + 2) * 3, 0);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      int* e = cur + (x + 1) * 3;
      // Errors are stored in sixteenths: a stored 70 adds 4. The clamp also keeps the key of Find
      // inside its table.
      int r = std::clamp(int((p >> 16) & 0xFF) + e[0] / 16, 0, 255);
      int g = std::clamp(int((p >> 8) & 0xFF) + e[1] / 16, 0, 255);
      int b = std::clamp(int(p & 0xFF) + e[2] / 16, 0, 255);
      uint32_t c = palette[static_cast<std::size_t>(nearest.Find(r, g, b))];
      int qr = int(c & 0xFF), qg = int((c >> 8) & 0xFF), qb = int((c >> 16) & 0xFF);
      row[x] = (p & 0xFF000000u) | (uint32_t(qr) << 16) | (uint32_t(qg) << 8) | uint32_t(qb);
      int d[3] = {r - qr, g - qg, b - qb};
      for (int k = 0; k < 3; ++k) {
        // The weights 7, 3, 5 and 1 add up to the 16 divided by above.
        cur[(x + 2) * 3 + k] += d[k] * 7;
        next[x * 3 + k] += d[k] * 3;
        next[(x + 1) * 3 + k] += d[k] * 5;
        next[(x + 2) * 3 + k] += d[k];
      }
    }
    std::swap(cur, next);
  }
  bitmap.Changed();
}

}  // namespace htmlengine::HTMLUn2
