// The base of everything a cell stacks vertically (text sections, blocks,
// tables, rules, page breaks): the vertical geometry that layout records
// and painting, hit tests and scrolling read back, and the position
// queries through which cells, the document and the viewer reach the
// text. A query answering -1 (or false) means "not in this section; ask
// the next one".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "htmlengine/engine_canvas.h"
#include "htmlengine/engine_fonts.h"
#include "htmlengine/geometry.h"
#include "htmlengine/id_names.h"
#include "htmlengine/style_convert.h"

namespace htmlengine {

class IndentManager;
class TBlock;
class TFormControlObj;
class TSectionBase;
class TUrlTarget;

// One device seen through the two seams layout and painting use: text
// measuring in a selected font, and drawing.
struct TSectionCanvas {
  ITextCanvas& Measure;
  IEngineCanvas& Paint;
};

// The flag set of a hit test (GetURLAt).
constexpr uint32_t guUrl = 1, guControl = 2, guTitle = 4;

// What sections and cells ask of their document (the document implements
// it). The selection is SelectionStart <= position < SelectionEnd.
class TSectionDocument {
 public:
  virtual ~TSectionDocument() = default;
  virtual int32_t SelectionStart() = 0;
  virtual int32_t SelectionEnd() = 0;
  // Document Y of the top of the visible area.
  virtual int32_t ScrollTop() = 0;
  // The list of sections in document order for scroll positions.
  virtual void AddToPositionList(TSectionBase& section) = 0;
};

class TSectionBase : public TIDObject {
 public:
  explicit TSectionBase(TSectionDocument* document) : Document(document) {}
  ~TSectionBase() override = default;
  TSectionBase(const TSectionBase&) = delete;
  TSectionBase& operator=(const TSectionBase&) = delete;

  void SetDocument(TSectionDocument* document) { Document = document; }
  // Covers y for hit tests and painting: draw top <= y < draw bottom.
  bool Covers(int32_t y) const { return DrawTop <= y && y < DrawBottom; }

  int32_t GetYPosition() override { return ContentTop; }
  // A copy for another document (printing): to be laid out again there.
  virtual std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const;
  // Feeds the section's part of the selection to the document's visitor.
  virtual void CopySelectedText() {}
  // scrollWidth: set to the width the section needs; charPos: the running
  // document position, advanced by the section's length. Returns the
  // section height.
  virtual int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                         int32_t availableWidth, int32_t availableHeight, int32_t blockHeight, IndentManager& indents,
                         int32_t& scrollWidth, int32_t& charPos);
  // Returns the Y below the section.
  virtual int32_t Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
                       int32_t yRef) {
    return DrawY + SectionHeight;
  }
  // link: a new link target when one was found; title is left alone
  // unless one is found.
  virtual uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                            TFormControlObj*& control, std::string& title) {
    return 0;
  }
  virtual bool FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) {
    return false;
  }
  virtual int32_t FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY,
                               int32_t& caretHeight, bool& insideText) {
    return -1;
  }
  virtual int32_t FindText(int32_t start, const std::u16string& text, bool matchCase) { return -1; }
  virtual int32_t FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) { return -1; }
  virtual int32_t DocPosToSourcePos(int32_t docPos) { return -1; }
  virtual int32_t SourcePosToDocPos(int32_t sourcePos, bool takePreceding) { return -1; }
  // canvas may be null.
  virtual bool CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) { return false; }
  virtual bool GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) { return false; }
  virtual void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
    minWidth = 0;
    maxWidth = 0;
  }
  virtual void AddToPositionList() {
    if (Document) Document->AddToPositionList(*this);
  }

  TBlock* OwnerBlock = nullptr;  // set by the block whose content cell holds it
  TSectionDocument* Document;
  int32_t SectionHeight = 0;
  int32_t DrawHeight = 0;  // at least the section height; floats may overhang
  int32_t StartPos = 0;    // document position of the first character
  int32_t Len = 0;         // document positions covered
  int32_t ZOrder = 0;      // positioned blocks: z-index x 10
  int32_t ContentTop = NotLaidOut;
  int32_t ContentBottom = 0;
  int32_t ContentLeft = 0;
  int32_t DrawTop = 0, DrawBottom = 0;
  int32_t DrawY = 0;

 protected:
  // The copy constructor's share: height and z-order.
  TSectionBase(TSectionDocument* document, const TSectionBase& source);
};

}  // namespace htmlengine
