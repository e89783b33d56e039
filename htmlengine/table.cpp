// Tables: rows and cells from their attributes and styles, copies for
// printing, the grid made regular, and the questions the cells answer.
#include "htmlengine/table.h"

#include <algorithm>

#include "htmlengine/attributes.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// Spans beyond these are cut: a column span makes that many fillers in
// its row, and the whole grid is kept within kMaxGridSlots places.
constexpr int32_t kMaxColSpan = 1000, kMaxRowSpan = 65534;
constexpr int64_t kMaxGridSlots = 4 * 1024 * 1024;

bool IsPercentText(const std::string& s) { return s.find('%') != std::string::npos; }

bool AttributeColor(const TAttribute& a, uint32_t& color) { return StyleUn::ParseColor(a.Name, false, color); }

// Box arrays begin at property kBoxFirst, so the property index is shifted by it. prop must be one
// of the box properties.
const TStyleValue& BoxValue(const TBoxArray& box, int prop) { return box[static_cast<std::size_t>(prop - kBoxFirst)]; }

}  // namespace

// ---- TCellObj

TCellObj::TCellObj(TLayoutDocument* document, TProperties& properties, const TAttributeList* attributes, uint8_t vAlign)
    : VAlign(vAlign), Cell(std::make_unique<TCellObjCell>(document)) {
  // Attributes are read first and the style values after them, so where both give a width, height,
  // colour, image or alignment, a usable style value wins.
  Cell->OwnerTag = properties.PropTag;
  // Held as text until the style has been asked too, so that only the image finally chosen gets an
  // image object.
  std::string background;
  if (attributes)
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Which) {
        case HrefSy: Cell->Url = a.Name; break;
        case TargetSy: Cell->Target = a.Name; break;
        case BGColorSy: {
          uint32_t c;
          if (AttributeColor(a, c)) {
            Cell->BackgroundColor = c;
            Cell->HasBackground = true;
          }
          break;
        }
        case BackgroundSy: background = a.Name; break;
        case ColSpanSy:
          // Values of 1 or less leave the default span; 5000 is cut to 1000. Initialize cuts spans
          // further to fit the grid.
          if (a.Value > 1) ColSpan = std::min(a.Value, kMaxColSpan);
          break;
        case RowSpanSy:
          if (a.Value > 1) RowSpan = std::min(a.Value, kMaxRowSpan);
          break;
        case WidthSy:
          if (IsPercentText(a.Name)) {
            // Percentage widths are kept in tenths of a percent: 25 becomes 250, and 150 is first
            // cut to 100 and becomes 1000. SpecWdIsPercent tells this unit from pixels.
            SpecWd = std::clamp(a.Value, 1, 100) * 10;
            SpecWdIsPercent = true;
          } else if (a.Value > 0) {
            SpecWd = a.Value;
            SpecWdIsPercent = false;
          }
          break;
        case HeightSy:
          // Unlike widths, percentage heights stay in whole percent and have a field of their own,
          // so a pixel height and a percentage can both be set.
          if (IsPercentText(a.Name)) SpecHtPercent = std::clamp(a.Value, 0, 100);
          else SpecHt = std::max(a.Value, 0);
          break;
        default: break;
      }
    }
  int align = 0;
  // Other alignments leave the vAlign handed in by the caller.
  if (properties.GetVertAlign(align) && (align == vaTop || align == vaMiddle || align == vaBottom))
    VAlign = static_cast<uint8_t>(align);
  // Needed by the length conversions below. They are taken as they stand in properties, whose
  // Font() call is what measures them.
  EmSize = properties.EmSize;
  ExSize = properties.ExSize;
  // MargArrayO keeps the style values as given; MargArray further down receives the pixel values
  // converted from them.
  MargArrayO = properties.GetBoxArray();
  const TStyleValue& width = BoxValue(MargArrayO, Width);
  if (width.IsText()) {
    double n = 0;
    std::string unit;
    StyleUn::SplitNumber(width.AsText(), n, unit);
    if (unit == "%") {
      // 33.3% becomes 333 tenths. Values of 0%, 100% or beyond are passed over here, and a width
      // from the attribute stays.
      if (n > 0 && n < 100) {
        SpecWd = StyleUn::RoundSaturated(n * 10);
        SpecWdIsPercent = true;
      }
    } else if (int32_t px = StyleUn::LengthToPixels(width.AsText(), false, 0, EmSize, ExSize, 0); px > 0) {
      SpecWd = px;
      SpecWdIsPercent = false;
    }
  }
  const TStyleValue& height = BoxValue(MargArrayO, Height);
  // A percentage height in the style is passed over; SpecHtPercent comes from the HEIGHT attribute
  // or, through TCellList::Add, from the row.
  if (height.IsText() && !IsPercentText(height.AsText())) {
    int32_t px = StyleUn::LengthToPixels(height.AsText(), false, 0, EmSize, ExSize, 0);
    if (px > 0) SpecHt = px;
  }
  if (uint32_t c = properties.GetBackgroundColor(); c != kNoColor) {
    Cell->BackgroundColor = c;
    Cell->HasBackground = true;
  }
  std::string url;
  if (properties.GetBackgroundImage(url) && !url.empty()) background = url;
  if (!background.empty()) {
    BGImage = std::make_unique<TImageObj>(document, background);
    BkPos = properties.GetBackgroundPos(EmSize, ExSize);
  }
  // Relies on the four border styles standing next to each other in PropIndices. One set, non-zero
  // style is enough, and it keeps Initialize from giving the cell the table's default borders.
  for (int p = BorderTopStyle; p <= BorderLeftStyle; ++p) {
    const TStyleValue& v = BoxValue(MargArrayO, p);
    if (v.IsInt() && v.AsInt() != 0) HasBorderStyle = true;
  }
  int autoCount = 0;
  StyleUn::ConvertMargins(MargArrayO, 0, 0, EmSize, ExSize, MargArray, autoCount);
  std::array<int32_t, 4> pads{};
  StyleUn::ConvertPaddings(MargArrayO, EmSize, ExSize, pads);
  // A side that is still negative counts as not given; Initialize replaces it with the table's
  // CellPadding.
  PadTop = pads[0], PadRight = pads[1], PadBottom = pads[2], PadLeft = pads[3];
  // The border widths are read from MargArray, so ConvertMargins must have filled it first.
  BrdTop = MargArray[BorderTopWidth - kBoxFirst];
  BrdRight = MargArray[BorderRightWidth - kBoxFirst];
  BrdBottom = MargArray[BorderBottomWidth - kBoxFirst];
  BrdLeft = MargArray[BorderLeftWidth - kBoxFirst];
  properties.GetPageBreaks(BreakBefore, BreakAfter, KeepIntact);
  Cell->Title = properties.PropTitle;
}

