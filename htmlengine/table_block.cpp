/*
 * Fits an HTML table into its surroundings: one block wraps a ThtmlTable, another pairs that block
 * with a caption. Attributes and CSS are folded into box properties and a width (pixels or tenths
 * of a percent) at construction, then settled against the real available width in layout. The
 * table's SpecWidth has to be set before the cell is measured, because the measuring reads it.
 * With a caption, the outer block calls FindTableWidth first and the table block's
 * FindContentWidth then returns the width kept there. Layout stores the shift past floats that
 * Draw applies again.
 */
#include "htmlengine/table_block.h"

#include <algorithm>

#include "htmlengine/attributes.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/cells.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

bool IsFloat(uint8_t side) { return side == ALeft || side == ARight; }

// Trims and raises only ASCII letters, so ALIGN values compare without regard to case or outer
// blanks.
std::string Upper(const std::string& s) {
  std::string u = Trim(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// ALIGN of a table or a captioned table: centred, or floating left or
// right unless a float is set already.
void TakeAlign(const TAttributeList* attributes, uint8_t& justification, uint8_t& floatSide) {
  const TAttribute* a = attributes ? attributes->Find(AlignSy) : nullptr;
  if (!a) return;
  std::string v = Upper(a->Name);
  // The value 2 is read back in FindContentWidth as centred; 3, which ALIGN never sets here, puts
  // all the free room on the left.
  if (v == "CENTER") justification = 2;
  else if ((v == "LEFT" || v == "RIGHT") && floatSide == 0) floatSide = v == "LEFT" ? ALeft : ARight;
}

}  // namespace

// ---- TTableBlock

TTableBlock::TTableBlock(TLayoutDocument* document, const TAttributeList* attributes, ThtmlTable* table,
                         TCellBasic* ownerCell, TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties, TBlockKind::Table), Table(table) {
  TakeAlign(attributes, Justification, FloatLR);
  if (attributes)
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Which) {
        // The colour is held apart from the box properties; FindContentWidth applies it only where
        // no background colour is set there, so a style wins over BGCOLOR.
        case BGColorSy: BkGnd = StyleUn::ParseColor(a.Name, false, BkColor); break;
        case BackgroundSy:
          // An image already present wins over the attribute. One from the attribute starts from a
          // zeroed position and repeats both ways.
          if (!BGImage && !a.Name.empty()) {
            BGImage = std::make_unique<TImageObj>(document, a.Name);
            BkPos = PositionRecArray{};
            BkPos[0].repeat = BkPos[1].repeat = true;
          }
          break;
        case WidthSy:
          // Percentages are kept in tenths, so "50%" becomes 500. Values outside 1 to 100 are
          // ignored and leave the earlier width standing.
          if (a.Name.find('%') != std::string::npos) {
            if (a.Value >= 1 && a.Value <= 100) {
              WidthAttr = a.Value * 10;
              AsPercent = true;
            }
          } else if (a.Value > 0) {
            WidthAttr = a.Value;
            AsPercent = false;
          }
          break;
        case HeightSy: {
          const std::size_t at = static_cast<std::size_t>(Height - kBoxFirst);
          // HEIGHT only fills a gap: it is taken when the style left the height empty or IntNull,
          // and stored as text so that ConvertMargins reads it like a CSS value.
          const TStyleValue& h = MargArrayO[at];
          if ((h.IsEmpty() || (h.IsInt() && h.AsInt() == IntNull)) && !a.Name.empty())
            MargArrayO.Set(at, TStyleValue::Text(a.Name));
          break;
        }
        // The sign is dropped and the size capped: -60 gives 40.
        case HSpaceSy: HSpace = std::min(std::abs(a.Value), 40); break;
        case VSpaceSy: VSpace = std::min(std::abs(a.Value), 200); break;
        default: break;
      }
    }
  // A BORDER on the table becomes four outset box borders unless CSS gave its own, so the border
  // widths count in Spacing. BorderFromTable then makes DrawBorder paint them in the table's
  // colours.
  if (Table && Table->BorderWidth > 0 && !HasBorderStyle) {
    for (int p = BorderTopWidth; p <= BorderLeftWidth; ++p) {
      MargArrayO.Set(static_cast<std::size_t>(p - kBoxFirst), TStyleValue::Int(Table->BorderWidth));
      // The style of a side lies 8 places after its width in the property order; this loop breaks
      // if that order changes.
      MargArrayO.Set(static_cast<std::size_t>(p + 8 - kBoxFirst), TStyleValue::Int(bssOutset));
    }
    HasBorderStyle = true;
    BorderFromTable = true;
  }
  int autoCount = 0;
  // A first conversion against a nominal 100, enough to read pixel widths below; the width methods
  // convert again with real sizes.
  StyleUn::ConvertMargins(MargArrayO, 100, 100, EmSize, ExSize, MargArray, autoCount);
  const std::size_t widthAt = static_cast<std::size_t>(Width - kBoxFirst);
  // A CSS width overrides the WIDTH attribute handled above. "33.3%" becomes 333 tenths, and a
  // percentage that rounds to 0 counts as no width.
  if (const TStyleValue& width = MargArrayO[widthAt]; width.IsText()) {
    double n = 0;
    std::string unit;
    StyleUn::SplitNumber(width.AsText(), n, unit);
    if (unit == "%") {
      WidthAttr = std::clamp(StyleUn::RoundSaturated(n * 10), 0, 1000);
      AsPercent = WidthAttr > 0;
    } else if (Box(Width) > 0 && Box(Width) != Auto) {
      // WidthAttr keeps the width with padding and borders, while the box property is rewritten
      // without them: 200 with 5 of padding and 1 of border on each side is stored as "188px".
      WidthAttr = Box(Width);
      AsPercent = false;
      MargArrayO.Set(widthAt, TStyleValue::Text(std::to_string(std::max(0, WidthAttr - Spacing())) + "px"));
    }
  }
  CollapseMargins();
  if (IsFloat(FloatLR)) {
    if (Table) Table->Floating = true;
    if (ZOrder == 0) ZOrder = 1;
  }
}

