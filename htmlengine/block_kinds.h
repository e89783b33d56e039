// The special blocks and sections beside the plain block: the body, list
// items with their markers, horizontal rules, page breaks and
// preformatted text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "htmlengine/block.h"
#include "htmlengine/my_font.h"
#include "htmlengine/section.h"

namespace htmlengine {

class TImageObj;

// Marker styles, in the order of the list-style-type names.
enum TMarkerStyle : uint8_t {
  lbBlank = 0,
  lbCircle,
  lbDecimal,
  lbDisc,
  lbLowerAlpha,
  lbLowerRoman,
  lbNone,
  lbSquare,
  lbUpperAlpha,
  lbUpperRoman
};
// List kinds.
enum : uint8_t { lkOrdered = 1, lkUnordered = 2, lkDefinition = 3, lkAlone = 4 };

class TBodyBlock : public TBlock {
 public:
  TBodyBlock(TLayoutDocument* document, const TAttributeList* attributes, TCellBasic* ownerCell,
             TProperties& properties);
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;
  uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                    TFormControlObj*& control, std::string& title) override;

 private:
  TBodyBlock(TLayoutDocument* document, const TBodyBlock& source) : TBlock(document, source) {}
};

class TBlockLI : public TBlock {
 public:
  // listTag: the list's tag in capitals ("OL", "UL", ...); typeLetter the
  // OL's TYPE; plain: a list without markers.
  TBlockLI(TLayoutDocument* document, const TAttributeList* attributes, int nestingLevel, int32_t itemNumber,
           char typeLetter, bool plain, const std::string& listTag, TCellBasic* ownerCell, TProperties& properties);
  ~TBlockLI() override;
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;

  uint8_t ListType = lkAlone;
  int32_t ListNumb = 0;
  uint8_t ListStyleType = lbDisc;
  std::unique_ptr<TMyFont> ListFont;
  std::unique_ptr<TImageObj> Image;
  int32_t FirstLineHt = 0;  // the marker's baseline, document Y

 private:
  TBlockLI(TLayoutDocument* document, const TBlockLI& source);
  void DrawMarker(TSectionCanvas& canvas, int32_t x, int32_t baseline);
};

// A text marker: the number as the style writes it, with a dot, at most
// 7 characters; empty for styles without text.
std::u16string ListMarkerText(uint8_t style, int32_t number);

class THorzLine : public TSectionBase {
 public:
  // Reads the HR attributes into the properties (width, height, colour)
  // that the rule's block is then made from.
  THorzLine(TLayoutDocument* document, TProperties& properties, const TAttributeList* attributes);
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  void CopySelectedText() override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;

  int32_t VSize = 2;  // thickness
  uint32_t Color = kNoColor;
  uint8_t Align = 2;
  bool NoShade = false;
  int32_t Width = 0, XOffset = 0;  // from layout: width and X past the given X

 private:
  THorzLine(TLayoutDocument* document, const THorzLine& source);
  TLayoutDocument* doc_;
};

class THRBlock : public TBlock {
 public:
  // The rule and its block: the rule reads its attributes into the
  // properties first, the block is made from them and holds the rule.
  static std::unique_ptr<THRBlock> Create(TLayoutDocument* document, const TAttributeList* attributes,
                                          TCellBasic* ownerCell, TProperties& properties);
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  int32_t FindContentWidth(TSectionCanvas& canvas, int32_t width, int autoCount, int32_t availableHeight) override;

  uint8_t Align = 2;
  THorzLine* Line = nullptr;  // in the content cell

 private:
  THRBlock(TLayoutDocument* document, const TAttributeList* attributes, TCellBasic* ownerCell, TProperties& properties)
      : TBlock(document, attributes, ownerCell, properties, TBlockKind::Rule) {}
  THRBlock(TLayoutDocument* document, const THRBlock& source);
};

// A forced page break.
class TPage : public TSectionBase {
 public:
  explicit TPage(TLayoutDocument* document) : TSectionBase(document), doc_(document) {}
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
               int32_t yRef) override;

 private:
  TLayoutDocument* doc_;
};

// Text whose white space and line ends stay as written.
class TPreFormated : public TSection {
 public:
  using TSection::TSection;
  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;
  bool IsPreformatted() const override { return true; }
  void Finish(int32_t trailingSourcePos) override;
  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;

 private:
  TPreFormated(TLayoutDocument* document, const TPreFormated& source) : TSection(document, source) {}
  int32_t textWidth_ = -1;  // measured once
};

}  // namespace htmlengine
