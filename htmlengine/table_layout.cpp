// Laying out tables: the columns measured, the width distributed, the
// row heights found, and every cell laid out at its place.
#include <algorithm>
#include <set>

#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/table.h"
#include "htmlengine/table_internal.h"

namespace htmlengine {
namespace {

// Turns a table's cells into column widths, row heights and placed content. Layout chooses the
// width, has the columns measured and the width distributed, finds the row heights by trial
// layouts of the cells, and then lays the cells out again at their real places. Each step feeds
// the next: the trial layouts need Widths, and vertical alignment needs the VSize they leave in
// each cell. Nested tables share the document's nesting level and second pass flag, which decide
// who finds row heights anew. Null entries in a row are skipped but keep their column index.
int64_t SumOf(const std::vector<int32_t>& v, std::size_t from, std::size_t count) {
  int64_t s = 0;
  for (std::size_t i = from; i < from + count && i < v.size(); ++i) s += v[i];
  return s;
}

// Spreads what need lacks over rows from..from+count evenly, the
// remainder to the last.
void SpreadRows(std::vector<int32_t>& h, std::size_t from, std::size_t count, int64_t need) {
  int64_t shortfall = need - SumOf(h, from, count);
  if (shortfall <= 0 || count == 0) return;
  // Rows of 10 and 20 that need 35 lack 5: each gets 2 and the last also the odd 1, which makes 12
  // and 23.
  int64_t each = shortfall / static_cast<int64_t>(count);
  for (std::size_t i = from; i < from + count; ++i) h[i] = Sat(h[i] + each);
  h[from + count - 1] = Sat(h[from + count - 1] + shortfall - each * static_cast<int64_t>(count));
}

}  // namespace

// Measuring asks each cell's content for its widths, so the result is kept for the same layout
// count, kind and reference width. The returned reference is to that single store: a call with
// other arguments overwrites it.
const TableWidths::TColumns& ThtmlTable::Measured(TSectionCanvas& canvas, bool percent, int32_t reference) {
  int32_t layout = doc_ ? doc_->LayoutCount() : 0;
  if (measuredLayout_ == layout && measuredPercent_ == percent && measuredReference_ == reference &&
      static_cast<int32_t>(columns_.Min.size()) == NumCols)
    return columns_;
  std::vector<TableWidths::TCellMeasure> cells;
  for (const auto& row : Rows)
    for (std::size_t c = 0; c < row->Cells.size(); ++c) {
      TCellObj* cell = row->Cells[c].get();
      if (!cell) continue;
      int32_t mn = 0, mx = 0;
      cell->Cell->GetMinMaxWidth(canvas, mn, mx);
      // Each column carries one cell spacing; the one left over at the table's edge is added by
      // the callers. Three columns with a spacing of 2 hold 6, and the table adds 2.
      int64_t add = int64_t{cell->HzSpace} + CellSpacing;
      TableWidths::TCellMeasure m;
      m.Column = static_cast<int32_t>(c);
      m.Span = cell->ColSpan;
      m.Min = Sat(std::max<int64_t>(0, mn + add));
      m.Max = Sat(std::max<int64_t>(0, mx + add));
      m.SpecWidth = cell->SpecWd;
      m.SpecIsPercent = cell->SpecWdIsPercent;
      m.HzSpace = cell->HzSpace;
      cells.push_back(m);
    }
  columns_ = percent ? TableWidths::MeasurePercent(cells, NumCols, reference)
                     : TableWidths::MeasureAbsolute(cells, NumCols, CellSpacing);
  measuredLayout_ = layout;
  measuredPercent_ = percent;
  measuredReference_ = reference;
  MinWidths = columns_.Min;
  MaxWidths = columns_.Max;
  Percents = columns_.Pct;
  return columns_;
}

void ThtmlTable::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  TNestingScope nesting(doc_);
  Initialize();
  // A specified width forces percent measuring even for absolute columns, the same choice Layout
  // makes.
  const TableWidths::TColumns& c = Measured(canvas, !UseAbsolute || SpecWidth > 0, SpecWidth);
  minWidth = Sat(std::max<int64_t>(0, c.MinTotal() + CellSpacing));
  maxWidth = Sat(std::max<int64_t>(0, c.MaxTotal() + CellSpacing));
  // The specified width is only a floor: with 200 specified and content that needs 240, the
  // minimum stays 240.
  minWidth = std::max(minWidth, SpecWidth);
  maxWidth = std::max(maxWidth, SpecWidth);
}