TTableBlock::TTableBlock(TLayoutDocument* document, const TTableBlock& s)
    : TBlock(document, s),
      Table(nullptr),
      WidthAttr(s.WidthAttr),
      AsPercent(s.AsPercent),
      BkColor(s.BkColor),
      BkGnd(s.BkGnd),
      HSpace(s.HSpace),
      VSpace(s.VSpace),
      HasCaption(s.HasCaption),
      BorderFromTable(s.BorderFromTable),
      TableIndent(s.TableIndent),
      captionWidth_(s.captionWidth_) {
  // The table pointer must lead to the copy's own table, not the source's, so it is looked up
  // among the sections of the copied cell.
  for (const auto& section : MyCell->Sections())
    if (auto* t = dynamic_cast<ThtmlTable*>(section.get())) {
      Table = t;
      break;
    }
}

std::unique_ptr<TSectionBase> TTableBlock::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<TTableBlock>(new TTableBlock(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

// Padding and borders on both sides, without margins. The box values must have been converted
// first; the sum is made in 64 bits and then saturated.
int32_t TTableBlock::Spacing() const {
  return Sat(int64_t{Box(PaddingLeft)} + Box(PaddingRight) + Box(BorderLeftWidth) + Box(BorderRightWidth));
}

void TTableBlock::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  int autoCount = 0;
  StyleUn::ConvertMargins(MargArrayO, 0, 400, EmSize, ExSize, MargArray, autoCount);
  // Set before the base class measures the cell. A percentage gives 0, meaning no pixel width,
  // since there is nothing yet to take it from.
  if (Table) Table->SpecWidth = AsPercent ? 0 : std::max(0, Sat(int64_t{WidthAttr} - Spacing()));
  TBlock::GetMinMaxWidth(canvas, minWidth, maxWidth);
  // A pixel width is a floor for both results: at 300, content of 120 to 200 reports 300 and 300,
  // but a minimum of 350 stays 350.
  if (WidthAttr > 0 && !AsPercent) {
    minWidth = std::max(minWidth, WidthAttr);
    maxWidth = std::max(maxWidth, WidthAttr);
  }
}

// Called by the captioned block, which owns the margins, so they are zeroed here and arrive as
// pairMargins. Returns the width with padding and borders, and keeps the content width in
// captionWidth_ for FindContentWidth.
int32_t TTableBlock::FindTableWidth(TSectionCanvas& canvas, int32_t available, int32_t pairMargins) {
  int autoCount = 0;
  StyleUn::ConvertMargins(MargArrayO, available, 0, EmSize, ExSize, MargArray, autoCount);
  Box(MarginLeft) = Box(MarginRight) = Box(MarginTop) = Box(MarginBottom) = 0;
  int64_t spacing = Spacing();
  if (Table) Table->SpecWidth = AsPercent ? 0 : std::max(0, Sat(int64_t{WidthAttr} - spacing));
  int32_t tmin = 0, tmax = 0;
  MyCell->GetMinMaxWidth(canvas, tmin, tmax);
  int64_t width;
  if (WidthAttr == 0) {
    // With 500 available, spacing 10 and margins 20, the room is 470: a widest content of 400 gets
    // 400, one of 600 gets 470, and a minimum of 480 overflows to 480.
    int64_t room = int64_t{available} - spacing - pairMargins;
    width = tmax <= room ? tmax : std::max<int64_t>(tmin, room);
  } else {
    int64_t w = AsPercent ? int64_t{available} * WidthAttr / 1000 : WidthAttr;
    // The width is limited to the space between the margins before the spacing comes off, yet
    // never falls below what the content needs.
    w = std::min<int64_t>(w, int64_t{available} - pairMargins) - spacing;
    width = std::max<int64_t>(w, tmin);
  }
  captionWidth_ = Sat(width);
  return Sat(width + spacing);
}

int32_t TTableBlock::FindContentWidth(TSectionCanvas& canvas, int32_t w, int, int32_t) {
  int32_t& ml = Box(MarginLeft);
  int32_t& mr = Box(MarginRight);
  if (HasCaption) {
    ml = mr = 0;
  } else {
    if (ml == Auto) ml = 0;
    if (mr == Auto) mr = 0;
    // HSPACE and VSPACE act only on floating tables, and only on sides whose margin came out as 0.
    if (IsFloat(FloatLR)) {
      if (ml == 0) ml = HSpace;
      if (mr == 0) mr = HSpace;
      if (Box(MarginTop) == 0) Box(MarginTop) = VSpace;
      if (Box(MarginBottom) == 0) Box(MarginBottom) = VSpace;
    }
  }
  // A reference into the box slot, so that assigning the colour changes the property itself.
  uint32_t& color = reinterpret_cast<uint32_t&>(Box(BackgroundColor));
  if (BkGnd && color == kNoColor) color = BkColor;
  if (Table) {
    // With a background image the table is told it has no background, even when a colour is set.
    Table->HasBackground = color != kNoColor && !BGImage;
    Table->BackgroundColor = color;
  }
  int64_t spacing = Spacing();
  if (Table && !AsPercent) Table->SpecWidth = std::max(0, Sat(int64_t{WidthAttr} - spacing));
  int32_t tmin = 0, tmax = 0;
  MyCell->GetMinMaxWidth(canvas, tmin, tmax);
  int64_t width;
  if (HasCaption) {
    // Relies on FindTableWidth having run in this layout; the captioned block calls it from its
    // own FindContentWidth.
    width = captionWidth_;
  } else if (WidthAttr == 0) {
    int64_t room = int64_t{w} - spacing - ml - mr;
    width = tmax <= room ? tmax : std::max<int64_t>(tmin, room);
  } else {
    // For w of 800, a width of 500 tenths and spacing of 10, this gives 390, raised to tmin if the
    // cells need more.
    int64_t v = (AsPercent ? int64_t{w} * WidthAttr / 1000 : WidthAttr) - spacing;
    width = std::max<int64_t>(v, tmin);
    // Hands the table the final width, which may have grown to tmin since SpecWidth was set above.
    if (Table && !AsPercent) Table->SpecWidth = Sat(width);
  }
  // Alignment applies only when neither side has a margin. With 400 of room left, centring sets a
  // left margin of 200.
  if (ml == 0 && mr == 0) {
    int64_t room = int64_t{w} - width - spacing;
    if (room > 0 && Justification == 2) ml = Sat(room / 2);
    else if (room > 0 && Justification == 3) ml = Sat(room);
  }
  return Sat(width);
}

int32_t TTableBlock::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                            int32_t availableWidth, int32_t availableHeight, int32_t blockHeight,
                            IndentManager& indents, int32_t& scrollWidth, int32_t& charPos) {
  TableIndent = 0;
  int32_t w = availableWidth;
  // A table in normal flow is moved beside floats and narrowed. With x 10, a left edge at 60, a
  // right edge at 400 and 500 available, the indent is 50 and the width 340.
  if (!IsFloat(FloatLR) && Positioning != posAbsolute) {
    int64_t left = indents.LeftIndent(y), right = indents.RightSide(y);
    if (left > x) TableIndent = Sat(left - x);
    w = Sat(std::max<int64_t>(0, std::min<int64_t>(int64_t{availableWidth} - TableIndent, right - left)));
  }
  if (Table) {
    // During layout the frame is the table's own border or 0; CSS border widths are filled in only
    // after the base layout.
    Table->FrameTop = BorderFromTable ? Table->BorderWidth : 0;
    Table->FrameBottom = BorderFromTable ? Table->BorderWidth : 0;
  }
  int32_t h = TBlock::Layout(canvas, Sat(int64_t{x} + TableIndent), y, xRef, yRef, w, availableHeight, blockHeight,
                             indents, scrollWidth, charPos);
  if (Table && !BorderFromTable) {
    Table->FrameTop = Box(BorderTopWidth);
    Table->FrameBottom = Box(BorderBottomWidth);
  }
  scrollWidth = Sat(int64_t{scrollWidth} + TableIndent);
  return h;
}

