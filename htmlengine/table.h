// HTML tables: the grid of rows and cells the table builder fills, made
// regular (fillers under spans), measured column by column, given its
// column widths and row heights, laid out cell by cell, painted with
// backgrounds and frames, and cut at page ends when printed, with head and
// foot rows repeated on every page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/background_tiles.h"
#include "htmlengine/cells.h"
#include "htmlengine/section_base.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/style_props.h"
#include "htmlengine/table_widths.h"

namespace htmlengine {

class TAttributeList;
class TImageObj;
class TLayoutDocument;
class TProperties;

// A COL or COLGROUP column: its width (pixels or tenths of a percent).
struct TColObj {
  int32_t ColWidth = 0;
  bool ColAsPercent = false;
  std::string ColAlign;
  uint8_t ColVAlign = 0;
};

// Where a printed table stands across pages.
enum class TTablePart : uint8_t { Normal = 0, DoHead = 1, DoBody1 = 2, DoBody2 = 3, DoBody3 = 4, DoFoot = 5 };

struct TTablePartRec {
  TTablePart TablePart = TTablePart::Normal;
  int32_t PartStart = 0, PartHeight = 0, FootHeight = 0;
};

// The frames' colours when BORDERCOLOR gives none: the system's button
// highlight and shadow.
constexpr uint32_t kDefaultBorderLight = kSystemColorBit | 20, kDefaultBorderDark = kSystemColorBit | 16;

// Row groups.
enum : uint8_t { rpHead = 0, rpBody = 1, rpFoot = 2 };
// Vertical alignment of cells.
enum : uint8_t { vaTop = 1, vaMiddle = 2, vaBaseline = 3, vaBottom = 4 };

class TCellObj {
 public:
  // A cell of an element, its content empty for the builder to fill.
  TCellObj(TLayoutDocument* document, TProperties& properties, const TAttributeList* attributes, uint8_t vAlign);
  // A copy for another document; backgrounds only when it prints them.
  TCellObj(TLayoutDocument* document, const TCellObj& source);
  ~TCellObj();
  TCellObj(const TCellObj&) = delete;
  TCellObj& operator=(const TCellObj&) = delete;

  int32_t ColSpan = 1, RowSpan = 1;
  int32_t Wd = 0, Ht = 0;  // with the cell spacing and spans, from layout
  int32_t VSize = 0;       // content height
  int32_t SpecHt = 0, SpecHtPercent = 0;
  int32_t YIndent = 0;  // from the vertical alignment
  uint8_t VAlign = vaMiddle;
  int32_t SpecWd = 0;  // pixels, or tenths of a percent
  bool SpecWdIsPercent = false;
  int32_t EmSize = 0, ExSize = 0;
  PositionRecArray BkPos{};
  int32_t PadTop = 0, PadRight = 0, PadBottom = 0, PadLeft = 0;
  int32_t BrdTop = 0, BrdRight = 0, BrdBottom = 0, BrdLeft = 0;
  int32_t HzSpace = 0, VrSpace = 0;
  bool HasBorderStyle = false;  // a CSS border of its own
  std::unique_ptr<TCellObjCell> Cell;
  bool NeedDoImageStuff = false;
  std::unique_ptr<TImageObj> BGImage;
  TBackgroundTiles Tiles;
  TMarginArray MargArray{};
  TBoxArray MargArrayO{};
  bool BreakBefore = false, BreakAfter = false, KeepIntact = false;
  // The cell's paddings, unset ones marked -1 until the table sets them.
  bool PaddingsSet[4] = {false, false, false, false};
};

// One row: its cells in column order, null where a filler stands under
// the span of a cell to the left or above.
class TCellList {
 public:
  TCellList(const TAttributeList* attributes, TProperties& properties);
  TCellList(TLayoutDocument* document, const TCellList& source);
  ~TCellList();

  // Adds a cell of the row (the builder's, in order): the row's page
  // breaks and specified height pass to it.
  void Add(std::unique_ptr<TCellObj> cell);
  int Count() const { return static_cast<int>(Cells.size()); }