// minH gathers what the rows must have, desH also what percent heights ask for. Available height
// beyond the minimums is then shared out; without any, the minimums stand.
void ThtmlTable::FindRowHeights(TSectionCanvas& canvas, int32_t available) {
  const std::size_t n = Rows.size();
  std::vector<int32_t> minH(n, 0), desH(n, 0);
  std::vector<char> fixed(n, 0);
  int64_t spacing = CellSpacing;
  // With 208 available, four rows and a spacing of 2, percentages count against 200, so 50 percent
  // asks for 100.
  int64_t forPercent = std::max<int64_t>(0, int64_t{available} - static_cast<int64_t>(n) * spacing);
  // The set runs in ascending order, so cells of one row settle their rows first and a spanning
  // cell adds only what those rows still lack.
  std::set<int32_t> spans;
  for (const auto& row : Rows)
    for (const auto& cell : row->Cells)
      if (cell) spans.insert(cell->RowSpan);
  // The trial layouts advance a copy; the real character position moves only in Layout's own pass.
  int32_t scratchPos = StartPos;
  for (int32_t s : spans) {
    for (std::size_t i = 0; i + static_cast<std::size_t>(s) <= n; ++i) {
      const auto& cells = Rows[i]->Cells;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        TCellObj* cell = cells[c].get();
        if (!cell || cell->RowSpan != s) continue;
        int64_t w = SumOf(Widths, c, static_cast<std::size_t>(cell->ColSpan)) - cell->HzSpace - spacing;
        // A lone row without a height of its own offers its cell all the available height, but
        // percentNeed stays 0, so the row is not forced to fill it.
        int64_t height = 0, percentNeed = 0;
        if (cell->SpecHt > 0) height = cell->SpecHt;
        else if (cell->SpecHtPercent > 0) height = percentNeed = forPercent * cell->SpecHtPercent / 100;
        else if (n == 1) height = forPercent;
        int32_t avail = Sat(std::max<int64_t>(0, height - cell->VrSpace));
        int32_t sw = 0;
        cell->VSize = cell->Cell->Layout(canvas, 0, Sat(std::max<int64_t>(0, w)), avail, avail, sw, scratchPos);
        // Content taller than the specified height wins: 50 of content with VrSpace 6 and spacing
        // 2 needs 58, even if 40 was specified.
        int64_t need = std::max<int64_t>(int64_t{cell->VSize} + cell->VrSpace, cell->SpecHt) + spacing;
        int64_t desired = std::max(need, percentNeed + spacing);
        bool isFixed = cell->SpecHt > 0 || cell->SpecHtPercent > 0;
        if (s == 1) {
          minH[i] = std::max(minH[i], Sat(need));
          desH[i] = std::max(desH[i], Sat(desired));
          if (isFixed) fixed[i] = 1;
        } else {
          SpreadRows(minH, i, static_cast<std::size_t>(s), need);
          SpreadRows(desH, i, static_cast<std::size_t>(s), desired);
        }
      }
    }
  }
  int64_t M = 0, D = 0;
  for (std::size_t i = 0; i < n; ++i) {
    desH[i] = std::max(desH[i], minH[i]);
    M += minH[i];
    D += desH[i];
  }
  int64_t H = int64_t{available} - spacing;
  Heights = minH;
  if (available <= 0 || n == 0 || M >= H) return;
  bool allFixed = std::all_of(fixed.begin(), fixed.end(), [](char f) { return f != 0; });
  if (D >= H) {
    // Each row gets the same share of its wish beyond the minimum. Minimums 20 and 20, wishes 20
    // and 80 and H = 70 give 20 and 20 + 60 * 30 / 60 = 50.
    for (std::size_t i = 0; i < n; ++i)
      Heights[i] = D > M ? Sat(minH[i] + (int64_t{desH[i]} - minH[i]) * (H - M) / (D - M)) : minH[i];
  } else if (allFixed) {
    // Fixed rows grow in proportion: 30 and 60 stretched to 120 become 40 and 80.
    for (std::size_t i = 0; i < n; ++i) Heights[i] = D > 0 ? Sat(desH[i] * H / D) : Sat(H / static_cast<int64_t>(n));
  } else {
    Heights = desH;
    // Only rows without a fixed height take the free space. 10 over three such rows is 3 each, and
    // the last of them gets the odd 1.
    int64_t free = H - D, loose = std::count(fixed.begin(), fixed.end(), 0);
    std::size_t last = n;
    for (std::size_t i = 0; i < n; ++i)
      if (!fixed[i]) {
        Heights[i] = Sat(Heights[i] + free / loose);
        last = i;
      }
    if (last < n) Heights[last] = Sat(Heights[last] + free - free / loose * loose);
    return;
  }
  // The divisions above round down; the last row takes the lost pixels so that the rows add up to
  // H.
  Heights[n - 1] = Sat(Heights[n - 1] + H - SumOf(Heights, 0, n));
}

