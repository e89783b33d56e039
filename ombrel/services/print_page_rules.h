// The arithmetic of the print dialog's own page: the margin limits a page
// allows, and the font sizes it lists and selects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PrintDlg {

// A margin may take a third of the page side (millimetres, integer
// division), but never 100 or more: 99 then.
int32_t MarginMaximum(int32_t page_side_mm);

// A raster font's size in points: (cell height - internal leading) * 72 /
// the screen's pixels per inch, rounded; 0 without a resolution.
int32_t RasterFontPoints(int32_t cell_height, int32_t internal_leading, int32_t pixels_per_inch);

// The sizes a scalable font offers: 6 to 72 points, 18 of them.
const std::vector<int32_t>& ScalableFontSizes();

// The entry to select for the wanted size: that size when listed, else the
// first listed size not smaller; -1 when every listed size is smaller.
int SizeToSelect(const std::vector<int32_t>& listed, int32_t wanted);

}  // namespace PrintDlg
