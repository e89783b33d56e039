// The column arithmetic of tables: the minimum, maximum and percentage of
// every column from the cells' measures, and the width of every column
// for the room the table has. Percentages are tenths of a percent (1000 =
// 100 %). Every product is taken in 64 bits and every result kept within
// 0 ... 2^31 - 1, so that preformatted lines of millions of pixels cannot
// wrap the sums.
#pragma once

#include <cstdint>
#include <vector>

namespace htmlengine::TableWidths {

// What one cell brings to its columns.
struct TCellMeasure {
  int32_t Column = 0, Span = 1;
  // The content's, with the cell's horizontal space and the cell spacing.
  int32_t Min = 0, Max = 0;
  int32_t SpecWidth = 0;  // pixels, or tenths of a percent; 0 none
  bool SpecIsPercent = false;
  int32_t HzSpace = 0;  // paddings and borders
};

struct TColumns {
  std::vector<int32_t> Min, Max, Pct;
  int64_t MinTotal() const;
  int64_t MaxTotal() const;
  int64_t PctTotal() const;
  void Resize(int count);
};

// Pixel widths count, percentages do not.
TColumns MeasureAbsolute(const std::vector<TCellMeasure>& cells, int columns, int32_t spacing);
// Percentages count; a pixel width counts as its share of reference.
TColumns MeasurePercent(const std::vector<TCellMeasure>& cells, int columns, int32_t reference);

// The widths for room W when the cells' pixel widths decide and the table
// has no width of its own: between the minimum and maximum totals, never
// stretched beyond the maximum.
std::vector<int32_t> DistributeAbsolute(const TColumns& c, int32_t room);
// The widths when percentages decide: with a width of the table's own
// (specified) the columns fill the room; without one the table may stay
// narrower. c may be changed (percentages dropped, minimums raised).
std::vector<int32_t> DistributePercent(TColumns& c, int32_t room, bool specified);

}  // namespace htmlengine::TableWidths
