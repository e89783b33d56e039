// A run of inline content between two block boundaries: the characters of
// a paragraph, list item or cell with their font runs, the pictures,
// panels and form controls standing in the text and the map from
// document positions back to the source. The builder fills and finishes
// it; a cell lays it out into lines, paints them and asks them where the
// caret, a link or a text is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/cell_basic.h"
#include "htmlengine/char_buffers.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/font_obj.h"
#include "htmlengine/form_controls.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/justify.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/section_base.h"
#include "htmlengine/sel_text.h"

namespace htmlengine {

class TPanelObj;
class TProperties;

// No-break space: one position, drawn as a blank, never a break.
constexpr char16_t kNoBreakSpace = 160;
constexpr char16_t kSoftHyphen = 0xAD;

// Break flags, one a character.
constexpr char brYes = 'y', brNo = 'n', brSoftHyphen = 's', brAfter = 'a';

// What a section asks of the document builder while it is filled.
class TSectionBuilder {
 public:
  virtual ~TSectionBuilder() = default;
  // The top of the property stack: the element the text belongs to.
  virtual TProperties& TopProperties() = 0;
  // Inside NOBR or a NOWRAP cell.
  virtual bool NoBreak() = 0;
  // The link being read, or null.
  virtual const TUrlTarget* CurrentLink() = 0;
  // A "small" element pushed for small capitals, and popped again.
  virtual void PushSmall() = 0;
  virtual void PopSmall() = 0;
};

// An entry of the source map: from this offset in the section the
// characters come from consecutive source positions.
struct IndexObj {
  int32_t Pos;    // offset within the section
  int32_t Index;  // source position
};

// The visible part of a bordered inline element on one line.
struct BorderRec {
  int32_t BStart = 0, BEnd = 0;  // offsets within the section
  bool OpenStart = false, OpenEnd = false;
  // Document coordinates of the line's first paint; Right < Left: not set.
  TRect BRect{999999, 999999, -1, -1};
  TMarginArray MargArray{};
};

struct LineRec {
  int32_t Start = 0;  // offset of the first character
  int32_t SpaceBefore = 0, SpaceAfter = 0;
  int32_t LineHt = 0;     // the tallest font of the line
  int32_t LineImgHt = 0;  // with objects and floats: what painting and pages use
  int32_t Ln = 0;         // characters
  int32_t Descent = 0;
  int32_t LineIndent = 0;  // X of the first character from the X of layout
  int32_t DrawXX = 0;      // set by painting
  int32_t AvailWid = 0;
  int32_t DrawY = 0;  // top of the text, set by painting
  TJustification Justify;
  std::unique_ptr<std::vector<BorderRec>> BorderList;
  bool FirstDraw = false;
  int32_t FirstX = 0;
  bool Shy = false;  // ends at a soft hyphen
  int32_t Height() const { return SpaceBefore + LineHt + SpaceAfter; }
};

// Text alignment codes.
enum : uint8_t { jaLeft = 1, jaCenter = 2, jaRight = 3, jaJustify = 4 };

class TSection : public TSectionBase, public TCellTextSection {
 public:
  // builder: null when the section is not filled through AddTokenObj
  // (tests, copies). The first font run takes the properties' font.
  TSection(TLayoutDocument* document, const TAttributeList* attributes, TProperties& properties, const TUrlTarget* link,
           TCellBasic* cell, bool firstInBlock, TSectionBuilder* builder = nullptr);
  ~TSection() override;

  std::unique_ptr<TSectionBase> CreateCopy(TSectionDocument* document) const override;

  // Filling.
  void AddChar(char16_t c, int32_t sourcePos);
  virtual void AddTokenObj(const TokenObj& token);
  void AllowBreakAtEnd();
  void ChangeFont(TProperties& properties);
  // Starts (the HREF symbol) or ends (the end tag of A) a link run.
  void ChangeLink(Symbol sy, TProperties& properties, const TUrlTarget* link);
  TImageObj* AddImage(const TAttributeList& attributes, TCellBasic* cell, int32_t sourcePos);
  TPanelObj* AddPanel(const TAttributeList& attributes, TCellBasic* cell, int32_t sourcePos);
  std::unique_ptr<TPanelObj> CreatePanel(const TAttributeList& attributes, int32_t sourcePos);
  void InsertPanel(std::unique_ptr<TPanelObj> panel, int32_t sourcePos);
  TFormControlObj* AddFormControl(Symbol sy, TProperties& properties, int32_t sourcePos, TCellBasic* cell,
                                  const TAttributeList& attributes);
  virtual void Finish(int32_t trailingSourcePos) override;

  // TCellTextSection.
  bool HoldsSourceIndices() const override { return !finished_; }
  bool IsPreformatted() const override { return false; }
  uint8_t ClearSetting() const override { return ClearAttr; }
  bool HasAnchorMark() const override { return AnchorName; }
  void RemoveFromDocumentLists() override;