// Copies a cell for another document. Sizes and spans are taken over as already worked out, while
// the contents are copied into a new TCellObjCell tied to that document, so the two cells share no
// content object.
TCellObj::TCellObj(TLayoutDocument* document, const TCellObj& s)
    : ColSpan(s.ColSpan),
      RowSpan(s.RowSpan),
      Wd(s.Wd),
      Ht(s.Ht),
      VSize(s.VSize),
      SpecHt(s.SpecHt),
      SpecHtPercent(s.SpecHtPercent),
      YIndent(s.YIndent),
      VAlign(s.VAlign),
      SpecWd(s.SpecWd),
      SpecWdIsPercent(s.SpecWdIsPercent),
      EmSize(s.EmSize),
      ExSize(s.ExSize),
      BkPos(s.BkPos),
      PadTop(s.PadTop),
      PadRight(s.PadRight),
      PadBottom(s.PadBottom),
      PadLeft(s.PadLeft),
      BrdTop(s.BrdTop),
      BrdRight(s.BrdRight),
      BrdBottom(s.BrdBottom),
      BrdLeft(s.BrdLeft),
      HzSpace(s.HzSpace),
      VrSpace(s.VrSpace),
      HasBorderStyle(s.HasBorderStyle),
      Cell(std::make_unique<TCellObjCell>(document, *s.Cell)),
      MargArray(s.MargArray),
      MargArrayO(s.MargArrayO),
      BreakBefore(s.BreakBefore),
      BreakAfter(s.BreakAfter),
      KeepIntact(s.KeepIntact) {
  // Without a document, backgrounds count as switched off. The colour is then cleared along with
  // the flag, and no image is copied.
  bool backgrounds = document && document->PrintTableBackground();
  if (!backgrounds) {
    Cell->HasBackground = false;
    Cell->BackgroundColor = kNoColor;
  } else if (s.BGImage) {
    auto copy = s.BGImage->CreateCopy(document);
    // CreateCopy hands back a more general pointer; the cast relies on the copy of a TImageObj
    // being one too. release() passes ownership on, so only BGImage deletes it.
    BGImage.reset(static_cast<TImageObj*>(copy.release()));
    NeedDoImageStuff = true;
  }
}

