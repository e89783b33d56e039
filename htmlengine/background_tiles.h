// Background pictures tiled for a box: the picture repeated or placed once
// at its background position, as a bitmap of the box with a one-bit mask
// (white where nothing of the picture is), black wherever the mask is
// white, so that the tiles can be combined over what is painted. Boxes
// larger than a screenful of tiles keep only the rows last asked for and
// make them again for another band, so that a tall box costs no more
// memory than a window.
#pragma once

#include <cstdint>
#include <memory>

#include "htmlengine/engine_canvas.h"
#include "htmlengine/geometry.h"
#include "htmlengine/picture.h"
#include "htmlengine/style_props.h"

namespace htmlengine {

class TBackgroundTiles {
 public:
  // Boxes up to this many pixels are tiled whole.
  static constexpr int64_t kWholeBoxPixels = 4 * 1024 * 1024;

  // Keeps the picture's pixels for a box of w x h at pos. Throws
  // std::bad_alloc when the pixels cannot be had.
  void Prepare(const TPicture& picture, const TPictureMask* mask, int32_t w, int32_t h, const PositionRecArray& pos);
  bool Prepared() const { return s_ && s_->source_ != nullptr; }
  void Reset();
  // The tiles of rows top ... top + height of the box (kept within it),
  // made when the rows kept do not hold them; false when there is nothing
  // to draw. draw gets Tiles, Mask, SrcX and SrcY for the rows, and its
  // Dest (the caller's, for the rows asked) is cut to the rows given.
  bool Band(int32_t top, int32_t height, TTileDrawing& draw);
  // The picture covers the whole box: no mask is needed.
  bool NoMask() const { return s_ && s_->noMask_; }
  int32_t BoxWidth() const { return s_ ? s_->w_ : 0; }
  int32_t BoxHeight() const { return s_ ? s_->h_ : 0; }

 private:
  void Render(int32_t top, int32_t rows);

  // Made by the first Prepare: most blocks and cells have no background
  // picture.
  struct TState {
    std::unique_ptr<TPictureBitmap> source_;
    std::unique_ptr<TPictureMask> sourceMask_;
    std::unique_ptr<TPictureBitmap> tiled_;
    std::unique_ptr<TPictureMask> tiledMask_;
    int32_t w_ = 0, h_ = 0;
    int32_t startX_ = 0, startY_ = 0;
    bool repeatX_ = true, repeatY_ = true, noMask_ = false;
    int32_t firstRow_ = 0, rows_ = 0;  // the rows of the box kept
  };
  std::unique_ptr<TState> s_;
};

namespace HTMLUn2 {
// Where a background starts on one axis of a box: the position kind's
// rule, kept within -picture ... box.
int32_t BackgroundStart(const PositionRec& pos, int32_t box, int32_t picture);
// The pixels and mask of a picture to tile: a GIF's current frame, a
// bitmap, or a platform picture's pixels with the mostly transparent
// ones in the mask. Null when it has none.
std::unique_ptr<TPictureBitmap> PixelsOf(const TPicture& picture, const TPictureMask* mask,
                                         std::unique_ptr<TPictureMask>& maskOut);
}  // namespace HTMLUn2

}  // namespace htmlengine
