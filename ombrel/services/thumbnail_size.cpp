#include "ombrel/services/thumbnail_size.h"

#include <algorithm>

namespace GdiPlus {

TSize ThumbnailSize(TSize picture, TSize box, bool keep_aspect_ratio) {
  if (!keep_aspect_ratio || picture.Width <= 0 || picture.Height <= 0) return box;
  if (picture.Width < box.Width && picture.Height < box.Height) return picture;
  // The side that limits is the picture's, not the box's: a wide picture in
  // a wide box can still be limited by the width.
  const int64_t by_width = static_cast<int64_t>(box.Width) * picture.Height;  // compare W/w with H/h
  const int64_t by_height = static_cast<int64_t>(box.Height) * picture.Width;
  if (by_width <= by_height) return {box.Width, std::max<int32_t>(1, static_cast<int32_t>(by_width / picture.Width))};
  return {std::max<int32_t>(1, static_cast<int32_t>(by_height / picture.Height)), box.Height};
}

}  // namespace GdiPlus
