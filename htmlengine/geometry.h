// Points, rectangles and sizes of the engine's drawing (device pixels;
// right and bottom edges excluded, as the platform's rectangles).
#pragma once

#include <cstdint>

namespace htmlengine {

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TSize {
  int32_t CX = 0, CY = 0;
  bool operator==(const TSize&) const = default;
};

}  // namespace htmlengine
