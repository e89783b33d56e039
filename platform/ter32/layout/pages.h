// Cutting a laid-out document into pages for printing: a page ends before
// the first row that does not fit, or before a table row; a row taller
// than a page is cut where the page ends.
#pragma once

#include "platform/ter32/layout/layout.h"

#include <vector>

namespace ter {

// The stretch of the layout, [top, bottom) in layout pixels, one page shows.
struct PageRange {
  int32_t top = 0, bottom = 0;
  bool operator==(const PageRange&) const = default;
};

// At least one page, the last ending with the document.
std::vector<PageRange> paginate(Layout& layout, int32_t page_height);

}  // namespace ter
