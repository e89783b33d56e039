// The occupancy grid of a table that declares its columns: one string a
// row, "o" for a free place and "x" for a taken one, so that each cell
// finds the declared column it stands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace htmlengine {

class TCellManager {
 public:
  // A message may declare huge spans: the grid and the marking work stop
  // at these bounds (the cells keep their spans; only the column look-up
  // of later cells of such a table is affected).
  static constexpr std::size_t kMaxGridChars = std::size_t{1} << 22;
  static constexpr int64_t kMaxRowVisits = int64_t{1} << 24;

  // columns: the number of declared columns.
  explicit TCellManager(int columns) : columns_(columns > 0 ? columns : 0) {}

  // The first free column of the row, 0-based, or -1; asking for the row
  // after the last one adds a free row.
  int FindColNum(int row);
  // Marks the places a cell at the row takes: from the row's first free
  // column, up to colSpan free places in each spanned row. Where fewer
  // were free, colSpan shrinks by the shortfall (never below 1).
  void AddCell(int row, int32_t& colSpan, int32_t rowSpan);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::string& Row(int i) const { return rows_[static_cast<std::size_t>(i)]; }

 private:
  bool AppendRow();

  int columns_;
  std::vector<std::string> rows_;
  int64_t visits_ = 0;
};

}  // namespace htmlengine
