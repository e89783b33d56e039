// Font runs of a section's text: from which character a font applies,
// and for link text which link it belongs to, its four state fonts and the
// control that gives the link keyboard focus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/engine_controls.h"
#include "htmlengine/font_info.h"
#include "htmlengine/my_font.h"
#include "htmlengine/tab_order.h"

namespace htmlengine {

class TSection;
class TFontObj;

// What font runs ask of their document and its viewer.
class TFontObjDocument {
 public:
  virtual ~TFontObjDocument() = default;
  // Every link run of the document in document order.
  virtual std::vector<TFontObj*>& LinkList() = 0;
  virtual TTabOrderList& TabOrderList() = 0;
  // Null when the document makes no windowed controls (a print copy).
  virtual IControlFactory* ControlFactory() = 0;
  // Set by the parser for documents with more than 400 links.
  virtual bool LinksWithoutTabStops() = 0;
  // Brings the run's link Y into view.
  virtual void ScrollToObject(TFontObj& run) = 0;
  virtual void RepaintPanel() = 0;
  // Enter on a focused link: the viewer follows it as a click.
  virtual void FollowLink(TFontObj& run) = 0;
  // Other keys on a focused link go to the viewer.
  virtual void ViewerKeyDown(uint16_t& key, uint32_t shift) = 0;
};

class TFontObj {
 public:
  // Copies the font and measures it.
  TFontObj(TSection* section, TFontObjDocument* document, int32_t start, const TMyFont& font);
  ~TFontObj();
  TFontObj(const TFontObj&) = delete;
  TFontObj& operator=(const TFontObj&) = delete;
  // For a document copy: start, vertical shift and link target; the font
  // is the normal link font when the source has link fonts. No state,
  // link fonts or focus control come along.
  static std::unique_ptr<TFontObj> CreateCopy(TSection* section, TFontObjDocument* document, const TFontObj& source);

  void ReplaceFont(const TMyFont& font);
  void EnsureLinkFonts();
  void ApplyFontInfo(const ThtFontInfo& info);
  void SetVisited(bool visited);
  void SetHover(bool hover);
  // This run and its neighbours in the list that belong to the same link.
  void SetAllHovers(std::vector<TFontObj*>& list, bool hover);
  const std::string& GetURL() const { return UrlTarget().URL; }
  // The link the run belongs to (a clear target for a run outside links).
  const TUrlTarget& UrlTarget() const;
  // Keeps a copy; a clear target takes no room.
  void SetUrlTarget(const TUrlTarget& target);
  // The title of the element the text belongs to; empty for none.
  const std::string& Title() const;
  void SetTitle(const std::string& title);
  int32_t GetHeight(int32_t& descent) const {
    descent = Descent;
    return FontHeight;
  }
  void SetLinkY(int32_t y);
  // One control per link, on its first run, unless the document has too
  // many links; a tab index above 0 puts it in the tab-order list.
  void CreateFocusControl(int32_t tabIndex);
  // Takes the run's control, if it has one, out of the tab order and ends it.
  void DropFocusControl();
  bool SameLink(const TFontObj& other) const { return UrlTarget().ID == other.UrlTarget().ID; }
  IFocusControl* FocusControl() const { return extras_ ? extras_->Control.get() : nullptr; }
  // The four state fonts of a link run; null for other runs.
  TFontInfoArray* FIArray() const { return extras_ ? extras_->LinkFonts.get() : nullptr; }
  void DropLinkFonts();
  TFontObjDocument* Document() const { return document_; }

  TSection* Section;
  int32_t Pos;         // index in the section's text of the run's first character
  int32_t YValue = 0;  // link Y, kept on the run owning the focus control
  bool Visited = false, Hover = false, Active = false;
  uint8_t SScript = 0;     // 0, or vertical-align 8 (sub) or 9 (super)
  int32_t FontHeight = 0;  // text height plus external leading
  int32_t tmHeight = 0, tmExternalLeading = 0;
  int32_t Overhang = 0;  // italic fonts: a tenth of the text height
  int32_t Descent = 0;
  TMyFont TheFont;

 private:
  friend class TFontList;
  void FontChanged();
  void SetLinkState();
  void BindEvents();
  void SetActiveFrom(bool active);
  int IndexInLinks() const;
  int IndexIn(const std::vector<TFontObj*>& list) const;

  // What most runs lack, kept apart so that a plain run stays small: the
  // title, and for a link run its target, state fonts, focus control and
  // where it last stood in the link list.
  struct TExtras {
    TUrlTarget Link;
    std::string Title;
    std::unique_ptr<TFontInfoArray> LinkFonts;
    std::unique_ptr<IFocusControl> Control;
    int Hint = -1;
  };
  TExtras& Extras();
  void DropEmptyExtras();

  TFontObjDocument* document_;
  std::unique_ptr<TExtras> extras_;
};

// A section's runs, owned, ascending by start; the first starts at 0.
class TFontList : public TLinkRuns {
 public:
  void Add(std::unique_ptr<TFontObj> run) { runs_.push_back(std::move(run)); }
  void CreateCopy(TSection* section, TFontObjDocument* document, const TFontList& source);
  int Count() const override { return static_cast<int>(runs_.size()); }
  TFontObj& operator[](int i) const { return *runs_[static_cast<std::size_t>(i)]; }
  TUrlTarget* Link(int i) const override;
  // The run with the largest start at or before the position.
  TFontObj* GetFontAt(int32_t position, int& index) const;
  TMyFont* GetFontAndOverhangAt(int32_t position, int32_t& overhang) const;
  // Characters from the position to the next run's start (or to the
  // section's length in the last run).
  int32_t GetFontCountAt(int32_t position, int32_t sectionLength) const;
  // A character at the position was dropped: later runs move one earlier
  // and a run that now starts with its predecessor replaces it.
  void Decrement(int32_t position, TFontObjDocument* document);
  // Characters were dropped at once: a run at position p moves to
  // newIndex[p] (the characters kept before p), merged as Decrement does.
  void Remap(const std::vector<int32_t>& newIndex, TFontObjDocument* document);

 private:
  void MergeEqualStarts(TFontObjDocument* document);
  std::vector<std::unique_ptr<TFontObj>> runs_;
};

}  // namespace htmlengine