TCellObj::~TCellObj() = default;

// ---- TCellList

TCellList::TCellList(const TAttributeList* attributes, TProperties& properties) {
  if (attributes)
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Which) {
        case BGColorSy: {
          uint32_t c;
          if (AttributeColor(a, c)) BackgroundColor = c, HasBackground = true;
          break;
        }
        case BackgroundSy: BackgroundImage = a.Name; break;
        case HeightSy:
          if (IsPercentText(a.Name)) RowSpecHtPercent = std::clamp(a.Value, 0, 100);
          else RowSpecHt = std::max(a.Value, 0);
          break;
        default: break;
      }
    }
  // As in the cells, the style's colour and image replace those of the attributes.
  if (uint32_t c = properties.GetBackgroundColor(); c != kNoColor) BackgroundColor = c, HasBackground = true;
  std::string url;
  if (properties.GetBackgroundImage(url) && !url.empty()) BackgroundImage = url;
  // The row keeps only the image's address and position; Initialize makes an image object for each
  // cell that has none of its own.
  if (!BackgroundImage.empty()) BkPos = properties.GetBackgroundPos(properties.EmSize, properties.ExSize);
  properties.GetPageBreaks(BreakBefore, BreakAfter, KeepIntact);
}

TCellList::TCellList(TLayoutDocument* document, const TCellList& s)
    : RowHeight(s.RowHeight),
      RowSpecHt(s.RowSpecHt),
      RowSpecHtPercent(s.RowSpecHtPercent),
      SpannedHeight(s.SpannedHeight),
      HasBackground(s.HasBackground),
      BackgroundColor(s.BackgroundColor),
      BackgroundImage(s.BackgroundImage),
      BkPos(s.BkPos),
      BreakBefore(s.BreakBefore),
      BreakAfter(s.BreakAfter),
      KeepIntact(s.KeepIntact),
      RowType(s.RowType) {
  Cells.reserve(s.Cells.size());
  // Empty places are copied as empty places, because a cell's index in the row is its column.
  for (const auto& c : s.Cells) Cells.push_back(c ? std::make_unique<TCellObj>(document, *c) : nullptr);
}

TCellList::~TCellList() = default;

void TCellList::Add(std::unique_ptr<TCellObj> cell) {
  if (!cell) return;
  // One cell asking for a page break, or to be kept whole, is enough to set it for the row.
  BreakBefore = BreakBefore || cell->BreakBefore;
  BreakAfter = BreakAfter || cell->BreakAfter;
  KeepIntact = KeepIntact || cell->KeepIntact;
  // The row's height only raises the cell's: with a row height of 40, a cell of 25 becomes 40 and
  // one of 60 stays. The row's percentage is used only when it has no pixel height.
  if (RowSpecHt > 0) cell->SpecHt = std::max(cell->SpecHt, RowSpecHt);
  else if (RowSpecHtPercent > 0) cell->SpecHtPercent = std::max(cell->SpecHtPercent, RowSpecHtPercent);
  Cells.push_back(std::move(cell));
}

// ---- ThtmlTable

ThtmlTable::ThtmlTable(TLayoutDocument* document, const TAttributeList* attributes, TProperties& properties)
    : TSectionBase(document),
      BorderColorLight(kDefaultBorderLight),
      BorderColorDark(kDefaultBorderDark),
      doc_(document) {
  if (attributes)
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      // Set by AttributeColor and read only when that returns true.
      uint32_t c;
      switch (a.Which) {
        case BorderSy: BorderWidth = std::clamp(a.Value, 0, 100); break;
        case CellSpacingSy:
          // -1 is accepted because it is also the value used for collapsed borders; anything lower
          // leaves the default. 60 is cut to 40.
          if (a.Value >= -1) CellSpacing = std::min(a.Value, 40);
          break;
        case CellPaddingSy:
          if (a.Value >= 0) CellPadding = std::min(a.Value, 50);
          break;
        case BorderColorSy:
          // Attributes take effect in the order written, so this one overrides a light or dark
          // colour given before it, and a later light or dark colour overrides its half.
          if (AttributeColor(a, c)) BorderColorLight = BorderColorDark = c;
          break;
        case BorderColorLightSy:
          if (AttributeColor(a, c)) BorderColorLight = c;
          break;
        case BorderColorDarkSy:
          if (AttributeColor(a, c)) BorderColorDark = c;
          break;
        default: break;
      }
    }
  // Comes after the attributes so that a collapsing style overrides CELLSPACING.
  if (properties.Collapse()) CellSpacing = -1;
}

