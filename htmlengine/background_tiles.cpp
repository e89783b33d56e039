#include "htmlengine/background_tiles.h"

#include <algorithm>

#include "htmlengine/gif_image.h"
#include "htmlengine/picture_platform.h"

namespace htmlengine {
namespace {

// A tall box keeps this many rows around the band asked for.
constexpr int32_t kBandRows = 1024;

std::unique_ptr<TPictureBitmap> CopyPixels(const TPictureBitmap& b) {
  auto copy = std::make_unique<TPictureBitmap>(b.Width(), b.Height());
  copy->Pixels() = b.Pixels();
  return copy;
}

std::unique_ptr<TPictureMask> CopyMask(const TPictureMask& m) {
  auto copy = std::make_unique<TPictureMask>(m.Width(), m.Height());
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x)
      if (m.Transparent(x, y)) copy->Set(x, y, true);
  return copy;
}

// Pixels with alpha: below half counts as transparent, as printers and
// the mask blits cannot blend.
std::unique_ptr<TPictureMask> MaskFromAlpha(const TPictureBitmap& b) {
  if (!b.HasAlpha()) return nullptr;
  auto m = std::make_unique<TPictureMask>(b.Width(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if ((b.Pixel(x, y) >> 24) < 128) m->Set(x, y, true);
  return m;
}

// The first tile at or before 0 on a repeating axis.
int32_t RepeatStart(int32_t start, int32_t size) {
  int32_t s = start % size;
  return s > 0 ? s - size : s;
}

}  // namespace

namespace HTMLUn2 {

int32_t BackgroundStart(const PositionRec& pos, int32_t box, int32_t picture) {
  int64_t v = 0;
  switch (pos.kind) {
    case PositionRec::Center: v = box / 2 - picture / 2; break;
    case PositionRec::Bottom:
    case PositionRec::Right: v = int64_t{box} - picture; break;
    case PositionRec::Percent: v = (int64_t{box} - picture) * pos.value / 100; break;
    case PositionRec::Pixels: v = pos.value; break;
    default: v = 0; break;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(v, -int64_t{picture}, box));
}

std::unique_ptr<TPictureBitmap> PixelsOf(const TPicture& picture, const TPictureMask* mask,
                                         std::unique_ptr<TPictureMask>& maskOut) {
  std::unique_ptr<TPictureBitmap> pixels;
  switch (picture.Type()) {
    case TPictureType::Bitmap: pixels = CopyPixels(static_cast<const TPictureBitmap&>(picture)); break;
    case TPictureType::Gif: {
      const auto& gif = static_cast<const TGifImage&>(picture);
      pixels = CopyPixels(gif.Bitmap());
      if (!mask) mask = gif.Mask();
      break;
    }
    case TPictureType::GpImage: pixels = GraphicsPlatform().codecs->BitmapOf(picture); break;
  }
  if (!pixels || pixels->Width() <= 0 || pixels->Height() <= 0) return nullptr;
  if (mask && mask->Width() == pixels->Width() && mask->Height() == pixels->Height()) maskOut = CopyMask(*mask);
  else maskOut = MaskFromAlpha(*pixels);
  return pixels;
}

}  // namespace HTMLUn2

void TBackgroundTiles::Reset() {
  source_.reset();
  sourceMask_.reset();
  tiled_.reset();
  tiledMask_.reset();
  rows_ = 0;
}

void TBackgroundTiles::Prepare(const TPicture& picture, const TPictureMask* mask, int32_t w, int32_t h,
                               const PositionRecArray& pos) {
  Reset();
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  source_ = HTMLUn2::PixelsOf(picture, mask, sourceMask_);
  if (!source_) return;
  int32_t pw = source_->Width(), ph = source_->Height();
  repeatX_ = pos[0].repeat;
  repeatY_ = pos[1].repeat;
  startX_ = HTMLUn2::BackgroundStart(pos[0], w_, pw);
  startY_ = HTMLUn2::BackgroundStart(pos[1], h_, ph);
  if (repeatX_) startX_ = RepeatStart(startX_, pw);
  if (repeatY_) startY_ = RepeatStart(startY_, ph);
  noMask_ = !sourceMask_ && repeatX_ && repeatY_;
  if (int64_t{w_} * h_ <= kWholeBoxPixels) Render(0, h_);
}

void TBackgroundTiles::Render(int32_t top, int32_t rows) {
  tiled_.reset();
  tiledMask_.reset();
  rows_ = 0;
  // Black under the mask's white, so that exclusive-or, and, or leaves
  // the canvas there.
  tiled_ = std::make_unique<TPictureBitmap>(w_, rows, 0xFF000000u);
  if (!noMask_) {
    tiledMask_ = std::make_unique<TPictureMask>(w_, rows);
    tiledMask_->Fill(true);
  }
  firstRow_ = top;
  rows_ = rows;
  int32_t pw = source_->Width(), ph = source_->Height();
  int32_t x0 = repeatX_ ? 0 : std::max(startX_, 0);
  int32_t x1 = repeatX_ ? w_ : std::min<int64_t>(int64_t{startX_} + pw, w_);
  for (int32_t r = 0; r < rows; ++r) {
    int64_t py = int64_t{top} + r - startY_;
    if (repeatY_) py %= ph;
    else if (py < 0 || py >= ph) continue;
    const uint32_t* from = source_->Row(static_cast<int>(py));
    uint32_t* to = tiled_->Row(r);
    int32_t px = static_cast<int32_t>((int64_t{x0} - startX_) % pw);
    for (int32_t x = x0; x < x1; ++x, ++px) {
      if (px == pw) px = 0;
      bool clear = sourceMask_ && sourceMask_->Transparent(px, static_cast<int>(py));
      if (clear) continue;
      to[x] = from[px] | 0xFF000000u;
      if (tiledMask_) tiledMask_->Set(x, r, false);
    }
  }
}

bool TBackgroundTiles::Band(int32_t top, int32_t height, TTileDrawing& draw) {
  if (!source_) return false;
  int32_t t = std::clamp(top, 0, h_);
  int32_t b = static_cast<int32_t>(std::clamp<int64_t>(int64_t{top} + height, 0, h_));
  if (b <= t || w_ <= 0) return false;
  if (!tiled_ || t < firstRow_ || b > firstRow_ + rows_) {
    if (int64_t{w_} * h_ <= kWholeBoxPixels) {
      Render(0, h_);
    } else {
      int32_t rows = std::max(b - t, std::min(kBandRows, h_ - t));
      Render(t, rows);
    }
  }
  draw.Tiles = tiled_.get();
  draw.Mask = tiledMask_.get();
  draw.SrcX = 0;
  draw.SrcY = t - firstRow_;
  // The destination follows the rows the box holds.
  draw.Dest.Top = static_cast<int32_t>(int64_t{draw.Dest.Top} + (t - top));
  draw.Dest.Bottom = static_cast<int32_t>(int64_t{draw.Dest.Top} + (b - t));
  draw.Dest.Right = static_cast<int32_t>(std::min<int64_t>(draw.Dest.Right, int64_t{draw.Dest.Left} + w_));
  return true;
}

}  // namespace htmlengine
