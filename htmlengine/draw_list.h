// Pictures whose painting waits for the end of a paint: the text goes
// first, then these in the order they were added.
#pragma once

#include <cstdint>
#include <vector>

#include "htmlengine/engine_canvas.h"
#include "htmlengine/image_obj.h"

namespace htmlengine {

struct TImageRec {
  TImageObj* Image;  // not owned
  IEngineCanvas* Canvas;
  int32_t X, TopY, BaselineY;
  TImageRun Run;  // what the picture needs of the font run it stands in
};

class TDrawList {
 public:
  void AddDeferredPicture(TImageObj& image, IEngineCanvas& canvas, int32_t x, int32_t topY, int32_t baselineY,
                          const TImageRun& run) {
    items_.push_back({&image, &canvas, x, topY, baselineY, run});
  }
  void PaintDeferred();
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  std::vector<TImageRec> items_;
};

}  // namespace htmlengine
