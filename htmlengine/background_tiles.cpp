/*
 * Turns a picture into ready-to-draw tiles for a box: it works out where the picture starts on
 * each axis, copies its pixels and mask, and paints the repeats into a bitmap. Prepare must come
 * first, as it fills the state the other steps share. Band then hands out the rows asked for and
 * calls Render when the kept bitmap does not hold them. The bitmap and mask that Band puts into a
 * drawing still belong to this object, so they last until the next Render, Prepare or Reset.
 */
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
  // The remainder keeps the sign of start: with size 100, a start of 30 becomes -70, while -30
  // stays -30. The size must not be zero; PixelsOf turns away empty pictures before Prepare gets
  // here.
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
  // For a picture placed once, either limit already puts it just outside the box. With box 200 and
  // picture 50, 50 percent gives 150 * 50 / 100 = 75, well within.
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
  // A mask of another size cannot be matched pixel for pixel, so it is dropped and the alpha
  // decides instead.
  if (mask && mask->Width() == pixels->Width() && mask->Height() == pixels->Height()) maskOut = CopyMask(*mask);
  else maskOut = MaskFromAlpha(*pixels);
  return pixels;
}

}  // namespace HTMLUn2

void TBackgroundTiles::Reset() {
  if (!s_) return;
  TState& s = *s_;
  s.source_.reset();
  s.sourceMask_.reset();
  s.tiled_.reset();
  s.tiledMask_.reset();
  s.rows_ = 0;
}

void TBackgroundTiles::Prepare(const TPicture& picture, const TPictureMask* mask, int32_t w, int32_t h,
                               const PositionRecArray& pos) {
  Reset();
  if (!s_) s_ = std::make_unique<TState>();
  TState& s = *s_;
  s.w_ = std::max(w, 0);
  s.h_ = std::max(h, 0);
  s.source_ = HTMLUn2::PixelsOf(picture, mask, s.sourceMask_);
  if (!s.source_) return;
  int32_t pw = s.source_->Width(), ph = s.source_->Height();
  s.repeatX_ = pos[0].repeat;
  s.repeatY_ = pos[1].repeat;
  s.startX_ = HTMLUn2::BackgroundStart(pos[0], s.w_, pw);
  s.startY_ = HTMLUn2::BackgroundStart(pos[1], s.h_, ph);
  if (s.repeatX_) s.startX_ = RepeatStart(s.startX_, pw);
  if (s.repeatY_) s.startY_ = RepeatStart(s.startY_, ph);
  // An axis without repeat can leave gaps beside the picture, so even opaque pixels need the mask
  // unless both axes repeat.
  s.noMask_ = !s.sourceMask_ && s.repeatX_ && s.repeatY_;
  if (int64_t{s.w_} * s.h_ <= kWholeBoxPixels) Render(0, s.h_);
}

void TBackgroundTiles::Render(int32_t top, int32_t rows) {
  TState& s = *s_;
  // The old tiles go before new ones are allocated, so two sets are never held at once. If an
  // allocation throws, rows_ stays 0 and Band will render again.
  s.tiled_.reset();
  s.tiledMask_.reset();
  s.rows_ = 0;
  // Black under the mask's white, so that exclusive-or, and, or leaves
  // the canvas there.
  s.tiled_ = std::make_unique<TPictureBitmap>(s.w_, rows, 0xFF000000u);
  if (!s.noMask_) {
    s.tiledMask_ = std::make_unique<TPictureMask>(s.w_, rows);
    s.tiledMask_->Fill(true);
  }
  s.firstRow_ = top;
  s.rows_ = rows;
  int32_t pw = s.source_->Width(), ph = s.source_->Height();
  int32_t x0 = s.repeatX_ ? 0 : std::max(s.startX_, 0);
  int32_t x1 = s.repeatX_ ? s.w_ : std::min<int64_t>(int64_t{s.startX_} + pw, s.w_);
  for (int32_t r = 0; r < rows; ++r) {
    int64_t py = int64_t{top} + r - s.startY_;
    // A repeating start is at most 0 and top is not negative, so the remainder stays within 0 ...
    // ph - 1.
    if (s.repeatY_) py %= ph;
    else if (py < 0 || py >= ph) continue;
    const uint32_t* from = s.source_->Row(static_cast<int>(py));
    uint32_t* to = s.tiled_->Row(r);
    // The picture column that falls on x0: a repeating start of -70 with width 100 begins at
    // column 70, a single picture starting at 30 begins at column 0.
    int32_t px = static_cast<int32_t>((int64_t{x0} - s.startX_) % pw);
    for (int32_t x = x0; x < x1; ++x, ++px) {
      if (px == pw) px = 0;
      bool clear = s.sourceMask_ && s.sourceMask_->Transparent(px, static_cast<int>(py));
      if (clear) continue;
      to[x] = from[px] | 0xFF000000u;
      if (s.tiledMask_) s.tiledMask_->Set(x, r, false);
    }
  }
}

bool TBackgroundTiles::Band(int32_t top, int32_t height, TTileDrawing& draw) {
  if (!Prepared()) return false;
  TState& s = *s_;
  int32_t t = std::clamp(top, 0, s.h_);
  int32_t b = static_cast<int32_t>(std::clamp<int64_t>(int64_t{top} + height, 0, s.h_));
  if (b <= t || s.w_ <= 0) return false;
  if (!s.tiled_ || t < s.firstRow_ || b > s.firstRow_ + s.rows_) {
    if (int64_t{s.w_} * s.h_ <= kWholeBoxPixels) {
      Render(0, s.h_);
    } else {
      // Rendering extra rows lets a short scroll down reuse them: in a box 10000 high, asking for
      // 2000 ... 2500 keeps 1024 rows, up to 3024.
      int32_t rows = std::max(b - t, std::min(kBandRows, s.h_ - t));
      Render(t, rows);
    }
  }
  draw.Tiles = s.tiled_.get();
  draw.Mask = s.tiledMask_.get();
  draw.SrcX = 0;
  draw.SrcY = t - s.firstRow_;
  // The destination follows the rows the box holds.
  draw.Dest.Top = static_cast<int32_t>(int64_t{draw.Dest.Top} + (t - top));
  // Uses the top already moved: 50 rows asked from -10 with Dest.Top 100 give t = 0 and b = 40, so
  // Dest becomes 110 ... 150.
  draw.Dest.Bottom = static_cast<int32_t>(int64_t{draw.Dest.Top} + (b - t));
  draw.Dest.Right = static_cast<int32_t>(std::min<int64_t>(draw.Dest.Right, int64_t{draw.Dest.Left} + s.w_));
  return true;
}

}  // namespace htmlengine