// Copies the table with its layout figures and rows. Initialized comes along with the grid, so
// Initialize returns at once on the copy of a table that has been through it.
ThtmlTable::ThtmlTable(TLayoutDocument* document, const ThtmlTable& s)
    : TSectionBase(document, s),
      HeaderHeight(s.HeaderHeight),
      HeaderRowCount(s.HeaderRowCount),
      FootHeight(s.FootHeight),
      FootStartRow(s.FootStartRow),
      FootOffset(s.FootOffset),
      Initialized(s.Initialized),
      Indent(s.Indent),
      BorderWidth(s.BorderWidth),
      NumCols(s.NumCols),
      TableWidth(s.TableWidth),
      SpecWidth(s.SpecWidth),
      UseAbsolute(s.UseAbsolute),
      TableHeight(s.TableHeight),
      CellPadding(s.CellPadding),
      CellSpacing(s.CellSpacing),
      BorderColorLight(s.BorderColorLight),
      BorderColorDark(s.BorderColorDark),
      HasBackground(s.HasBackground && document && document->PrintTableBackground()),
      BackgroundColor(s.BackgroundColor),
      Floating(s.Floating),
      FrameTop(s.FrameTop),
      FrameBottom(s.FrameBottom),
      doc_(document),
      headOrFoot_(s.headOrFoot_) {
  Rows.reserve(s.Rows.size());
  for (const auto& r : s.Rows) Rows.push_back(std::make_unique<TCellList>(document, *r));
  // The column and row figures get the right sizes but start at zero instead of the source's
  // values. CellAt reads Widths, so it needs them filled in again on the copy.
  std::size_t n = static_cast<std::size_t>(std::max(NumCols, 0));
  Widths.assign(n, 0);
  MaxWidths.assign(n, 0);
  MinWidths.assign(n, 0);
  Percents.assign(n, 0);
  Heights.assign(Rows.size(), 0);
}

ThtmlTable::~ThtmlTable() = default;

std::unique_ptr<TSectionBase> ThtmlTable::CreateCopy(TSectionDocument* document) const {
  // Gives null when the document is not a TLayoutDocument; the copy constructors then leave out
  // the backgrounds. SetDocument still receives the document as passed.
  auto* target = dynamic_cast<TLayoutDocument*>(document);
  auto copy = std::unique_ptr<ThtmlTable>(new ThtmlTable(target, *this));
  copy->SetDocument(document);
  return copy;
}

// Columns are collected in call order until Initialize applies and clears them; one added later
// has no effect on the cells. The width goes into SpecWd unchanged, so a percentage is expected in
// tenths, 25% as 250.
void ThtmlTable::AddColumn(int32_t width, bool percent, const std::string& align, uint8_t vAlign) {
  ColInfo.push_back({width, percent, align, vAlign});
}

