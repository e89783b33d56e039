// The size of a picture's thumbnail in a box.
#pragma once

#include <cstdint>

namespace GdiPlus {

struct TSize {
  int32_t Width = 0, Height = 0;
  bool operator==(const TSize&) const = default;
};

// Keeping the ratio, a picture smaller than the box in both directions
// keeps its own size, and a larger one is scaled by the smaller of the two
// ratios so that it fits; without it, the thumbnail is the box.
TSize ThumbnailSize(TSize picture, TSize box, bool keep_aspect_ratio);

}  // namespace GdiPlus
