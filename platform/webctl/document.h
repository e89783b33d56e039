// The stand-in's document: the tree under a document node, its address,
// selection, caret, active element, window event, event connections and
// style sheets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/webctl/dom.h"
#include "platform/webctl/text_model.h"

namespace webctl::standin {

class SheetImpl;

class DomDocument : public Document, public std::enable_shared_from_this<DomDocument> {
 public:
  // An empty document (no HTML element yet) at url.
  static std::shared_ptr<DomDocument> Create(const Text& url);
  // url's document from its markup.
  static std::shared_ptr<DomDocument> Parse(const Text& url, std::u16string_view html);

  DomPtr root_;  // the document node
  Text url_;
  DocumentSite* site_ = nullptr;  // set while a browser object shows it
  uint64_t version_ = 1;          // any change
  uint64_t structure_ = 1;        // nodes added or removed: what collections hold
  bool standards_ = false;
  int32_t downloadControl_ = dlctl::kDefault;  // the answer its navigation got

  // Selection: a text span of the text model, or a control (an element).
  SelectionKind selKind_ = SelectionKind::None;
  int32_t selStart_ = 0;
  int32_t selEnd_ = 0;
  DomPtr selControl_;
  DomPtr active_;
  std::optional<Point> caret_;
  DomPtr caretElement_;
  EventPtr event_;
  std::vector<std::pair<uint32_t, SinkPtr>> sinks_;
  uint32_t nextCookie_ = 1;

  DomPtr Find(std::u16string_view tag) const;  // the first element of the tag
  DomPtr BodyNode() const;
  DomPtr HtmlNode() const;
  Text BaseUrl() const;  // the first BASE href, else the address
  const TextModel& Model();
  void Touch();
  void TouchStructure();
  DomPtr NewNode(NodeKind kind, std::u16string_view tagOrData);
  void SelectSpan(int32_t start, int32_t end);
  Text SelectedText();

  // Document
  CollectionPtr All() override;
  CollectionPtr ElementsByTagName(const Text& tag) override;
  ElementPtr Body() override;
  ElementPtr DocumentElement() override;
  std::vector<NodePtr> ChildNodes() override;
  Text Title() override;
  bool SetTitle(const Text& title) override;
  Text Url() override { return url_; }
  bool SetUrl(const Text& url) override;
  Text CompatMode() override { return standards_ ? u"CSS1Compat" : u"BackCompat"; }
  ElementPtr ActiveElement() override;
  ElementPtr ElementFromPoint(Point client) override;
  ElementPtr CreateElement(const Text& tag) override;
  int32_t FramesLength() override;
  std::vector<BrowserPtr> Frames() override;
  EventPtr WindowEvent() override { return event_; }
  Text WindowName() override;
  bool HistoryGo(const Text& entry) override;
  bool IsTopWindow() override;
  std::vector<StyleSheetPtr> StyleSheets() override;
  SelectionKind Selection() override { return selKind_; }
  TextRangePtr SelectionRange() override;
  bool EmptySelection() override;
  bool ExecCommand(const Text& command, bool showUi, const Variant& value) override;
  bool QueryCommandEnabled(const Text& command) override;
  Variant QueryCommandValue(const Text& command) override;
  std::optional<Point> CaretPos() override { return caret_; }
  bool SetCaretPos(Point client) override;
  ElementPtr ElementAtCaret() override;
  std::optional<uint32_t> Advise(SinkPtr sink) override;
  bool Unadvise(uint32_t cookie) override;
  std::vector<uint32_t> Connections() override;

  // Style sheets of the STYLE elements and the LINK elements in document
  // order, read again when such an element comes, goes or changes its
  // address; a sheet keeps its rules (and their changes) while its element
  // stays.
  const std::vector<std::shared_ptr<SheetImpl>>& Sheets();
  // The text of a LINK's style sheet; nullopt when it may not be had.
  std::function<std::optional<std::u16string>(const Text& url)> sheetLoader_;
  bool sheetsDirty_ = true;
  // Every sheet with the element it came from, in document order: what
  // painting reads (href: the LINK's absolute address, empty for STYLE).
  struct SheetOwner {
    const DomNode* owner;
    Text href;
    const SheetImpl* sheet;
  };
  std::vector<SheetOwner> SheetOwners();

 private:
  struct SheetEntry {
    std::weak_ptr<DomNode> owner;
    Text href;
    std::shared_ptr<SheetImpl> sheet;
  };
  TextModel model_;
  uint64_t modelVersion_ = 0;
  // The first element of each tag asked for, while no node comes or goes:
  // every full address reads the BASE element.
  mutable uint64_t foundStructure_ = 0;
  mutable std::vector<std::pair<std::u16string, DomPtr>> found_;
  std::vector<SheetEntry> entries_;
  std::vector<std::shared_ptr<SheetImpl>> sheets_;
};

// The whole document's markup as saving writes it: the DOCTYPE comment (if
// any) and the HTML element's outerHTML.
std::u16string DocumentMarkup(DomDocument& doc);

}  // namespace webctl::standin