// Makes the grid regular in three passes: cells get the table's and row's defaults and their
// column fillers, row spans get fillers in the rows below, and trailing columns without a cell are
// removed. Column widths are applied last, when each index is final. A null entry is a place
// covered by a span. Later calls do nothing.
void ThtmlTable::Initialize() {
  if (Initialized) return;
  Initialized = true;
  const int32_t rowCount = static_cast<int32_t>(Rows.size());
  // Places used in the whole grid so far, held against kMaxGridSlots in this pass and the next.
  int64_t slots = 0;
  // The cells themselves, and the fillers after every column span.
  for (int32_t r = 0; r < rowCount; ++r) {
    TCellList& row = *Rows[static_cast<std::size_t>(r)];
    std::vector<std::unique_ptr<TCellObj>> cells;
    cells.reserve(row.Cells.size());
    for (auto& cell : row.Cells) {
      if (!cell) continue;
      if (row.HasBackground && !cell->Cell->HasBackground) {
        cell->Cell->HasBackground = true;
        cell->Cell->BackgroundColor = row.BackgroundColor;
      }
      int32_t* pads[4] = {&cell->PadTop, &cell->PadRight, &cell->PadBottom, &cell->PadLeft};
      // Must come before the sums below, which would otherwise add the negative marks.
      for (int32_t* p : pads)
        if (*p < 0) *p = CellPadding;
      // A table border gives each cell without a border style at least one pixel per side; wider
      // sides keep their width.
      if (BorderWidth > 0 && !cell->HasBorderStyle) {
        cell->BrdTop = std::max(cell->BrdTop, 1);
        cell->BrdRight = std::max(cell->BrdRight, 1);
        cell->BrdBottom = std::max(cell->BrdBottom, 1);
        cell->BrdLeft = std::max(cell->BrdLeft, 1);
      }
      // Added in 64 bits, since four large 32-bit values could overflow before Sat cuts the
      // result. Paddings of 2 and borders of 1 give 6.
      cell->HzSpace = Sat(int64_t{cell->PadLeft} + cell->BrdLeft + cell->BrdRight + cell->PadRight);
      cell->VrSpace = Sat(int64_t{cell->PadTop} + cell->BrdTop + cell->BrdBottom + cell->PadBottom);
      if (!row.BackgroundImage.empty() && !cell->BGImage) {
        cell->BGImage = std::make_unique<TImageObj>(doc_, row.BackgroundImage);
        cell->BkPos = row.BkPos;
      }
      if (cell->SpecWd > 0 && !cell->SpecWdIsPercent) UseAbsolute = true;
      // A span may not reach past the last row: with 5 rows, a span of 4 starting in row 3 becomes
      // 2.
      cell->RowSpan = std::max(1, std::min(cell->RowSpan, rowCount - r));
      // Places still free, but at least one, so a real cell is kept even when the grid is full.
      // With 4,194,300 places used, a span of 10 is cut to 4.
      int64_t room = std::max<int64_t>(1, kMaxGridSlots - slots - static_cast<int64_t>(cells.size()));
      cell->ColSpan = static_cast<int32_t>(std::min<int64_t>(std::max(cell->ColSpan, 1), room));
      // Worked out before the move, after which cell is null.
      int32_t fillers = cell->ColSpan - 1;
      cells.push_back(std::move(cell));
      for (int32_t k = 0; k < fillers; ++k) cells.push_back(nullptr);
    }
    slots += static_cast<int64_t>(cells.size());
    row.Cells = std::move(cells);
  }
  // Fillers under row spans, row by row: each place a cell above still
  // covers takes one before the row's own cells go on; places past the
  // row's end are appended.
  std::vector<int32_t> covered;  // rows each column is still covered for
  // A cell with RowSpan 3 in row 0 leaves a count of 2 for its column. Row 1 gets a filler and the
  // count drops to 1, row 2 gets one and it drops to 0, and row 3 is free again.
  for (int32_t r = 0; r < rowCount; ++r) {
    TCellList& row = *Rows[static_cast<std::size_t>(r)];
    bool any = std::any_of(covered.begin(), covered.end(), [](int32_t v) { return v > 0; });
    if (any) {
      std::vector<std::unique_ptr<TCellObj>> merged;
      merged.reserve(row.Cells.size() + covered.size());
      std::size_t col = 0;
      for (auto& cell : row.Cells) {
        while (col < covered.size() && covered[col] > 0 && slots < kMaxGridSlots) {
          merged.push_back(nullptr);
          ++col, ++slots;
        }
        merged.push_back(std::move(cell));
        ++col;
      }
      for (; col < covered.size(); ++col)
        if (covered[col] > 0 && slots < kMaxGridSlots) merged.push_back(nullptr), ++slots;
      row.Cells = std::move(merged);
    }
    // This row has now been served. Counting down must come before the row's own spans are
    // entered, or those would lose a row at once.
    for (int32_t& v : covered)
      if (v > 0) --v;
    // Runs on the merged row, because only there does the index equal the column.
    for (std::size_t c = 0; c < row.Cells.size(); ++c) {
      const TCellObj* cell = row.Cells[c].get();
      if (!cell || cell->RowSpan <= 1) continue;
      std::size_t to = c + static_cast<std::size_t>(cell->ColSpan);
      if (covered.size() < to) covered.resize(to, 0);
      // A cell at column 2 with ColSpan 2 and RowSpan 3 sets columns 2 and 3 to 2. The larger
      // count stays where spans overlap.
      for (std::size_t k = c; k < to; ++k) covered[k] = std::max(covered[k], cell->RowSpan - 1);
    }
  }
  // Trailing columns of nothing but fillers go, and the spans over them
  // shrink.
  auto longest = [this] {
    std::size_t n = 0;
    for (const auto& row : Rows) n = std::max(n, row->Cells.size());
    return n;
  };
  std::size_t cols = longest();
  // The last real cell of each row, or -1 for a row without one. It stays true during the loop
  // below, which removes nothing but fillers.
  std::vector<int64_t> lastReal(Rows.size(), -1);
  for (std::size_t r = 0; r < Rows.size(); ++r)
    for (std::size_t c = 0; c < Rows[r]->Cells.size(); ++c)
      if (Rows[r]->Cells[c]) lastReal[r] = static_cast<int64_t>(c);
  // Take a row with one cell of ColSpan 3 above a row of two cells. Column 2 holds only a filler,
  // so it goes and the span becomes 2; column 1 then holds a real cell and the loop stops. Rows
  // shorter than cols have no say.
  while (cols > 0) {
    bool onlyFillers = true;
    for (const auto& row : Rows)
      if (row->Cells.size() == cols && row->Cells[cols - 1]) onlyFillers = false;
    if (!onlyFillers) break;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
      auto& cells = Rows[r]->Cells;
      if (cells.size() != cols) continue;
      cells.pop_back();
      if (lastReal[r] >= 0) {
        TCellObj& cover = *cells[static_cast<std::size_t>(lastReal[r])];
        // Shrinks the span only if it reached into the removed column, and never below 1.
        if (lastReal[r] + cover.ColSpan > static_cast<int64_t>(cols - 1) && cover.ColSpan > 1) --cover.ColSpan;
      }
    }
    cols = longest();
  }
  NumCols = static_cast<int32_t>(cols);
  if (!ColInfo.empty()) {
    // A column with a positive width overrides the width of the cell at that index in each row,
    // including a cell that spans further columns. A width of 0 leaves the cell's own.
    for (const auto& row : Rows) {
      std::size_t n = std::min({row->Cells.size(), ColInfo.size(), cols});
      for (std::size_t c = 0; c < n; ++c)
        if (TCellObj* cell = row->Cells[c].get(); cell && ColInfo[c].ColWidth > 0) {
          cell->SpecWd = ColInfo[c].ColWidth;
          cell->SpecWdIsPercent = ColInfo[c].ColAsPercent;
        }
    }
    // Found afresh, since a column may have turned a cell's pixel width into a percentage or the
    // reverse.
    UseAbsolute = false;
    for (const auto& row : Rows)
      for (const auto& cell : row->Cells)
        if (cell && cell->SpecWd > 0 && !cell->SpecWdIsPercent) UseAbsolute = true;
    ColInfo.clear();
  }
  // Sized only now, after the trailing columns are gone, so that there is one entry per remaining
  // column.
  Widths.assign(cols, 0);
  MaxWidths.assign(cols, 0);
  MinWidths.assign(cols, 0);
  Percents.assign(cols, 0);
  Heights.assign(Rows.size(), 0);
}

