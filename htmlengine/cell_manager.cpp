#include "htmlengine/cell_manager.h"

#include <algorithm>

namespace htmlengine {

bool TCellManager::AppendRow() {
  if ((rows_.size() + 1) * static_cast<std::size_t>(columns_) > kMaxGridChars) return false;
  rows_.emplace_back(static_cast<std::size_t>(columns_), 'o');
  return true;
}

int TCellManager::FindColNum(int row) {
  if (row < 0) return -1;
  if (static_cast<std::size_t>(row) == rows_.size()) AppendRow();
  if (static_cast<std::size_t>(row) >= rows_.size()) return -1;
  std::size_t at = rows_[static_cast<std::size_t>(row)].find('o');
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void TCellManager::AddCell(int row, int32_t& colSpan, int32_t rowSpan) {
  if (row < 0) return;
  const std::size_t first = static_cast<std::size_t>(row);
  const std::size_t last = first + static_cast<std::size_t>(std::max(rowSpan, 1));
  while (rows_.size() < last && AppendRow()) {
  }
  if (first >= rows_.size()) return;
  const std::size_t col = rows_[first].find('o');
  if (col == std::string::npos) return;
  for (std::size_t r = first; r < std::min(last, rows_.size()); ++r) {
    if (++visits_ > kMaxRowVisits) return;
    std::string& places = rows_[r];
    int32_t marked = 0;
    for (std::size_t c = col; c < places.size() && marked < colSpan && places[c] == 'o'; ++c) {
      places[c] = 'x';
      ++marked;
    }
    if (marked < colSpan) colSpan = std::max(marked, 1);
  }
}

}  // namespace htmlengine
