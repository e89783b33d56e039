// The blocks around tables: TTableBlock gives a table its margins,
// alignment, width and frame; TTableAndCaptionBlock holds a table block
// and its caption, one above the other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "htmlengine/block.h"
#include "htmlengine/table.h"

namespace htmlengine {

class TTableBlock : public TBlock {
 public:
  // table: the section the builder adds to this block's cell next.
  TTableBlock(TLayoutDocument* document, const TAttributeList* attributes, ThtmlTable* table, TCellBasic* ownerCell,
              TProperties& properties);

  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;
  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  void AddToPositionList() override;
  void DrawBorder(TSectionCanvas& canvas, const TRect& borderBox, const TRect& paddingBox) override;
  int32_t FindContentWidth(TSectionCanvas& canvas, int32_t width, int autoCount, int32_t availableHeight) override;
  // The width of a captioned table with its paddings and borders, for an
  // available width and the pair's horizontal margins.
  int32_t FindTableWidth(TSectionCanvas& canvas, int32_t availableWidth, int32_t pairMargins);

  ThtmlTable* Table;
  int32_t WidthAttr = 0;  // pixels, or tenths of a percent
  bool AsPercent = false;
  uint32_t BkColor = kNoColor;
  bool BkGnd = false;
  int32_t HSpace = 0, VSpace = 0;
  bool HasCaption = false;
  bool BorderFromTable = false;
  int32_t TableIndent = 0;  // moved right past left floats

 protected:
  bool MovesToNextPage(const TRect& clip) override;

 private:
  TTableBlock(TLayoutDocument* document, const TTableBlock& source);
  int32_t Spacing() const;    // paddings and borders, left and right
  int32_t captionWidth_ = 0;  // what the caption block gave
};

class TTableAndCaptionBlock : public TBlock {
 public:
  TTableAndCaptionBlock(TLayoutDocument* document, TTableBlock* tableBlock, const TAttributeList* attributes,
                        TCellBasic* ownerCell, TProperties& properties);

  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  // Jumps to the element's ID land on the table.
  void AddIDEntry();
  void SetCaptionBlock(TBlock* block);
  int32_t SourcePosToDocPos(int32_t sourcePos, bool takePreceding) override;
  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  int32_t FindContentWidth(TSectionCanvas& canvas, int32_t width, int autoCount, int32_t availableHeight) override;

  bool TopCaption = true;
  TTableBlock* TableBlock;
  TBlock* CaptionBlock = nullptr;
  std::string TableID;

 private:
  TTableAndCaptionBlock(TLayoutDocument* document, const TTableAndCaptionBlock& source);
};

}  // namespace htmlengine