int32_t ThtmlTable::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                           int32_t availableWidth, int32_t availableHeight, int32_t blockHeight, IndentManager& indents,
                           int32_t& scrollWidth, int32_t& charPos) {
  TNestingScope nesting(doc_);
  DrawY = ContentTop = DrawTop = y;
  StartPos = charPos;
  // The first line of a list item that begins with a table: its bottom.
  int32_t* target = doc_ ? doc_->FirstLineHeightTarget() : nullptr;
  // A value other than 0 means the first line is already claimed, which is also why 1 stands in
  // for a y of 0 below.
  if (target && *target != 0) target = nullptr;
  if (target) *target = y == 0 ? 1 : y;  // the cells below must not claim it
  Initialize();

  int64_t room = SpecWidth > 0 ? SpecWidth : int64_t{indents.RightSide(y)} - indents.LeftIndent(y);
  int32_t w = Sat(std::max<int64_t>(0, room - CellSpacing));
  if (UseAbsolute && SpecWidth == 0) {
    Widths = TableWidths::DistributeAbsolute(Measured(canvas, false, 0), w);
  } else {
    TableWidths::TColumns c = Measured(canvas, true, w);
    Widths = TableWidths::DistributePercent(c, w, SpecWidth > 0);
  }
  TableWidth = Sat(CellSpacing + SumOf(Widths, 0, Widths.size()));

  int32_t level = nesting.Level();
  bool secondPass = doc_ ? doc_->Tables.SecondPass : false;
  // The outermost table finds its row heights at every layout (its text
  // may wrap anew); nested ones up to level 5 when the outermost runs
  // its passes, which includes its measuring of the rows, so that a row
  // is as high as the nested table it holds after this layout.
  if (!heightsDone_ || level <= 1 || (secondPass && level <= 5)) {
    // The flag is up while the outermost table measures its rows, so tables nested in the cells
    // find their heights too; it drops again before the row loop.
    TSecondPassScope measuring(doc_, level == 1);
    FindRowHeights(canvas, availableHeight);
    heightsDone_ = true;
  }
  if (Heights.size() != Rows.size()) Heights.assign(Rows.size(), 0);

  HeaderHeight = HeaderRowCount = FootHeight = 0;
  FootStartRow = -1;
  FootOffset = 0;
  bool anyBody = false;
  rowTops_.assign(Rows.size(), 0);
  int64_t rowY = y;
  bool images = doc_ && doc_->ShowImages();
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    TCellList& row = *Rows[i];
    rowTops_[i] = Sat(rowY - y);
    row.RowHeight = Heights[i];
    // DrawPrinted takes the first HeaderRowCount rows as the head and everything from FootStartRow
    // on as the foot, so rows must come in the order head, body, foot.
    if (row.RowType == rpHead) HeaderHeight = Sat(int64_t{HeaderHeight} + row.RowHeight), ++HeaderRowCount;
    else if (row.RowType == rpFoot) {
      if (FootStartRow < 0) FootStartRow = static_cast<int32_t>(i), FootOffset = rowTops_[i];
      FootHeight = Sat(int64_t{FootHeight} + row.RowHeight);
    } else {
      anyBody = true;
    }
    TSecondPassScope pass(doc_, level == 1);
    bool second = doc_ ? doc_->Tables.SecondPass : true;
    row.SpannedHeight = 0;
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      TCellObj* cell = row.Cells[c].get();
      if (!cell) continue;
      cell->Wd = Sat(SumOf(Widths, c, static_cast<std::size_t>(cell->ColSpan)));
      cell->Ht = Sat(SumOf(Heights, i, static_cast<std::size_t>(cell->RowSpan)));
      row.SpannedHeight = std::max(row.SpannedHeight, cell->Ht);
      if (second) {
        // A cell 60 high with content of 20, spacing 2 and VrSpace 8 has 30 free: middle moves the
        // content down 15, and any alignment but top and middle the full 30.
        int64_t free = int64_t{cell->Ht} - cell->VSize - CellSpacing - cell->VrSpace;
        switch (cell->VAlign) {
          case vaTop: cell->YIndent = 0; break;
          case vaMiddle: cell->YIndent = Sat(std::max<int64_t>(0, free / 2)); break;
          default: cell->YIndent = Sat(std::max<int64_t>(0, free)); break;
        }
        int32_t contentY = Sat(rowY + CellSpacing + cell->PadTop + cell->BrdTop + cell->YIndent);
        int32_t cw = Sat(std::max<int64_t>(0, int64_t{cell->Wd} - cell->HzSpace - CellSpacing));
        int32_t ch = Sat(std::max<int64_t>(0, int64_t{cell->Ht} - CellSpacing - cell->VrSpace));
        int32_t sw = 0;
        cell->Cell->Layout(canvas, contentY, cw, ch, ch, sw, charPos);
      } else {
        // Even without a layout the cell's length is counted, so that later cells keep their
        // character positions.
        charPos = Sat(int64_t{charPos} + cell->Cell->Len);
      }
      if (cell->BGImage && images) {
        cell->BGImage->ComputeSize(canvas.Paint, nullptr, 100, 0);
        if (cell->BGImage->Image == GraphicsPlatform().stock->ErrorPicture()) {
          cell->BGImage.reset();
        } else {
          // The cell's size may have changed, so its tiles are dropped and made again at the next
          // painting.
          cell->NeedDoImageStuff = true;
          cell->Tiles.Reset();
        }
      }
    }
    rowY += row.RowHeight;
  }
  // Repeating a head or foot makes sense only around a body; without one the table prints as plain
  // rows.
  headOrFoot_ = anyBody && (HeaderRowCount > 0 || FootStartRow >= 0);
  SectionHeight = TableHeight = Sat(rowY - y + CellSpacing);
  DrawHeight = SectionHeight;
  ContentBottom = DrawBottom = Sat(int64_t{y} + SectionHeight);
  Len = charPos - StartPos;
  scrollWidth = TableWidth;
  if (target) *target = ContentBottom;
  return SectionHeight;
}

}  // namespace htmlengine