int32_t TTableBlock::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
                          int32_t yRef) {
  return TBlock::Draw(canvas, clip, indents, Sat(int64_t{x} + TableIndent), xRef, yRef);
}

// Decides in printing whether the table starts on a new page. When it does, the page bottom is
// pulled up to the table's top, never pushed down.
bool TTableBlock::MovesToNextPage(const TRect& clip) {
  TLayoutDocument* doc = Doc();
  if (!Table || !doc) return false;
  TPrintPass& pass = doc->PrintPass();
  int64_t st = doc->ScrollTop(), top = DrawY, screenTop = top - st, pageHeight = int64_t{clip.Bottom} - clip.Top;
  if (!Table->HeadOrFoot()) {
    // A table without head or foot rows moves if it starts in the last third, crosses the page
    // bottom and would fit on one page. On a page from 0 to 900, one of height 300 moves from 700
    // but not from 500.
    if (clip.Top + pageHeight * 2 / 3 < screenTop && top + DrawHeight > pass.PageBottom && pageHeight > DrawHeight) {
      int64_t to = top + Box(MarginTop);
      if (to < pass.PageBottom) pass.PageBottom = Sat(to);
      return true;
    }
    return false;
  }
  // Nested tables, and tables met while another is being printed, stay where they are.
  if (doc->Tables.NestLevel != 0 || pass.PrintingTable) return false;
  // Head, foot and first body row must fit together, or the head would stand without a body row
  // under it. With 30, 20 and 40, a table at 850 on a page ending at 900 moves.
  int64_t n = int64_t{Table->HeaderHeight} + Table->FootHeight + Table->FirstBodyRowHeight();
  if (clip.Top < screenTop && top + n > pass.PageBottom && n < pageHeight) {
    int64_t to = top + Table->CellSpacing / 2;
    if (to < pass.PageBottom) pass.PageBottom = Sat(to);
    pass.PageShortened = true;
    return true;
  }
  return false;
}