// ---- Queries

TCellObj* ThtmlTable::CellAt(int32_t x, int32_t y) const {
  // Left and top edges belong to the table, right and bottom edges do not. The sum is done in 64
  // bits so that it cannot overflow.
  if (y < ContentTop || y >= ContentBottom || x < DrawX || x >= int64_t{DrawX} + TableWidth) return nullptr;
  for (const auto& row : Rows) {
    int64_t cx = DrawX;
    for (std::size_t c = 0; c < row->Cells.size() && c < Widths.size(); ++c) {
      // Fillers move the position on as well. With DrawX 10 and two columns of 50, a cell of Wd
      // 100 is found at x 80: its own width is tested, not the column's. Likewise Ht lets a cell
      // be found in the lower rows it spans.
      int64_t next = cx + Widths[c];
      if (const TCellObj* cell = row->Cells[c].get()) {
        int64_t right = cx + cell->Wd;
        int64_t top = cell->Cell->DrawYY;
        if (x >= cx && x < right && y >= top && y < top + cell->Ht) return const_cast<TCellObj*>(cell);
      }
      cx = next;
    }
  }
  return nullptr;
}

uint32_t ThtmlTable::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                              TFormControlObj*& control, std::string& title) {
  // Off the cells, in the spacing for example, the answer is 0 and link, control and title are not
  // touched here.
  TCellObj* cell = CellAt(x, y);
  return cell ? cell->Cell->GetURLAt(canvas, x, y, link, control, title) : 0;
}

