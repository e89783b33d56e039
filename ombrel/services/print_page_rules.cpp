#include "ombrel/services/print_page_rules.h"

#include <algorithm>

namespace PrintDlg {

int32_t MarginMaximum(int32_t page_side_mm) {
  const int32_t third = std::max(page_side_mm, 0) / 3;
  return third >= 100 ? 99 : third;
}

int32_t RasterFontPoints(int32_t cell_height, int32_t internal_leading, int32_t pixels_per_inch) {
  if (pixels_per_inch <= 0) return 0;
  const int64_t points = static_cast<int64_t>(cell_height - internal_leading) * 72;
  return static_cast<int32_t>((points + pixels_per_inch / 2) / pixels_per_inch);
}

const std::vector<int32_t>& ScalableFontSizes() {
  static const std::vector<int32_t> sizes = {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 60, 72};
  return sizes;
}

int SizeToSelect(const std::vector<int32_t>& listed, int32_t wanted) {
  for (size_t i = 0; i < listed.size(); ++i)
    if (listed[i] == wanted) return static_cast<int>(i);
  for (size_t i = 0; i < listed.size(); ++i)
    if (listed[i] > wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace PrintDlg
