// The document as text sections and blocks see it: everything the page
// keeps as a whole that laying out, painting and querying the text reach
// (the document implements it, beside the lists the font runs, pictures,
// form controls and panels ask of it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "htmlengine/form_controls.h"
#include "htmlengine/font_obj.h"
#include "htmlengine/geometry.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section_base.h"
#include "htmlengine/style_props.h"

namespace htmlengine {

class SelTextCount;
class ThtmlTable;
class TDrawList;
class TInlineList;
class TProperties;

// The state of one printed page while it is painted (kept in the print
// copy): lines and rows that would be cut move the page bottom up.
struct TPrintPass {
  int32_t PageBottom = 0;
  bool PageShortened = false;
  bool FirstPageItem = true;
  bool SkipDraw = false;
  // The table whose head and foot rows are repeated on the pages.
  ThtmlTable* PrintingTable = nullptr;
};

// What the tables being laid out or painted share: how deep they nest,
// and whether the outermost one runs the second pass over its rows.
struct TTableState {
  int32_t NestLevel = 0;
  bool SecondPass = false;
};

// Told where a link was printed: the page, URL, target and rectangle.
using TLinkDrawnEvent =
    std::function<void(int32_t page, const std::string& url, const std::string& target, const TRect& r)>;

class TLayoutDocument : public TSectionDocument,
                        public TFontObjDocument,
                        public TImageDocument,
                        public TFormDocument,
                        public TPanelDocument,
                        public TChPosDocument {
 public:
  // Asked through more than one of the interfaces above: one answer.
  TIDNameList* IDNameList() override = 0;
  TTabOrderList& TabOrderList() override = 0;
  bool IsCopy() override = 0;
  IControlFactory* ControlFactory() override = 0;
  void RepaintPanel() override = 0;
  void ViewerKeyDown(uint16_t& key, uint32_t shift) override = 0;

  // A text section that finished non-empty takes the next number.
  virtual int32_t NextSectionNumber() = 0;
  virtual int32_t SectionCount() = 0;
  // Layouts of the document so far, and the percentage progress starts at.
  virtual int32_t LayoutCount() = 0;
  virtual int32_t ProgressStart() = 0;
  virtual void ShowProgress(int32_t percent) = 0;
  // Null, or where the next text section writes its first baseline (when
  // the value there is 0).
  virtual int32_t* FirstLineHeightTarget() = 0;
  virtual TInlineList& InlineList() = 0;
  virtual void MarkInlineBorder(int32_t sourcePos, const TProperties& properties, bool start) = 0;
  // Floating pictures of the current paint.
  virtual TDrawList& DrawList() = 0;
  virtual bool PrintTableBackground() = 0;
  // Painting measures pages only: no text is drawn.
  virtual bool NoOutput() = 0;
  virtual bool ShowDummyCaret() = 0;
  // Document positions covered by the whole text.
  virtual int32_t DocumentLength() = 0;
  virtual TPrintPass& PrintPass() = 0;
  virtual const TLinkDrawnEvent& OnLinkDrawn() = 0;
  virtual int32_t LinkPage() = 0;
  // Set by the hit tests of the text under the mouse.
  virtual void SetHoverLink(TFontObj* run) = 0;
  virtual void SetHoverImage(TImageObj* image) = 0;
  // Collects the selected text while a copy runs; null otherwise.
  virtual SelTextCount* TextVisitor() = 0;
  // A list item points the first-line target at its marker's baseline
  // while it is laid out (null again afterwards).
  virtual void SetFirstLineHeightTarget(int32_t* target) {}
  // The body hands the page its background colour and picture.
  virtual void SetBackground(uint32_t color) {}
  virtual void SetBackgroundPicture(const std::string& name, const PositionRecArray& position) {}

  TTableState Tables;
};

}  // namespace htmlengine