  std::vector<std::unique_ptr<TCellObj>> Cells;
  int32_t RowHeight = 0;
  int32_t RowSpecHt = 0, RowSpecHtPercent = 0;
  int32_t SpannedHeight = 0;
  bool HasBackground = false;
  uint32_t BackgroundColor = kNoColor;
  std::string BackgroundImage;
  PositionRecArray BkPos{};
  bool BreakBefore = false, BreakAfter = false, KeepIntact = false;
  uint8_t RowType = rpBody;
};

class ThtmlTable : public TSectionBase {
 public:
  ThtmlTable(TLayoutDocument* document, const TAttributeList* attributes, TProperties& properties);
  ~ThtmlTable() override;

  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  void AddColumn(int32_t width, bool percent, const std::string& align, uint8_t vAlign);
  // Makes the grid regular once; later calls return at once.
  void Initialize();

  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;

  void CopySelectedText() override;
  uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                    TFormControlObj*& control, std::string& title) override;
  bool FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) override;
  int32_t FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY, int32_t& caretHeight,
                       bool& insideText) override;
  int32_t FindText(int32_t start, const std::u16string& text, bool matchCase) override;
  int32_t FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) override;
  int32_t DocPosToSourcePos(int32_t docPos) override;
  int32_t SourcePosToDocPos(int32_t sourcePos, bool takePreceding) override;
  bool CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) override;
  bool GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) override;

  // The table has head or foot rows besides its body rows.
  bool HeadOrFoot() const { return headOrFoot_; }
  // The first body row's height (0 before layout or without one).
  int32_t FirstBodyRowHeight() const;

  TTablePartRec TablePartRec;
  int32_t HeaderHeight = 0, HeaderRowCount = 0, FootHeight = 0;
  int32_t FootStartRow = -1, FootOffset = 0;
  int32_t BkBottom = 0;  // the saved page bottom while printing
  std::vector<std::unique_ptr<TCellList>> Rows;
  bool Initialized = false;
  int32_t Indent = 0;
  int32_t BorderWidth = 0;
  int32_t NumCols = 0;
  int32_t TableWidth = 0;
  int32_t SpecWidth = 0;  // pixels, set by the table block; 0 none
  bool UseAbsolute = false;
  int32_t TableHeight = 0;
  int32_t CellPadding = 1, CellSpacing = 2;
  uint32_t BorderColorLight, BorderColorDark;
  int32_t DrawX = 0;
  bool HasBackground = false;  // told by the table block
  uint32_t BackgroundColor = kNoColor;
  bool Floating = false;
  std::vector<TColObj> ColInfo;
  std::vector<int32_t> Widths, MaxWidths, MinWidths, Heights, Percents;
  // The top and bottom frame the table block draws around the table.
  int32_t FrameTop = 0, FrameBottom = 0;

 private:
  ThtmlTable(TLayoutDocument* document, const ThtmlTable& source);
  // The columns measured from the cells, with percentages against
  // reference or with pixel widths; kept for the rest of the layout.
  const TableWidths::TColumns& Measured(TSectionCanvas& canvas, bool percent, int32_t reference);
  void FindRowHeights(TSectionCanvas& canvas, int32_t availableHeight);
  void DrawRow(TSectionCanvas& canvas, const TRect& clip, int row, int32_t x, int32_t y);
  void DrawRows(TSectionCanvas& canvas, const TRect& clip, int32_t x, int first, int last, int32_t y);
  void DrawPrinted(TSectionCanvas& canvas, const TRect& clip, int32_t x);
  // The cell whose drawn place holds (x, y); null when none.
  TCellObj* CellAt(int32_t x, int32_t y) const;

  TLayoutDocument* doc_;
  TableWidths::TColumns columns_;
  int32_t measuredLayout_ = -1, measuredReference_ = 0;
  bool measuredPercent_ = false;
  bool heightsDone_ = false;
  bool headOrFoot_ = false;
  std::vector<int32_t> rowTops_;  // Y of each row from the table top
  int32_t* firstLineTarget_ = nullptr;
};

}  // namespace htmlengine
