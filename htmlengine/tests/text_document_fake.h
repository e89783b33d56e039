// A document for text sections and blocks that keeps what a document
// keeps for them and records what they ask of it; and a document builder
// that answers a section's questions while it is filled.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/draw_list.h"
#include "htmlengine/inline_list.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/section.h"
#include "htmlengine/sel_text.h"

namespace htmlengine::testing {

// Answers come from public fields that a test sets beforehand, and recorded calls land in fields
// it reads afterwards. The lists and the current form are handed out by reference, so whatever
// sections and controls add to them stays in the document.
class FakeTextDocument : public TLayoutDocument {
 public:
  // TSectionDocument
  int32_t SelectionStart() override { return selStart; }
  int32_t SelectionEnd() override { return selEnd; }
  int32_t ScrollTop() override { return scrollTop; }
  // Keeps raw pointers in the order of registration; the sections are owned elsewhere, so the list
  // is good only while they live.
  void AddToPositionList(TSectionBase& s) override { positions.push_back(&s); }
  // TFontObjDocument
  std::vector<TFontObj*>& LinkList() override { return links; }
  TTabOrderList& TabOrderList() override { return tabOrder; }
  IControlFactory* ControlFactory() override { return factory; }
  bool LinksWithoutTabStops() override { return noTabStops; }
  void ScrollToObject(TFontObj&) override {}
  void RepaintPanel() override {}
  void FollowLink(TFontObj&) override {}
  void ViewerKeyDown(uint16_t&, uint32_t) override {}
  // TImageDocument
  bool ShowImages() override { return showImages; }
  bool IsCopy() override { return copy; }
  bool Printing() override { return printing; }
  bool PrintBackground() override { return false; }
  double ScaleX() override { return 1; }
  double ScaleY() override { return 1; }
  // The same field as ScrollTop, so the two offsets agree in every test.
  int32_t YOff() override { return scrollTop; }
  uint32_t Background() override { return background; }
  std::string ExpandSourceName(const std::string& s) override { return s; }
  // No source name counts as missing, and GetPicture answers with a default value, so no picture
  // data comes from this document.
  bool IsMissing(const std::string&) override { return false; }
  void AddMissing(const std::string&, TImageObj*) override {}
  TPictureAnswer GetPicture(const std::string&, uint8_t&) override { return {}; }
  void ReleasePicture(const std::string&) override {}
  void AddAnimated(TGifImage*) override {}
  void RemoveAnimated(TGifImage*) override {}
  TIDNameList* IDNameList() override { return &ids; }
  TMapItem* FindMap(const std::string& name) override {
    auto it = maps.find(name);
    // Looked up with find, so an unknown name gives null and adds no entry to maps.
    return it == maps.end() ? nullptr : it->second;
  }
  void InvalidatePaintPanel() override {}
  // TFormDocument
  std::vector<std::unique_ptr<ThtmlForm>>& Forms() override { return forms; }
  std::vector<TFormControlObj*>& FormControlList() override { return controls; }
  // A reference to the pointer itself, so a caller can replace the current form as well as read
  // it.
  ThtmlForm*& CurrentForm() override { return current; }
  TFormEvents& FormEvents() override { return formEvents; }
  void ControlEnter(TFormControlObj&) override {}
  void ControlMouseMove(TFormControlObj&, uint32_t, int32_t, int32_t) override {}
  bool PrintMonochromeBlack() override { return monochromeBlack; }
  // TPanelDocument
  std::vector<TPanelObj*>& PanelList() override { return panels; }
  TPanelEvents& PanelEvents() override { return panelEvents; }
  // TChPosDocument: the sections registered in sections, in order.
  int32_t FindDocPos(int32_t sourcePos) override {
    // The first section to answer zero or more wins; a negative answer passes the question to the
    // next one.
    for (TSectionBase* s : sections)
      if (int32_t p = s->SourcePosToDocPos(sourcePos, false); p >= 0) return p;
    // A position that no section claims maps to the document's length, which stays 0 until it is
    // set; TextFixture::Layout sets it from the position its layout reached.
    return documentLength;
  }
  bool GetCaretY(int32_t, int32_t&) override { return false; }
  // TLayoutDocument
  int32_t NextSectionNumber() override { return ++sectionCount; }
  // The number NextSectionNumber gave out last; the first section gets 1.
  int32_t SectionCount() override { return sectionCount; }
  int32_t LayoutCount() override { return layoutCount; }
  int32_t ProgressStart() override { return progressStart; }
  void ShowProgress(int32_t percent) override { progress.push_back(percent); }
  int32_t* FirstLineHeightTarget() override { return firstLineTarget; }
  TInlineList& InlineList() override { return inlines; }
  // Goes to the real inline list instead of a record, so InlineList shows the borders as that
  // class keeps them.
  void MarkInlineBorder(int32_t sourcePos, const TProperties& p, bool start) override {
    inlines.MarkInlineBorder(sourcePos, p, start);
  }
  TDrawList& DrawList() override { return drawList; }
  bool PrintTableBackground() override { return printTableBackground; }
  bool NoOutput() override { return noOutput; }
  bool ShowDummyCaret() override { return dummyCaret; }
  int32_t DocumentLength() override { return documentLength; }
  TPrintPass& PrintPass() override { return pass; }
  const TLinkDrawnEvent& OnLinkDrawn() override { return linkDrawn; }
  int32_t LinkPage() override { return linkPage; }
  void SetHoverLink(TFontObj* run) override { hoverLink = run; }
  void SetHoverImage(TImageObj* image) override { hoverImage = image; }
  SelTextCount* TextVisitor() override { return visitor; }

