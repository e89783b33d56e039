/*
 * Draws the queued pictures, each on its own canvas, and leaves the queue filled until Clear.
 */
#include "htmlengine/draw_list.h"

namespace htmlengine {

void TDrawList::PaintDeferred() {
  for (TImageRec& r : items_) r.Image->Draw(*r.Canvas, r.X, &r.Run, r.BaselineY, r.TopY);
}

}  // namespace htmlengine
