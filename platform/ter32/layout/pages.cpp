#include "platform/ter32/layout/pages.h"

#include <algorithm>

namespace ter {

std::vector<PageRange> paginate(Layout& layout, int32_t page_height) {
  page_height = std::max(page_height, 1);
  std::vector<PageRange> pages;
  int32_t top = 0;
  size_t count = layout.block_count();
  for (size_t i = 0; i < count;) {
    const Block& b = layout.block(i);
    int32_t limit = top + page_height;
    if (b.y + b.height <= limit) {
      ++i;
      continue;
    }
    // The block crosses the page's end: a paragraph breaks before its first
    // row that does not fit, a table row goes to the next page whole.
    int32_t next = b.table ? b.y : limit;
    if (!b.table) {
      const ParaBox& box = b.paras.front();
      for (const RowBox& row : box.rows) {
        int32_t row_top = b.y + box.y + row.y;
        if (row_top + row.height > limit) {
          next = row_top;
          break;
        }
      }
    }
    // Nothing of it fits even on a page of its own: cut where the page ends.
    if (next <= top) next = limit;
    pages.push_back(PageRange{top, next});
    top = next;
  }
  int32_t end = layout.height();
  if (pages.empty() || end > top) pages.push_back(PageRange{top, std::max(end, top)});
  return pages;
}

}  // namespace ter