  int32_t selStart = -1, selEnd = -1, scrollTop = 0;
  std::vector<TSectionBase*> positions;
  std::vector<TFontObj*> links;
  TTabOrderList tabOrder;
  IControlFactory* factory = nullptr;
  bool noTabStops = true;
  bool showImages = true, copy = false, printing = false;
  uint32_t background = 0xFFFFFF;
  TIDNameList ids{nullptr};
  std::map<std::string, TMapItem*> maps;
  TFormEvents formEvents;
  TPanelEvents panelEvents;
  bool monochromeBlack = true;
  std::vector<TSectionBase*> sections;  // asked by FindDocPos
  // TextFixture::Layout raises layoutCount before it lays out, so its first layout runs with 2 and
  // no two share a count.
  int32_t sectionCount = 0, layoutCount = 1, progressStart = 0;
  std::vector<int32_t> progress;
  int32_t* firstLineTarget = nullptr;
  // Gets the document while it is still being built: the fields declared below do not exist yet,
  // so the list must not ask for them in its constructor.
  TInlineList inlines{this};
  TDrawList drawList;
  bool printTableBackground = false, noOutput = false, dummyCaret = false;
  int32_t documentLength = 0;
  TPrintPass pass;
  TLinkDrawnEvent linkDrawn;
  int32_t linkPage = 0;
  TFontObj* hoverLink = nullptr;
  TImageObj* hoverImage = nullptr;
  SelTextCount* visitor = nullptr;
  // The controls go before the lists that point at them.
  std::vector<TFormControlObj*> controls;
  std::vector<TPanelObj*> panels;
  ThtmlForm* current = nullptr;
  // Members are destroyed in reverse order, so the forms, declared last, go while controls, panels
  // and current still exist.
  std::vector<std::unique_ptr<ThtmlForm>> forms;
};

// The builder's side of filling a section: the properties on top of the
// stack (a "small" element pushed by small capitals on top of them), the
// NOBR state and the current link.
class FakeSectionBuilder : public TSectionBuilder {
 public:
  // Keeps a reference, not a copy: base must outlive the builder, and later changes to it show
  // through TopProperties.
  explicit FakeSectionBuilder(TProperties& base) : base_(base) {}
  TProperties& TopProperties() override { return small_.empty() ? base_ : *small_.back(); }
  bool NoBreak() override { return noBreak; }
  // An empty URL stands for no link. Otherwise the answer points at the field itself, so a later
  // change of link shows through a pointer given out earlier.
  const TUrlTarget* CurrentLink() override { return link.URL.empty() ? nullptr : &link; }
  void PushSmall() override {
    auto p = std::make_unique<TProperties>();
    // Copied from the current top before the new entry is pushed, so a nested push starts from the
    // previous small properties; just the tag and the face differ.
    p->CopyFrom(TopProperties());
    p->PropTag = "small";
    p->FontName = smallFace;
    // The vector holds pointers, so a reference given out by TopProperties survives its growth and
    // ends when that entry is popped.
    small_.push_back(std::move(p));
    ++pushes;
  }
  void PopSmall() override {
    // A pop with nothing pushed is ignored, which leaves base_ as the top.
    if (!small_.empty()) small_.pop_back();
  }

  bool noBreak = false;
  TUrlTarget link;
  // The native fake fonts know this name and give it 8 pixels a character, against 10 for the
  // narrow font.
  std::string smallFace = "Small";
  // Not lowered by PopSmall, so a test can still see that small capitals were used once the stack
  // is empty again.
  int pushes = 0;

 private:
  TProperties& base_;
  std::vector<std::unique_ptr<TProperties>> small_;
};

}  // namespace htmlengine::testing