bool ThtmlTable::FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) {
  TCellObj* cell = CellAt(x, y);
  return cell && cell->Cell->FindObjectAt(x, y, object, xWithin, yWithin);
}

int32_t ThtmlTable::FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY,
                                 int32_t& caretHeight, bool& insideText) {
  TCellObj* cell = CellAt(x, y);
  return cell ? cell->Cell->FindCursorAt(canvas, x, y, atX, atY, caretHeight, insideText) : -1;
}

namespace {

// The cells' contents in row and column order (or backwards); the first
// answer that is not "none" wins.
template <class F>
auto AskCells(const std::vector<std::unique_ptr<TCellList>>& rows, bool backwards, F ask)
    -> decltype(ask(std::declval<TCellObjCell&>())) {
  using R = decltype(ask(std::declval<TCellObjCell&>()));
  // Skips fillers and reports whether the cell gave an answer; -1 converted to the result type
  // means "none".
  auto answer = [&](const std::unique_ptr<TCellObj>& c, R& out) {
    if (!c) return false;
    out = ask(*c->Cell);
    return out != R(-1);
  };
  R out = R(-1);
  if (!backwards) {
    for (const auto& row : rows)
      for (const auto& c : row->Cells)
        if (answer(c, out)) return out;
  } else {
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
      for (auto c = (*r)->Cells.rbegin(); c != (*r)->Cells.rend(); ++c)
        if (answer(*c, out)) return out;
  }
  return R(-1);
}

}  // namespace

int32_t ThtmlTable::FindText(int32_t start, const std::u16string& text, bool matchCase) {
  // Every cell gets the same start, and the first match in row order ends the search.
  return AskCells(Rows, false, [&](TCellObjCell& c) { return c.FindText(start, text, matchCase); });
}

int32_t ThtmlTable::FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) {
  return AskCells(Rows, true, [&](TCellObjCell& c) { return c.FindTextBackward(start, text, matchCase); });
}

int32_t ThtmlTable::DocPosToSourcePos(int32_t docPos) {
  return AskCells(Rows, false, [&](TCellObjCell& c) { return c.DocPosToSourcePos(docPos); });
}

int32_t ThtmlTable::SourcePosToDocPos(int32_t sourcePos, bool takePreceding) {
  // takePreceding also turns the walk round, so that the last cell with an answer wins instead of
  // the first.
  return AskCells(Rows, takePreceding, [&](TCellObjCell& c) { return c.SourcePosToDocPos(sourcePos, takePreceding); });
}

bool ThtmlTable::CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) {
  // The end is included: with StartPos 100 and Len 20, positions 100 to 120 are passed to the
  // cells. An empty table answers false at once.
  if (Len == 0 || docPos < StartPos || docPos > int64_t{StartPos} + Len) return false;
  // The bool is turned into 1 or -1 because AskCells needs a value for "none", and -1 as a bool
  // would be true.
  return AskCells(Rows, false, [&](TCellObjCell& c) { return c.CursorToXY(canvas, docPos, x, y) ? 1 : -1; }) == 1;
}

bool ThtmlTable::GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) {
  if (Len == 0 || docPos < StartPos || docPos > int64_t{StartPos} + Len) return false;
  return AskCells(Rows, false, [&](TCellObjCell& c) { return c.GetCharAt(docPos, ch, object) ? 1 : -1; }) == 1;
}

void ThtmlTable::CopySelectedText() {
  // Goes row by row, left to right, so the cells are asked in the order of the document's text.
  for (const auto& row : Rows)
    for (const auto& c : row->Cells)
      if (c) c->Cell->CopySelectedText();
}

int32_t ThtmlTable::FirstBodyRowHeight() const {
  // Rows of other types are passed over; 0 means the table has no body row.
  for (const auto& row : Rows)
    if (row->RowType == rpBody) return row->RowHeight;
  return 0;
}

}  // namespace htmlengine