void TTableBlock::AddToPositionList() {
  if (Table) Table->AddToPositionList();
}

void TTableBlock::DrawBorder(TSectionCanvas& canvas, const TRect& border, const TRect& padding) {
  if (!BorderFromTable || !Table) {
    TBlock::DrawBorder(canvas, border, padding);
    return;
  }
  TLayoutDocument* doc = Doc();
  bool printing = doc && doc->Printing();
  int32_t b = Table->BorderWidth;
  // Only when both colours are the defaults is the frame drawn through RaisedRect, which is told
  // about printing and the page background; one custom colour is enough to take the other path.
  if (Table->BorderColorLight == kDefaultBorderLight && Table->BorderColorDark == kDefaultBorderDark) {
    TFrameDocument frame{printing, printing && canvas.Paint.Monochrome(), doc ? doc->Background() : 0xFFFFFF};
    HTMLUn2::RaisedRect(frame, canvas.Paint, padding.Left - 1, padding.Top - 1, padding.Right, padding.Bottom, true, b);
  } else {
    HTMLUn2::RaisedFrame(canvas.Paint, padding.Left - 1, padding.Top - 1, padding.Right, padding.Bottom,
                         Table->BorderColorDark, Table->BorderColorLight, true, b);
  }
}

// ---- TTableAndCaptionBlock

TTableAndCaptionBlock::TTableAndCaptionBlock(TLayoutDocument* document, TTableBlock* tableBlock,
                                             const TAttributeList* attributes, TCellBasic* ownerCell,
                                             TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties, TBlockKind::TableAndCaption), TableBlock(tableBlock) {
  if (tableBlock) Justification = tableBlock->Justification;
  TakeAlign(attributes, Justification, FloatLR);
  if (attributes) TableID = attributes->GetID();
  // The vertical margins are taken over from the table block, whose own are zeroed in
  // FindTableWidth.
  if (tableBlock) {
    Box(MarginTop) = tableBlock->Box(MarginTop);
    Box(MarginBottom) = tableBlock->Box(MarginBottom);
  }
  TagClass = "TableAndCaption.";
  if (IsFloat(FloatLR) && ZOrder == 0) ZOrder = 1;
}

