// The block-level box of the document model: a content cell with margins
// (auto margins and collapsed vertical margins), padding, borders, a width
// and height in pixels or percent, floating with clearing, absolute and
// relative positioning with a z-order, overflow hiding and a background.
// This is its data, construction, widths and layout; the cells around and
// inside it read its positioning, bottom margin and overflow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/background_tiles.h"
#include "htmlengine/section_base.h"
#include "htmlengine/style_convert.h"
#include "htmlengine/style_props.h"

namespace htmlengine {

class IndentManager;
class TAttributeList;
class TBlockCell;
class TCellBasic;
class TImageObj;
class TLayoutDocument;

// Positioning codes.
enum : uint8_t { posStatic = 0, posAbsolute = 1, posRelative = 2 };
// Visibility codes.
enum : uint8_t { visHidden = 1, visVisible = 2 };

// The kinds of block, which construction treats apart.
enum class TBlockKind : uint8_t { Plain, Body, ListItem, Rule, Table, TableAndCaption };

class TBlock : public TSectionBase {
 public:
  // A bare block: its content cell (owner block: this block) and nothing
  // taken from properties.
  TBlock(TSectionDocument* document, TCellBasic* ownerCell);
  // A block of an element, built from its properties into the owner cell
  // (whose last section it collapses its top margin with).
  TBlock(TLayoutDocument* document, const TAttributeList* attributes, TCellBasic* ownerCell, TProperties& properties,
         TBlockKind kind = TBlockKind::Plain);
  ~TBlock() override;

  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  // A list item (TBlockLI) says so.
  virtual bool IsListItem() const { return Kind == TBlockKind::ListItem; }
  // A box value by its property index (MarginTop ... LeftPos).
  int32_t& Box(int propIndex) { return MargArray[static_cast<std::size_t>(propIndex - kBoxFirst)]; }
  int32_t Box(int propIndex) const { return MargArray[static_cast<std::size_t>(propIndex - kBoxFirst)]; }

  void CopySelectedText() override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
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
  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  void AddToPositionList() override;
  // The content width for the available width W; settles auto margins.
  virtual int32_t FindContentWidth(TSectionCanvas& canvas, int32_t width, int autoCount, int32_t availableHeight);
  // Painting (block_paint.cpp): page breaks when printing, the box with
  // its background, the content in z-order and the border.
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;
  // Between the border box and the padding box (window coordinates).
  virtual void DrawBorder(TSectionCanvas& canvas, const TRect& borderBox, const TRect& paddingBox);

  TBlockKind Kind = TBlockKind::Plain;
  std::unique_ptr<TBlockCell> MyCell;
  TCellBasic* OwnerCell;
  TMarginArray MargArray{};  // box values 9 to 36 in pixels
  TBoxArray MargArrayO{};    // the same as the properties hold them
  int32_t EmSize = 0, ExSize = 0;
  bool HasBorderStyle = false;
  uint8_t FloatLR = 0;    // 0 none, 5 left, 6 right
  uint8_t ClearAttr = 0;  // 0 none, 1 left, 2 right, 3 both
  PositionRecArray BkPos{};
  uint8_t Positioning = posStatic;
  uint8_t Visibility = visVisible;
  bool BottomAuto = false;  // the bottom margin was the automatic paragraph margin
  bool PageBreakBefore = false, PageBreakAfter = false, AvoidBreakInside = false;
  bool DisplayNone = false;
  bool OverflowHidden = false;  // overflow is hidden...
  bool HideOverflow = false;    // ...and a width over 20 pixels is set
  uint8_t Justification = 1;    // 1 left, 2 centre, 3 right
  std::string TagClass;         // tag, ".", class
  std::unique_ptr<TImageObj> BGImage;
  bool BackgroundPending = false;
  int32_t TopP = 0, LeftP = 0;  // resolved offsets of a positioned block
  int32_t NewWidth = 0;         // the content width of the last layout
  int32_t ClearOffset = 0;
  int32_t ContentLeftOffset = 0;
  int32_t BoxBottom = 0;                // bottom of the content box after minimum heights
  std::vector<TSectionBase*> DrawList;  // the content in painting order
  std::string Title;
  TRect DrawnBorderBox{};              // window coordinates, written by painting
  IndentManager* OuterIMgr = nullptr;  // an absolute block's surrounding indents
  TBackgroundTiles Tiles;              // of the background picture

 protected:
  TBlock(TLayoutDocument* document, const TBlock& source);
  TLayoutDocument* Doc() const { return doc_; }
  // Vertical margins against the section before (kinds that collapse
  // later call it themselves).
  void CollapseMargins();
  int32_t FindClearOffset(const IndentManager& indents, int32_t y) const;
  void BuildDrawList();
  // Printing: a table that should start on the next page moves the page
  // bottom up to itself and says so.
  virtual bool MovesToNextPage(const TRect& clip) { return false; }
  // The box at (x, y): background, content and border (block_paint.cpp).
  void DrawTheBox(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t y, int32_t xRef,
                  int32_t yRef);

 private:
  void PaintBackground(TSectionCanvas& canvas, const TRect& clip, const TRect& paddingBox);

  TLayoutDocument* doc_ = nullptr;
  std::unique_ptr<IndentManager> ownIndents_;  // absolute blocks
};

}  // namespace htmlengine
