// The arithmetic of the table dialog: its settings, their limits and the
// widths and alignments of a new table's columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : uint32_t {
  TABLE_BORDERS = 0x1,
  TABLE_SHADE_CELLS = 0x2,
  TABLE_HEADER_ROW = 0x4,
  TABLE_BANDING = 0x8,
  TABLE_RIGHT_ALIGN = 0x10,
  TABLE_USE_PRESET = 0x20,
};

// The control's table limits: larger tables are not made.
constexpr int TABLE_MAX_ROWS = 1000;
constexpr int TABLE_MAX_COLUMNS = 64;

struct TableSettings {
  int rows = 3;
  int columns = 2;
  int percent = 100;
  uint32_t style = 0;
  int preset = 0;  // 0-4
  uint32_t border_colour = 0xC0C0C0;
  uint32_t cell_colour = 0xECFBFD;
  uint32_t header_colour = 0xE9D4BF;
  uint32_t banding_colour = 0xFEF4EB;
};

// The dialog's three numbers as typed: rows and columns 1 up to the
// control's limits, the percent 20 to 200; text that is no number reads 0.
void read_table_numbers(const std::string& rows, const std::string& columns, const std::string& percent,
                        TableSettings* settings);

struct TablePlan {
  int rows = 1;
  int columns = 1;
  std::vector<int> widths;        // twips, one per column
  std::vector<bool> right_align;  // per column
  std::vector<int> banded_rows;   // rows shaded with the banding colour
};

// The plan of a new table whose first row's cells measure `first_row_width`
// twips in all.
TablePlan plan_table(const TableSettings& settings, int first_row_width);