TTableAndCaptionBlock::TTableAndCaptionBlock(TLayoutDocument* document, const TTableAndCaptionBlock& s)
    : TBlock(document, s), TopCaption(s.TopCaption), TableBlock(nullptr), TableID(s.TableID) {
  // The copied cell holds caption and table in the order the flag says.
  int n = MyCell->Count();
  if (n >= 2) {
    TSectionBase* first = MyCell->Items(0);
    TSectionBase* second = MyCell->Items(1);
    TableBlock = dynamic_cast<TTableBlock*>(TopCaption ? second : first);
    CaptionBlock = dynamic_cast<TBlock*>(TopCaption ? first : second);
  } else if (n == 1) {
    TableBlock = dynamic_cast<TTableBlock*>(MyCell->Items(0));
  }
}

std::unique_ptr<TSectionBase> TTableAndCaptionBlock::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<TTableAndCaptionBlock>(
      new TTableAndCaptionBlock(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

void TTableAndCaptionBlock::AddIDEntry() {
  TLayoutDocument* doc = Doc();
  // The ID leads to the table block rather than to this outer block.
  if (!TableID.empty() && TableBlock && doc && doc->IDNameList()) doc->IDNameList()->AddObject(TableID, TableBlock);
}

void TTableAndCaptionBlock::SetCaptionBlock(TBlock* block) {
  CaptionBlock = block;
  // From here on the table block leaves its margins and width to this block, so this must come
  // before layout.
  if (TableBlock) TableBlock->HasCaption = true;
}

int32_t TTableAndCaptionBlock::SourcePosToDocPos(int32_t sourcePos, bool takePreceding) {
  // The caption is asked first, or the table when the preceding position is wanted, whichever of
  // them stands on top. The first answer that is not negative wins.
  TBlock* order[2] = {CaptionBlock, TableBlock};
  if (takePreceding) std::swap(order[0], order[1]);
  for (TBlock* b : order)
    if (b)
      if (int32_t p = b->SourcePosToDocPos(sourcePos, takePreceding); p >= 0) return p;
  return -1;
}

void TTableAndCaptionBlock::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  minWidth = maxWidth = 0;
  if (DisplayNone) return;
  if (TableBlock) TableBlock->GetMinMaxWidth(canvas, minWidth, maxWidth);
  if (CaptionBlock) {
    int32_t cmin = 0, cmax = 0;
    CaptionBlock->GetMinMaxWidth(canvas, cmin, cmax);
    minWidth = std::max(minWidth, cmin);
    // The caption's minimum is used here too, so a long caption wraps instead of widening the
    // table: a table of 100 to 300 with a caption of 40 to 900 stays 100 to 300.
    maxWidth = std::max(maxWidth, cmin);
  }
}

int32_t TTableAndCaptionBlock::FindContentWidth(TSectionCanvas& canvas, int32_t w, int, int32_t) {
  // Padding, borders and background belong to the table block; kept here as well, they would count
  // twice and surround the caption.
  for (int p : {PaddingTop, PaddingRight, PaddingBottom, PaddingLeft, BorderTopWidth, BorderRightWidth,
                BorderBottomWidth, BorderLeftWidth})
    Box(p) = 0;
  Box(BackgroundColor) = static_cast<int32_t>(kNoColor);
  HasBorderStyle = false;
  int32_t& ml = Box(MarginLeft);
  int32_t& mr = Box(MarginRight);
  if (ml == Auto) ml = 0;
  if (mr == Auto) mr = 0;
  int64_t width = 0;
  if (TableBlock) {
    // This block does the floating for the pair, so the table inside is laid out in normal flow.
    TableBlock->FloatLR = 0;
    if (TableBlock->Table) TableBlock->Table->Floating = false;
    width = TableBlock->FindTableWidth(canvas, w, Sat(int64_t{ml} + mr));
  }
  if (CaptionBlock) {
    int32_t cmin = 0, cmax = 0;
    CaptionBlock->GetMinMaxWidth(canvas, cmin, cmax);
    // A caption widens the pair only as far as its minimum width demands.
    width = std::max<int64_t>(width, cmin);
  }
  if (ml == 0 && mr == 0) {
    int64_t room = int64_t{w} - width;
    if (room > 0 && Justification == 2) ml = Sat(room / 2);
    else if (room > 0 && Justification == 3) ml = Sat(room);
  }
  // Centres the table under a wider caption: a table of 200 in a pair of 260 gets 30 on the left.
  // The table's own alignment was already taken over in the constructor.
  if (TableBlock) TableBlock->Justification = 2;
  return Sat(width);
}

}  // namespace htmlengine
