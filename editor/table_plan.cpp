/*
 * Turns the dialog's typed numbers into bounded settings, and those settings with the first row's
 * width into column widths, alignments and banded rows. Both steps clamp rows and columns, so a
 * plan stays within the limits even for settings filled in by hand. The results are plain data and
 * no control is touched.
 */
#include "editor/table_plan.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The tenths of a preset's used columns add up to 10.
struct Preset {
  int columns;
  int tenths[4];
  bool right[4];
};
// clang-format off
constexpr Preset kPresets[5] = {
    {2, {8, 2}, {false, true}},
    {3, {6, 2, 2}, {false, true, true}},
    {4, {1, 5, 2, 2}, {false, false, true, true}},
    {2, {2, 8}, {false, false}},
    {3, {1, 7, 2}, {false, false, true}},
};
// clang-format on

int number(const std::string& text) {
  long value = std::strtol(text.substr(0, 50).c_str(), nullptr, 10);
  return int(std::clamp(value, -1000000L, 1000000L));
}

}  // namespace

void read_table_numbers(const std::string& rows, const std::string& columns, const std::string& percent,
                        TableSettings* settings) {
  settings->rows = std::clamp(number(rows), 1, TABLE_MAX_ROWS);
  settings->columns = std::clamp(number(columns), 1, TABLE_MAX_COLUMNS);
  settings->percent = std::clamp(number(percent), 20, 200);
}

TablePlan plan_table(const TableSettings& settings, int first_row_width) {
  TablePlan plan;
  const bool preset = (settings.style & TABLE_USE_PRESET) && settings.preset >= 0 && settings.preset < 5;
  const Preset& layout = kPresets[preset ? settings.preset : 0];
  plan.rows = std::clamp(settings.rows, 1, TABLE_MAX_ROWS);
  plan.columns = preset ? layout.columns : std::clamp(settings.columns, 1, TABLE_MAX_COLUMNS);
  // 64 bits keep the product from overflowing. Widths are rounded down: 1000 twips over 3 columns
  // give 333 each.
  const long long total = (long long)std::max(first_row_width, 0) * settings.percent / 100;
  for (int c = 0; c < plan.columns; ++c) {
    plan.widths.push_back(int(preset ? total * layout.tenths[c] / 10 : total / plan.columns));
    plan.right_align.push_back(preset && (settings.style & TABLE_RIGHT_ALIGN) && layout.right[c]);
  }
  if (settings.style & TABLE_BANDING)
    for (int r = settings.style & TABLE_HEADER_ROW ? 2 : 0; r < plan.rows; r += 2) plan.banded_rows.push_back(r);
  return plan;
}
