// The vertical container of the document model: an ordered list of
// sections, owned, that the cell lays out top to bottom, measures, paints
// and searches. Every question asked of a cell is answered by asking its
// sections in order; the first definite answer wins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/colors.h"
#include "htmlengine/section_base.h"

namespace htmlengine {

class IndentManager;

// What a cell asks of an inline text section it adopts; the text section
// implements it beside TSectionBase.
class TCellTextSection {
 public:
  virtual ~TCellTextSection() = default;
  // Still collecting characters (it holds its source indices).
  virtual bool HoldsSourceIndices() const = 0;
  virtual void Finish(int32_t tagPosition) = 0;
  virtual bool IsPreformatted() const = 0;
  virtual uint8_t ClearSetting() const = 0;  // 0 none
  // A named anchor stands in the section.
  virtual bool HasAnchorMark() const = 0;
  // Out of the document's link and ID lists, before the section is freed.
  virtual void RemoveFromDocumentLists() = 0;
};

class TCellBasic {
 public:
  using TSectionVector = std::vector<std::unique_ptr<TSectionBase>>;

  explicit TCellBasic(TSectionDocument* document) : Document(document) {}
  // A copy for another document: the owner tag, and a copy of every
  // section made by its own copy constructor.
  TCellBasic(TSectionDocument* document, const TCellBasic& source);
  virtual ~TCellBasic();
  TCellBasic(const TCellBasic&) = delete;
  TCellBasic& operator=(const TCellBasic&) = delete;

  // Appends a finished section; an empty text section that nothing keeps
  // is dropped. A null section is ignored.
  void AddSection(std::unique_ptr<TSectionBase> section, int32_t tagPosition);
  int Count() const { return static_cast<int>(sections_.size()); }
  TSectionBase* Items(int i) const { return sections_[static_cast<std::size_t>(i)].get(); }
  TSectionVector& Sections() { return sections_; }
  const TSectionVector& Sections() const { return sections_; }

  // Returns the summed height of the sections.
  virtual int32_t Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight, int32_t blockHeight,
                         int32_t& scrollWidth, int32_t& charPos);
  virtual void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth);
  // Returns the Y the last section returned, or y for an empty cell.
  virtual int32_t Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y, int32_t xRef,
                       int32_t yRef);
  virtual uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                            TFormControlObj*& control, std::string& title);
  bool FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin);
  int32_t FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY, int32_t& caretHeight,
                       bool& insideText);
  int32_t FindText(int32_t start, const std::u16string& text, bool matchCase);
  int32_t FindTextBackward(int32_t start, const std::u16string& text, bool matchCase);
  int32_t DocPosToSourcePos(int32_t docPos);
  int32_t SourcePosToDocPos(int32_t sourcePos, bool takePreceding);
  bool CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y);
  bool GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object);
  void CopySelectedText();
  void AddToPositionList();

  TSectionDocument* Document;
  int32_t TopY = 0;  // document Y of the last layout
  // The float bookkeeping sections are laid out and drawn against; not
  // owned here (a TCell owns its own, a block installs one).
  IndentManager* IMgr = nullptr;
  int32_t StartPos = 0, Len = 0;
  bool HasBackground = false;  // table cells
  uint32_t BackgroundColor = kNoColor;
  int32_t ContentBottom = 0;
  int32_t DrawTop = 0, DrawBottom = 0;
  std::string OwnerTag;  // tag of the element whose block owns the cell
  TBlock* OwnerBlock = nullptr;

 protected:
  TSectionVector sections_;
};

namespace Htmlsubs {
// The last block of the cell that is not absolutely positioned loses its
// automatic bottom margin; a list item looks inside its content as well.
// True when a margin was cleared.
bool ClearLastBlockBottomMargin(TCellBasic& cell);
}  // namespace Htmlsubs

}  // namespace htmlengine
