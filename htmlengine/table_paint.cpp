// Painting tables: cells with their backgrounds, content clipped to the
// cell and frames; rows that move to the next page when printed, and the
// head and foot rows repeated on every printed page.
#include <algorithm>

#include "htmlengine/border_drawing.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/table.h"
#include "htmlengine/table_internal.h"

namespace htmlengine {
namespace {

// Cells are painted when they come this near the clip rectangle.
constexpr int32_t kCellMargin = 199;
// Rows up to this height move to the next page rather than being cut.
constexpr int32_t kMovableRow = 100;
// Clip bounds Windows 95 takes.
constexpr int32_t kWin95ClipLimit = 32000;

// Ties the clip to a block, so that it is popped even when painting the content throws and pushes
// and pops stay paired.
class TClipScope {
 public:
  TClipScope(IEngineCanvas& canvas, const TRect& r, bool printing) : canvas_(canvas) {
    canvas_.PushClipRect(r, printing);
  }
  ~TClipScope() { canvas_.PopClip(); }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  IEngineCanvas& canvas_;
};

// True when one plain frame can stand for all four sides: each 1 wide, solid and of the same
// colour. The loop relies on the four style indices being consecutive, from top to left.
bool OneSolidPixel(const TCellObj& cell) {
  const TMarginArray& m = cell.MargArray;
  auto at = [&](int p) { return m[static_cast<std::size_t>(p - kBoxFirst)]; };
  if (cell.BrdTop != 1 || cell.BrdRight != 1 || cell.BrdBottom != 1 || cell.BrdLeft != 1) return false;
  for (int p = BorderTopStyle; p <= BorderLeftStyle; ++p)
    if (at(p) != bssSolid) return false;
  return at(BorderTopColor) == at(BorderRightColor) && at(BorderTopColor) == at(BorderBottomColor) &&
         at(BorderTopColor) == at(BorderLeftColor);
}

bool IsWaiting(const TImageObj& image) { return image.Image == GraphicsPlatform().stock->WaitPicture(); }

}  // namespace

// One cell at column X x and row Y y (document coordinates).
static void DrawCell(TSectionCanvas& canvas, const TRect& clip, TLayoutDocument* doc, const ThtmlTable& table,
                     TCellObj& cell, int32_t x, int32_t y) {
  IEngineCanvas& paint = canvas.Paint;
  // Cell positions are document coordinates; taking off the scroll position gives those of the
  // canvas.
  int64_t st = doc ? doc->ScrollTop() : 0;
  int32_t spacing = table.CellSpacing;
  bool printing = doc && doc->Printing();
  // The spacing lies to the left of and above the cell: at x 10 with spacing 2 and Wd 50 the frame
  // runs from 12 to 60, and the next one starts at 62. A negative spacing makes neighbours
  // overlap, and the bottom is extended by the same amount to match.
  TRect r{Sat(int64_t{x} + spacing), Sat(int64_t{y} + spacing - st), Sat(int64_t{x} + cell.Wd),
          Sat(int64_t{y} + cell.Ht - st + (spacing < 0 ? -int64_t{spacing} : 0))};
  // Both are set before the visibility test, so they are current for cells that are not painted as
  // well.
  cell.Cell->CellRect = r;
  cell.Cell->DrawYY = y;
  if (r.Top >= clip.Bottom || r.Bottom < int64_t{clip.Top} - kCellMargin) return;
  TRect area{Sat(int64_t{r.Left} + cell.BrdLeft), Sat(int64_t{r.Top} + cell.BrdTop),
             Sat(int64_t{r.Right} - cell.BrdRight), Sat(int64_t{r.Bottom} - cell.BrdBottom)};
  // Backgrounds are painted only in the band where the cell meets the clip, which keeps a very
  // tall cell from being filled in full.
  int32_t bandTop = std::max(area.Top, Sat(int64_t{clip.Top} - 2));
  int32_t bandBottom = std::min(area.Bottom, clip.Bottom);

  uint32_t color = cell.Cell->HasBackground ? cell.Cell->BackgroundColor
                   : table.HasBackground    ? table.BackgroundColor
                                            : kNoColor;
  bool showPicture = cell.BGImage && doc && doc->ShowImages();
  // Layout raises the flag; the tiles are made at the first painting that has a real picture, not
  // the waiting one. Until then the flag stays up and only the colour shows.
  if (showPicture && cell.NeedDoImageStuff && cell.BGImage->Image && !IsWaiting(*cell.BGImage)) {
    cell.NeedDoImageStuff = false;
    try {
      cell.Tiles.Prepare(*cell.BGImage->Image, cell.BGImage->Mask, r.Width(), Sat(int64_t{cell.Ht} - spacing),
                         cell.BkPos);
    } catch (const std::bad_alloc&) {
      // Running out of memory costs only the background picture: without prepared tiles it is
      // dropped below, and painting goes on.
      cell.Tiles.Reset();
    }
    if (!cell.Tiles.Prepared()) cell.BGImage.reset();
  }
  bool tiles = showPicture && cell.BGImage && cell.Tiles.Prepared();
  // When a copy is printed, the colour is not filled first but handed to the tile drawing as its
  // background.
  bool composeOverColor = tiles && printing && doc->IsCopy();
  if (color != kNoColor && bandTop < bandBottom && !composeOverColor) {
    TRect fill = area;
    // Sideways the colour reaches one pixel beyond the area, towards the border that is painted
    // later; above and below, the band still limits it.
    if (cell.HasBorderStyle) {
      if (cell.BrdRight > 0) ++fill.Right;
      if (cell.BrdBottom > 0) ++fill.Bottom;
    } else if (table.BorderWidth > 0) {
      --fill.Left;
      --fill.Top;
    }
    paint.FillRect({fill.Left, std::max(fill.Top, bandTop), fill.Right, std::min(fill.Bottom, bandBottom)},
                   HTMLUn2::ResolveColor(color));
  }
  if (tiles && bandTop < bandBottom) {
    TTileDrawing d;
    d.Dest = {area.Left, bandTop, area.Right, bandBottom};
    d.Printing = printing;
    d.Background = composeOverColor ? HTMLUn2::ResolveColor(color) : kNoColor;
    // The tiles were prepared for the whole frame, borders included, so the band is counted from
    // r.Top and the source starts BrdLeft in.
    if (cell.Tiles.Band(bandTop - r.Top, bandBottom - bandTop, d)) {
      d.SrcX = cell.BrdLeft;
      paint.DrawTiles(d);
    }
  }

  if (cell.Cell->Count() > 0 && int64_t{y} - st + cell.Ht > -kCellMargin &&
      int64_t{y} - st < int64_t{clip.Bottom} + kCellMargin) {
    TRect cr = r;
    if (ScreenFacts().win95) {
      // A cell scrolled to -50000 gets a clip top of -32000; its content still draws at its true
      // place.
      cr.Top = std::clamp(cr.Top, -kWin95ClipLimit, kWin95ClipLimit);
      cr.Bottom = std::clamp(cr.Bottom, -kWin95ClipLimit, kWin95ClipLimit);
    }
    TClipScope scope(paint, cr, printing);
    // This is the width Layout gave the content; the two must stay equal, or lines would be
    // clipped to another width than they were wrapped for.
    int32_t clipWidth = Sat(std::max<int64_t>(0, int64_t{cell.Wd} - cell.HzSpace - spacing));
    cell.Cell->Draw(canvas, clip, clipWidth, Sat(int64_t{x} + spacing + cell.PadLeft + cell.BrdLeft),
                    Sat(int64_t{y} + cell.PadTop + cell.BrdTop + cell.YIndent), 0, 0);
  }
  cell.Cell->DrawYY = y;

  if (cell.HasBorderStyle) {
    const TMarginArray& m = cell.MargArray;
    auto at = [&](int p) { return m[static_cast<std::size_t>(p - kBoxFirst)]; };
    if (OneSolidPixel(cell)) {
      paint.FrameRect(r, 1, HTMLUn2::ResolveColor(static_cast<uint32_t>(at(BorderTopColor))));
    } else {
      // A side without a colour of its own is drawn with colour 0, black.
      auto colorOf = [&](int p) {
        uint32_t c = static_cast<uint32_t>(at(p));
        return HTMLUn2::ResolveColor(c == kNoColor ? 0 : c);
      };
      HTMLUn2::DrawBorder(
          paint, r, area,
          {colorOf(BorderLeftColor), colorOf(BorderTopColor), colorOf(BorderRightColor), colorOf(BorderBottomColor)},
          {static_cast<uint8_t>(at(BorderLeftStyle)), static_cast<uint8_t>(at(BorderTopStyle)),
           static_cast<uint8_t>(at(BorderRightStyle)), static_cast<uint8_t>(at(BorderBottomStyle))},
          doc ? doc->Background() : 0xFFFFFF, printing);
    }
  } else if (cell.Cell->Count() > 0 && table.BorderWidth > 0) {
    // Only cells with content get the table's own frame. The default pair of colours takes the
    // raised look, any other pair is drawn as given.
    if (table.BorderColorLight == kDefaultBorderLight && table.BorderColorDark == kDefaultBorderDark) {
      TFrameDocument frame{printing, printing && paint.Monochrome(), doc ? doc->Background() : 0xFFFFFF};
      HTMLUn2::RaisedRect(frame, paint, r.Left, r.Top, r.Right - 1, r.Bottom - 1, false, 1);
    } else {
      HTMLUn2::RaisedFrame(paint, r.Left, r.Top, r.Right - 1, r.Bottom - 1, table.BorderColorDark,
                           table.BorderColorLight, false, 1);
    }
  }
}

void ThtmlTable::DrawRow(TSectionCanvas& canvas, const TRect& clip, int index, int32_t x, int32_t y) {
  TCellList& row = *Rows[static_cast<std::size_t>(index)];
  int64_t cx = x;
  for (std::size_t c = 0; c < row.Cells.size() && c < Widths.size(); ++c) {
    if (TCellObj* cell = row.Cells[c].get()) DrawCell(canvas, clip, doc_, *this, *cell, Sat(cx), y);
    // The column advances for null entries too: with widths 40, 60 and 50, a first cell that spans
    // two columns leaves the third to start at x + 100.
    cx += Widths[c];
  }
}

// Rows first ... last - 1 with the first at y; when printing, the page
// bottom moves up for rows that should not be cut.
void ThtmlTable::DrawRows(TSectionCanvas& canvas, const TRect& clip, int32_t x, int first, int last, int32_t y) {
  bool printing = doc_ && doc_->Printing();
  int64_t st = doc_ ? doc_->ScrollTop() : 0;
  int64_t rowY = y;
  for (int i = first; i < last; ++i) {
    TCellList& row = *Rows[static_cast<std::size_t>(i)];
    int64_t h = row.RowHeight;
    if (printing) {
      TPrintPass& pass = doc_->PrintPass();
      int64_t pageTop = st + clip.Top;
      int64_t spanned = std::max<int64_t>(row.SpannedHeight, h);
      // The page bottom only ever moves up, so an earlier and higher break is kept.
      auto moveUp = [&](int64_t to) {
        if (to < pass.PageBottom) {
          pass.PageBottom = Sat(to);
          pass.PageShortened = true;
        }
      };
      // A row already at the page top is not moved, since it would be pushed on from page to page
      // without end. Otherwise, with the page bottom at 1000, a row at 950 that is 80 high would
      // end at 1030; being no higher than 100, it sets the page bottom to 950 and waits for the
      // next page.
      if (rowY < pass.PageBottom) {
        if (row.BreakBefore && rowY > pageTop) moveUp(rowY + CellSpacing / 2);
        else if (rowY + spanned > pass.PageBottom && rowY > pageTop &&
                 ((row.KeepIntact && spanned <= clip.Height()) || spanned <= kMovableRow))
          moveUp(rowY);
      }
      if (rowY >= pass.PageBottom) break;  // the next page's
      if (row.BreakAfter && rowY + h < pass.PageBottom && rowY + h > pageTop) {
        pass.PageBottom = Sat(rowY + h + CellSpacing / 2);
        pass.PageShortened = true;
      }
      pass.FirstPageItem = false;
    } else if (rowY - st >= clip.Bottom) {
      break;
    }
    // SpannedHeight counts here because a cell that starts in a row above the clip can reach down
    // into it through its row span.
    if (rowY + row.SpannedHeight - st >= int64_t{clip.Top} - kCellMargin || rowY + h - st >= clip.Top)
      DrawRow(canvas, clip, i, x, Sat(rowY));
    rowY += h;
  }
}

// Prints one part of the table per call and leaves in TablePartRec which part comes next and where
// it starts. A table too long for the page goes from Normal to the foot, the head and the next
// stretch of body, leaving out a foot or head it lacks, until the rest fits. It needs a document
// and a table with headOrFoot_ set, as Draw checks.
void ThtmlTable::DrawPrinted(TSectionCanvas& canvas, const TRect& clip, int32_t x) {
  TPrintPass& pass = doc_->PrintPass();
  int64_t st = doc_->ScrollTop();
  int rows = static_cast<int>(Rows.size());
  int firstBody = HeaderRowCount;
  int footStart = FootStartRow >= 0 ? FootStartRow : rows;
  int64_t bottomFrame = FrameBottom;
  // Room kept at the page bottom for the repeated foot: a foot of 30 with spacing 2 and a frame of
  // 1 takes 38.
  int64_t footerRoom = FootStartRow >= 0 ? int64_t{FootHeight} + CellSpacing + bottomFrame + 5 : 0;
  auto rowTop = [&](int i) { return int64_t{DrawY} + rowTops_[static_cast<std::size_t>(i)]; };
  // The body from the first row not yet printed; then the next part.
  auto body = [&](int64_t from) {
    // Skips the rows that ended at or above the last page's bottom. A row that was cut there is
    // drawn again from its own top, so its lower part appears on this page.
    int start = firstBody;
    while (start < footStart && rowTop(start) + Rows[static_cast<std::size_t>(start)]->RowHeight <= from) ++start;
    int64_t end = footStart < rows ? rowTop(footStart) : int64_t{DrawY} + SectionHeight;
    if (end <= pass.PageBottom) {
      DrawRows(canvas, clip, x, start, footStart, Sat(rowTop(start)));
      return true;  // the rest fits
    }
    pass.PageBottom = Sat(pass.PageBottom - footerRoom);
    DrawRows(canvas, clip, x, start, footStart, Sat(rowTop(start)));
    // Read only after the rows are drawn, because DrawRows may have moved the page bottom up; the
    // next stretch of body continues from here.
    BkBottom = pass.PageBottom;
    return false;
  };
  // One of the two branches applies, since headOrFoot_ requires a head or a foot.
  auto afterBody = [&] {
    if (FootStartRow >= 0) {
      TablePartRec.TablePart = TTablePart::DoFoot;
      TablePartRec.PartStart = Sat(int64_t{DrawY} + FootOffset);
      TablePartRec.PartHeight = Sat(int64_t{FootHeight} + bottomFrame + std::max(2 * CellSpacing, CellSpacing + 1));
    } else if (HeaderRowCount > 0) {
      TablePartRec.TablePart = TTablePart::DoHead;
      TablePartRec.PartStart = Sat(int64_t{DrawY} - FrameTop);
      TablePartRec.PartHeight = Sat(int64_t{HeaderHeight} + FrameTop);
    }
  };
  switch (TablePartRec.TablePart) {
    case TTablePart::Normal: {
      // While this is set, Draw sends no other table through the printing in parts.
      pass.PrintingTable = this;
      if (int64_t{DrawY} + SectionHeight <= pass.PageBottom) {
        DrawRows(canvas, clip, x, 0, rows, DrawY);
        pass.PrintingTable = nullptr;
        return;
      }
      // The table should not start with less than its head, foot and first body row. At 900 with
      // 110 for these and a page bottom of 1000, the page ends before the table and the part stays
      // Normal, so it starts afresh on the next page. If they would not fit a whole page either,
      // it starts here.
      int64_t first = int64_t{HeaderHeight} + FootHeight + FirstBodyRowHeight();
      if (DrawY - st > clip.Top && int64_t{DrawY} + first > pass.PageBottom && first < clip.Height()) {
        pass.PageBottom = Sat(int64_t{DrawY} + CellSpacing / 2);
        pass.PageShortened = true;
        return;
      }
      pass.PageBottom = Sat(pass.PageBottom - footerRoom);
      DrawRows(canvas, clip, x, 0, footStart, DrawY);
      BkBottom = pass.PageBottom;
      afterBody();
      return;
    }
    case TTablePart::DoHead:
      // The head rows are drawn at their own place in the document, not at the place of the
      // current body rows.
      DrawRows(canvas, clip, x, 0, HeaderRowCount, DrawY);
      TablePartRec.TablePart = TTablePart::DoBody1;
      TablePartRec.PartStart = Sat(int64_t{BkBottom} - 1);
      TablePartRec.FootHeight = Sat(std::max(CellSpacing, 1) + int64_t{FootHeight} + bottomFrame);
      return;
    case TTablePart::DoBody1:
    case TTablePart::DoBody2: {
      bool next = TablePartRec.TablePart == TTablePart::DoBody2;
      if (body(BkBottom)) {
        TablePartRec.TablePart = TTablePart::Normal;
        if (next) pass.PrintingTable = nullptr;
        // The foot closes the table on this page.
        if (FootStartRow >= 0) DrawRows(canvas, clip, x, footStart, rows, Sat(rowTop(footStart)));
        pass.PrintingTable = nullptr;
        return;
      }
      afterBody();
      return;
    }
    case TTablePart::DoFoot:
      DrawRows(canvas, clip, x, footStart, rows, Sat(rowTop(footStart)));
      if (HeaderRowCount > 0) {
        TablePartRec.TablePart = TTablePart::DoHead;
        TablePartRec.PartStart = Sat(int64_t{DrawY} - FrameTop);
        TablePartRec.PartHeight = Sat(int64_t{HeaderHeight} + FrameTop);
      } else {
        // Without a head to repeat, the body follows the foot directly, from one pixel above where
        // it stopped.
        TablePartRec.TablePart = TTablePart::DoBody3;
        TablePartRec.PartStart = Sat(int64_t{BkBottom} - 1);
        TablePartRec.FootHeight = Sat(std::max(CellSpacing, 1) + int64_t{FootHeight});
      }
      return;
    case TTablePart::DoBody3:
      if (body(BkBottom)) {
        TablePartRec.TablePart = TTablePart::Normal;
        pass.PrintingTable = nullptr;
        return;
      }
      afterBody();
      return;
  }
}

int32_t ThtmlTable::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
                         int32_t yRef) {
  TNestingScope nesting(doc_);
  DrawX = Sat(int64_t{x} + Indent);
  // The bottom comes from the layout alone, so the caller gets the same value whether or not
  // anything is painted.
  int32_t result = Sat(int64_t{DrawY} + SectionHeight);
  if (!doc_) return result;
  int64_t st = doc_->ScrollTop();
  bool printing = doc_->Printing();
  bool visible = int64_t{DrawY} + SectionHeight - st >= clip.Top && int64_t{DrawY} - st < clip.Bottom;
  if (!visible && !printing) return result;
  TPrintPass& pass = doc_->PrintPass();
  // Only an outermost table repeats its head and foot; nested tables, and others met while one is
  // printed in parts, draw their rows plainly below.
  if (printing && doc_->Tables.NestLevel == 1 && headOrFoot_ && DrawY < pass.PageBottom &&
      (!pass.PrintingTable || pass.PrintingTable == this)) {
    DrawPrinted(canvas, clip, DrawX);
    return result;
  }
  DrawRows(canvas, clip, DrawX, 0, static_cast<int>(Rows.size()), DrawY);
  return result;
}

}  // namespace htmlengine