  // Measuring and layout.
  void GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) override;
  int32_t Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t availableWidth,
                 int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                 int32_t& charPos) override;

  // Painting and queries.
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

  TLayoutDocument* Doc() const { return doc_; }

  int32_t SectionNumber = 0;
  int32_t ThisCycle = 0;            // layout count of the last progress report
  std::u16string Buff;              // one UTF-16 unit a document position
  std::string Brk;                  // break flags, one a character (and one more once finished)
  std::vector<int32_t> SIndexList;  // source positions while filling
  TFontList Fonts;
  TImageObjList Images;
  TFormControlList FormControls;
  std::vector<IndexObj> SIndex;  // the source map, built by Finish
  std::vector<LineRec> Lines;
  uint8_t Justify = jaLeft;
  uint8_t ClearAttr = 0;
  int32_t LineHeight = -1;  // CSS line-height in pixels; -1 unset
  int32_t TextWidth = 0;
  int32_t MinMaxMin = 0, MinMaxMax = 0;  // cache, 0 until measured
  int32_t FirstLineIndent = 0;
  int32_t FLPercent = 0;  // at most 90
  bool BreakWord = false;
  bool AnchorName = false;

 protected:
  TSection(TLayoutDocument* document, const TSection& source);
  // Break flags, source map and section number: the last step of every
  // kind of finishing.
  void FinishCommon();
  // Drops the characters marked, moving runs, objects and controls.
  void RemoveChars(const std::vector<char>& drop);
  int32_t Len32() const { return static_cast<int32_t>(Buff.size()); }
  // A high surrogate at i with its low surrogate after it.
  bool IsSurrogatePair(int32_t i) const {
    return i >= 0 && i + 1 < Len32() && Buff[i] >= 0xD800 && Buff[i] <= 0xDBFF && Buff[i + 1] >= 0xDC00 &&
           Buff[i + 1] <= 0xDFFF;
  }

  TLayoutDocument* doc_;
  TSectionBuilder* builder_;
  bool finished_ = false;

 private:
  struct TFitState;
  struct TLineAdvances;

  TFontObj& StartRun(TProperties& properties);
  void MakeLinkRun(TFontObj& run, TProperties& properties, const TUrlTarget& link, bool tabStop);
  void AppendChars(const std::u16string& text, const int32_t* sources, char flag);
  void AppendMark(char16_t mark, int32_t sourcePos, char flag);

  // Objects and controls by their position (both lists keep text order).
  TFloatingObj* ObjectAt(int32_t pos) const;
  int ObjectIndexAt(int32_t pos) const;
  int FirstObjectFrom(int32_t pos) const;
  TFormControlObj* ControlAt(int32_t pos) const;
  int FirstControlFrom(int32_t pos) const;
  TImageRun RunAt(int32_t pos) const;
  // The width a mark takes in its line: a picture or panel that does not
  // float and a control with their spaces; floats and line breaks none.
  int32_t MarkWidth(int32_t i) const;
  // Where the text from i (a character of text) stops being measured as
  // one piece: at the next font run, mark or line break, or at end.
  int32_t TextPieceEnd(int32_t i, int32_t end, TFontObj*& run) const;

  // Measuring (layout.cpp).
  int32_t MeasureText(ITextCanvas& canvas, int32_t start, int32_t count) const;
  // withIndent: the first character's stretch counts the first-line indent.
  int32_t FindTextWidth(TSectionCanvas& canvas, int32_t start, int32_t count, bool removeSpaces,
                        bool withIndent = true) const;
  int32_t HyphenWidth(ITextCanvas& canvas, int32_t pos) const;
  int32_t FindCountThatFits(TSectionCanvas& canvas, TFitState& fit, int32_t start);
  void CompleteLine(TSectionCanvas& canvas, TFitState& fit, int32_t start, int32_t count, bool lastLine);
  void InsertEmptyLine(TFitState& fit, int32_t start, int32_t height);

  // Painting and queries (paint.cpp, query.cpp): the X advance of every
  // character of a line, the same arithmetic for all of them.
  void LineAdvances(ITextCanvas* canvas, const LineRec& line, std::vector<int32_t>& advances) const;
  void DrawLine(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t& y, IndentManager& indents);
  void DrawRuns(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t textBottom, IndentManager& indents,
                bool lastLine);
  void MakeBorders(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t textBottom);
  void DrawBorders(TSectionCanvas& canvas, LineRec& line, int32_t x);
  // The line holding the offset, and its index; null past the last one.
  const LineRec* LineOf(int32_t offset, int& index) const;

  // Layout Y of each floating object, by object index, and whether a line
  // has placed it yet.
  struct TFloatPlace {
    int32_t Y;
    bool Placed;
  };
  std::vector<TFloatPlace> floats_;
  int32_t maxCharWidth_ = 0;  // the widest character of all the font runs
};

}  // namespace htmlengine
