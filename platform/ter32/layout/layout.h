// Screen layout of a document: every line (paragraph) wrapped into rows at
// the column width, table rows laid out cell beside cell, and the queries
// the window needs (hit test, caret rectangle, row above and below).
// Coordinates are pixels from the top left of the text column. The layout
// follows the document's edits: a changed paragraph is laid out again, the
// others are kept.
#pragma once

#include "platform/ter32/layout/measurer.h"
#include "platform/ter32/model/document.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ter {

struct RowBox {
  int32_t start = 0, end = 0;  // columns [start, end) of the line
  int32_t x = 0;               // left edge of column `start`, from the paragraph's left
  int32_t y = 0;               // top, from the paragraph's top
  int32_t height = 0;
  int32_t ascent = 0;  // baseline below the top
};

// One laid-out line.
struct ParaBox {
  std::vector<int32_t> advance;  // drawn width of each character
  std::vector<RowBox> rows;      // at least one
  int32_t x = 0, y = 0;          // from the block's top left
  int32_t width = 0;             // the width it was wrapped to
  int32_t height = 0;            // spacing included
  int32_t bullet_x = -1;         // left edge of its bullet or number, -1 without one
  uint32_t cell = 0;             // the line's cell when it was laid out
  bool dirty = true;
};

// A cell of a table row: its lines are consecutive in the row's block.
struct CellBox {
  int32_t first = 0, count = 0;  // paragraphs of the block
  int32_t x = 0, width = 0;      // outer edges, from the column's left
  uint32_t cell = 0;
};

// A paragraph outside a table, or one table row.
struct Block {
  int32_t first = 0;  // first line
  bool table = false;
  int32_t y = 0, height = 0;
  std::vector<ParaBox> paras;  // one per line, in line order
  std::vector<CellBox> cells;  // table rows only
  int32_t count() const { return static_cast<int32_t>(paras.size()); }
};

class Layout : public LineObserver {
 public:
  // Inner space of a table cell, in twips.
  static constexpr int32_t kCellPadding = 60;
  static constexpr int32_t kTabStep = 720;     // twips
  static constexpr int32_t kBulletRoom = 360;  // twips

  Layout(const Document& doc, Measurer& measurer);
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // The column width rows wrap at; 0 or less: rows never wrap.
  void set_width(int32_t pixels);
  int32_t width() const { return width_; }
  // The font an empty line takes its height from.
  void set_empty_font(uint32_t font);
  // Everything again: objects changed size, fonts changed meaning.
  void invalidate();

  void lines_replaced(int32_t first, int32_t removed, int32_t added) override;
  void all_lines_replaced() override;

  // Lays out whatever changed; every query below does so first.
  void update();
  int32_t height();
  // The right edge of the widest row.
  int32_t content_width();

  // The caret position nearest to a point.
  Pos hit(int32_t x, int32_t y);
  // The character whose box holds the point, if any.
  std::optional<Pos> char_at(int32_t x, int32_t y);
  // Where the caret stands before column `pos.column` (zero width).
  Rect caret(Pos pos);
  // The box of line `line`'s paragraph, from the column's top left.
  Rect paragraph_rect(int32_t line);
  Pos row_start(Pos pos);
  Pos row_end(Pos pos);
  // The position in the row above or below nearest to `x`; the same
  // position at the first or last row.
  Pos row_above(Pos pos, int32_t x);
  Pos row_below(Pos pos, int32_t x);

  // Blocks, for painting and printing.
  size_t block_count();
  const Block& block(size_t index);
  // The first block whose bottom lies below `y`.
  size_t block_at(int32_t y);
  size_t block_of_line(int32_t line);

  // How many paragraphs were laid out since the layout was made.
  uint64_t paragraphs_laid_out() const { return laid_out_; }
  Measurer& measurer() { return measurer_; }
  int32_t px(int64_t twips) const { return twips_to_pixels(twips, measurer_.dpi()); }

 private:
  struct Place {
    size_t block = 0;
    int32_t para = 0;  // in the block
  };

  // The paragraph and row a position stands in, clamping the position.
  struct RowAt {
    Place at;
    const Block& block;
    const ParaBox& box;
    int32_t row;
  };
  RowAt row_at(Pos& pos);

  void rebuild(int32_t first_line, int32_t end_line, std::vector<Block>& out) const;
  void lay_out(Block& block);
  void lay_out_table(Block& block);
  void lay_out_para(ParaBox& box, int32_t line, int32_t width);
  void place_rows_y();
  Place place_of(int32_t line);
  int32_t row_of(const ParaBox& box, int32_t column) const;
  int32_t column_at(const ParaBox& box, const RowBox& row, int32_t x) const;
  int32_t x_of(const ParaBox& box, const RowBox& row, int32_t column) const;
  Pos hit_para(const Block& block, int32_t para, int32_t x, int32_t y) const;
  int32_t cell_at(const Block& block, int32_t x) const;

  const Document& doc_;
  Measurer& measurer_;
  int32_t width_ = 0;
  uint32_t empty_font_ = 0;
  std::vector<Block> blocks_;
  bool all_dirty_ = true;
  bool any_dirty_ = true;
  size_t y_valid_ = 0;  // blocks before this index have their y
  uint64_t laid_out_ = 0;
};

}  // namespace ter
