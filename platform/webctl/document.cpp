/*
 * Holds a page as a node tree under root_ and answers lookups, selection, commands and style sheet
 * queries on it. Changes to the tree are reported through Touch and TouchStructure, which raise
 * counters; the text model and the tag lookups compare their own copy of a counter and rebuild on
 * the next read. Style sheets are gathered again when their dirty flag is set. Whatever needs a
 * window, such as navigation, frames, hit tests or the clipboard, goes to site_, which may be null
 * and is tested before each use.
 */
#include "platform/webctl/document.h"

#include <algorithm>

#include "platform/webctl/css.h"
#include "platform/webctl/html_parser.h"
#include "platform/webctl/serialize.h"
#include "platform/webctl/text_range.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl::standin {
namespace {

// From 1 to 64 ASCII letters, digits, '-', ':' or '_' pass: "my:tag" does, "a b" does not.
bool IsTagName(std::u16string_view tag) {
  if (tag.empty() || tag.size() > 64) return false;
  for (char16_t c : tag)
    if (!IsAsciiAlnum(c) && c != '-' && c != ':' && c != '_') return false;
  return true;
}

bool Known(std::u16string_view command, std::initializer_list<const char16_t*> names) {
  for (const char16_t* n : names)
    if (EqualNoCase(command, n)) return true;
  return false;
}

// The commands of a document shown for reading; the editing ones are
// never enabled.
bool IsCommand(std::u16string_view c) {
  // A name listed here may still be refused by QueryCommandEnabled. The list separates such a
  // command, whose value is false, from an unknown one, which gets a default Variant.
  return Known(c,
               {u"Copy", u"Cut", u"Delete", u"Open", u"Paste", u"Redo", u"SaveAs", u"SelectAll", u"Undo", u"Unselect"});
}

}  // namespace

// The document must be owned by a shared_ptr before it gets nodes, because each node is handed a
// pointer back to it; in NewNode that comes from weak_from_this().
std::shared_ptr<DomDocument> DomDocument::Create(const Text& url) {
  auto doc = std::make_shared<DomDocument>();
  doc->url_ = url;
  doc->root_ = std::make_shared<DomNode>(NodeKind::Document, doc);
  return doc;
}

std::shared_ptr<DomDocument> DomDocument::Parse(const Text& url, std::u16string_view html) {
  auto doc = Create(url);
  ParseDocument(*doc, html);
  // Set after parsing, as the body does not exist earlier. It stays null when the page has none.
  doc->active_ = doc->BodyNode();
  return doc;
}

// The node is not yet in the tree; the caller inserts it. Element names are stored in upper case,
// the form the lookups here use.
DomPtr DomDocument::NewNode(NodeKind kind, std::u16string_view tagOrData) {
  auto node = std::make_shared<DomNode>(kind, weak_from_this());
  if (kind == NodeKind::Element) node->tag_ = Upper(tagOrData);
  else node->data_ = std::u16string(tagOrData);
  return node;
}

void DomDocument::Touch() {
  // Raised before the site is told, so a Model() call made from Changed already sees the new text.
  ++version_;
  if (site_) site_->Changed(*this);
}

void DomDocument::TouchStructure() {
  // Raised before Touch for the same reason: a Find made from Changed must not answer from the old
  // tree.
  ++structure_;
  Touch();
}

DomPtr DomDocument::Find(std::u16string_view tag) const {
  // A change of structure empties the whole cache, since any remembered node may have moved or
  // gone.
  if (foundStructure_ != structure_) {
    found_.clear();
    foundStructure_ = structure_;
  }
  for (const auto& [name, node] : found_)
    if (name == tag) return node;
  DomPtr found;
  Walk(*root_, [&](const DomNode& n) {
    // Once a node is found, later visits return at once, which keeps the first match.
    if (found) return false;
    if (n.Is(tag)) found = const_cast<DomNode&>(n).Self();
    return !found;
  });
  // A miss is stored too, as null. A page without BASE is thus walked once per structure change
  // and not on each BaseUrl call.
  found_.emplace_back(std::u16string(tag), found);
  return found;
}

DomPtr DomDocument::HtmlNode() const {
  for (const DomPtr& c : root_->children_)
    if (c->Is(u"HTML")) return c;
  return nullptr;
}

// Looks only at direct children of HTML, and a FRAMESET counts as the body.
DomPtr DomDocument::BodyNode() const {
  const DomPtr html = HtmlNode();
  if (!html) return nullptr;
  for (const DomPtr& c : html->children_)
    if (c->Is(u"BODY") || c->Is(u"FRAMESET")) return c;
  return nullptr;
}

Text DomDocument::BaseUrl() const {
  const DomPtr base = Find(u"BASE");
  const std::u16string* href = base ? base->Attr(u"href") : nullptr;
  return href && !Trim(*href).empty() ? ResolveUrl(url_, *href) : url_;
}

// The reference points at model_, which a later call rewrites once the version has changed, so do
// not hold it across edits.
const TextModel& DomDocument::Model() {
  if (modelVersion_ != version_) {
    const DomPtr body = BodyNode();
    model_ = BuildTextModel(body ? *body : *root_);
    modelVersion_ = version_;
  }
  return model_;
}

void DomDocument::SelectSpan(int32_t start, int32_t end) {
  const int32_t size = static_cast<int32_t>(Model().text.size());
  // The start is clamped first because it is the lower bound for the end. With 10 characters, (8,
  // 20) selects 8 to 10, while (6, 2) becomes 6 to 6, an empty selection.
  selStart_ = std::clamp(start, 0, size);
  selEnd_ = std::clamp(end, selStart_, size);
  selKind_ = selStart_ < selEnd_ ? SelectionKind::Text : SelectionKind::None;
  selControl_.reset();
  if (site_) site_->SelectionChanged(*this);
}

Text DomDocument::SelectedText() {
  if (selKind_ != SelectionKind::Text) return {};
  const TextModel& m = Model();
  const int32_t size = static_cast<int32_t>(m.text.size());
  // Clamped again because the text may have shrunk since the selection was made: 4 to 9 in a text
  // now 6 long reads 4 to 6. Without this substr could throw.
  const int32_t b = std::clamp(selStart_, 0, size), e = std::clamp(selEnd_, b, size);
  return WithCrLf(std::u16string_view(m.text).substr(b, e - b));
}

CollectionPtr DomDocument::All() { return MakeCollection(root_, false, u""); }
CollectionPtr DomDocument::ElementsByTagName(const Text& tag) { return MakeCollection(root_, false, tag); }

ElementPtr DomDocument::Body() {
  const DomPtr b = BodyNode();
  return b ? b->AsElement() : nullptr;
}

ElementPtr DomDocument::DocumentElement() {
  const DomPtr h = HtmlNode();
  return h ? h->AsElement() : nullptr;
}

std::vector<NodePtr> DomDocument::ChildNodes() { return root_->ChildNodes(); }

Text DomDocument::Title() {
  const DomPtr title = Find(u"TITLE");
  if (!title) return {};
  Text out;
  for (const DomPtr& c : title->children_)
    if (c->kind_ == NodeKind::Text) out += c->data_;
  return CollapseSpaces(out);
}

// Makes a TITLE when there is none, which needs a HEAD. The old children are all detached before
// the single new text node goes in, so Title() does not mix old and new text.
bool DomDocument::SetTitle(const Text& title) {
  DomPtr node = Find(u"TITLE");
  if (!node) {
    const DomPtr head = Find(u"HEAD");
    if (!head) return false;
    node = NewNode(NodeKind::Element, u"TITLE");
    if (!InsertChild(*head, node)) return false;
  }
  while (!node->children_.empty()) DetachNode(*node->children_.back());
  return InsertChild(*node, NewNode(NodeKind::Text, title));
}

// The address is resolved against the base, as for a link, and handed to the site; url_ is not
// changed here.
bool DomDocument::SetUrl(const Text& url) {
  if (!site_) return false;
  return site_->Navigate(*this, ResolveUrl(BaseUrl(), url), u"_self");
}

ElementPtr DomDocument::ActiveElement() {
  // An element taken out of the tree is no longer active.
  if (active_) {
    // active_ keeps a removed element alive, so its parents can still be followed. Only a chain
    // that ends at root_ means it is in this document; otherwise the body is the answer.
    const DomNode* n = active_.get();
    while (n->parent_) n = n->parent_;
    if (n == root_.get()) return active_->AsElement();
  }
  return Body();
}

ElementPtr DomDocument::ElementFromPoint(Point client) {
  return site_ ? site_->ElementFromPoint(*this, client) : nullptr;
}

ElementPtr DomDocument::CreateElement(const Text& tagIn) {
  std::u16string_view tag = Trim(tagIn);
  if (!tag.empty() && tag.front() == '<') {
    // createElement("<A NAME=x>") makes the element the markup describes.
    for (const DomPtr& n : ParseFragment(*this, u"BODY", tag, 2))
      if (n->IsElement()) return n->AsElement();
    // Markup that yields no element gives null and is not tried as a plain tag name.
    return nullptr;
  }
  if (!IsTagName(tag)) return nullptr;
  return NewNode(NodeKind::Element, tag)->AsElement();
}

int32_t DomDocument::FramesLength() {
  int32_t count = 0;
  Walk(*root_, [&](const DomNode& n) {
    if (n.Is(u"FRAME") || n.Is(u"IFRAME")) ++count;
    return true;
  });
  return count;
}

std::vector<BrowserPtr> DomDocument::Frames() { return site_ ? site_->Frames(*this) : std::vector<BrowserPtr>{}; }
Text DomDocument::WindowName() { return site_ ? site_->WindowName(*this) : Text(); }
bool DomDocument::HistoryGo(const Text& entry) { return site_ && site_->HistoryGo(entry); }
bool DomDocument::IsTopWindow() { return site_ && site_->IsTop(*this); }

const std::vector<std::shared_ptr<SheetImpl>>& DomDocument::Sheets() {
  if (!sheetsDirty_) return sheets_;
  // Cleared before the walk, so a mark set while it runs, say from sheetLoader_, makes the next
  // call gather again.
  sheetsDirty_ = false;
  std::vector<SheetEntry> fresh;
  // Reuses the sheet of the same node and address, so rules added or removed by script survive a
  // rebuild. A removed node's expired pointer locks to null and cannot match a new node at the
  // same address.
  auto kept = [&](const DomNode& n, const Text& href) -> std::shared_ptr<SheetImpl> {
    for (const SheetEntry& e : entries_)
      if (e.owner.lock().get() == &n && e.href == href) return e.sheet;
    return nullptr;
  };
  Walk(*root_, [&](const DomNode& n) {
    if (n.Is(u"STYLE")) {
      std::shared_ptr<SheetImpl> sheet = kept(n, u"");
      if (!sheet) {
        Text text;
        for (const DomPtr& c : n.children_)
          if (c->kind_ == NodeKind::Text) text += c->data_;
        sheet = std::make_shared<SheetImpl>(std::move(text));
      }
      fresh.push_back({const_cast<DomNode&>(n).Self(), u"", sheet});
    } else if (n.Is(u"LINK")) {
      const std::u16string* rel = n.Attr(u"rel");
      const std::u16string* href = n.Attr(u"href");
      // The word may stand among others, so "alternate stylesheet" passes too. Returning true goes
      // on with the walk.
      if (!rel || !href || Lower(*rel).find(u"stylesheet") == std::u16string::npos || Trim(*href).empty()) return true;
      const Text url = ResolveUrl(BaseUrl(), *href);
      std::shared_ptr<SheetImpl> sheet = kept(n, url);
      // A link whose sheet cannot be loaded gets no entry, so the next rebuild asks the loader
      // again.
      if (!sheet && sheetLoader_) {
        if (auto text = sheetLoader_(url)) sheet = std::make_shared<SheetImpl>(std::move(*text));
      }
      if (sheet) fresh.push_back({const_cast<DomNode&>(n).Self(), url, sheet});
    }
    return true;
  });
  entries_ = std::move(fresh);
  sheets_.clear();
  // Sheets are handed out by StyleSheets() and can outlive the document. A weak pointer makes a
  // late edit harmless to it and avoids a cycle in which document and sheet keep each other alive.
  const std::weak_ptr<DomDocument> self = weak_from_this();
  for (const SheetEntry& e : entries_) {
    e.sheet->onEdit_ = [self] {
      if (const auto doc = self.lock()) doc->Touch();
    };
    sheets_.push_back(e.sheet);
  }
  return sheets_;
}

std::vector<DomDocument::SheetOwner> DomDocument::SheetOwners() {
  // Brings entries_ up to date first. The results hold raw pointers, so use them before the tree
  // or the sheets change.
  Sheets();
  std::vector<SheetOwner> out;
  out.reserve(entries_.size());
  for (const SheetEntry& e : entries_)
    if (const auto owner = e.owner.lock()) out.push_back({owner.get(), e.href, e.sheet.get()});
  return out;
}

std::vector<StyleSheetPtr> DomDocument::StyleSheets() {
  const auto& sheets = Sheets();
  return std::vector<StyleSheetPtr>(sheets.begin(), sheets.end());
}

// A control selection has no text range. With nothing selected the range is empty and sits at
// selStart_.
TextRangePtr DomDocument::SelectionRange() {
  if (selKind_ == SelectionKind::Control) return nullptr;
  return MakeTextRange(shared_from_this(), selStart_, selKind_ == SelectionKind::Text ? selEnd_ : selStart_);
}

bool DomDocument::EmptySelection() {
  selKind_ = SelectionKind::None;
  // Collapses to the start, where SelectionRange then places its empty range.
  selEnd_ = selStart_;
  selControl_.reset();
  if (site_) site_->SelectionChanged(*this);
  return true;
}

bool DomDocument::ExecCommand(const Text& command, bool showUi, const Variant& value) {
  if (!IsCommand(command) || !QueryCommandEnabled(command)) return false;
  if (EqualNoCase(command, u"Copy")) {
    if (site_) site_->SetClipboard(SelectedText());
    if (site_) site_->Effect("copy");
  } else if (EqualNoCase(command, u"SelectAll")) {
    SelectSpan(0, static_cast<int32_t>(Model().text.size()));
  } else if (EqualNoCase(command, u"Unselect")) {
    EmptySelection();
  } else if (EqualNoCase(command, u"SaveAs")) {
    const Text* path = std::get_if<Text>(&value);
    // A value of another type counts as no path. The site is then asked for a dialog, and the
    // command answers true with nothing written here.
    if (!path || path->empty()) {
      if (site_) site_->Effect("save as dialog");
      return true;
    }
    const std::u16string markup = DocumentMarkup(*this);
    // The leading byte-order mark makes DecodeMarkup read the file as UTF-8 even if a META inside
    // still names another set.
    return site_ && site_->WriteFile(*path, "\xEF\xBB\xBF" + ToUtf8(markup));
  } else if (EqualNoCase(command, u"Open")) {
    if (site_) site_->Effect("open dialog");
  }
  return true;
}

bool DomDocument::QueryCommandEnabled(const Text& command) {
  if (EqualNoCase(command, u"Copy")) return selKind_ == SelectionKind::Text && selStart_ < selEnd_;
  return Known(command, {u"SelectAll", u"Unselect", u"SaveAs", u"Open"});
}

Variant DomDocument::QueryCommandValue(const Text& command) {
  if (!IsCommand(command)) return {};
  return false;
}

bool DomDocument::SetCaretPos(Point client) {
  caret_ = client;
  const ElementPtr el = ElementFromPoint(client);
  // The element is remembered from this moment; ElementAtCaret does not test the point again.
  // Without a site it is null.
  caretElement_ = std::dynamic_pointer_cast<DomNode>(el);
  return true;
}

ElementPtr DomDocument::ElementAtCaret() { return caretElement_ ? caretElement_->AsElement() : nullptr; }

std::optional<uint32_t> DomDocument::Advise(SinkPtr sink) {
  if (!sink) return std::nullopt;
  // Numbers count up and Unadvise does not give them back, so an old cookie does not remove a
  // later sink. A null sink uses none.
  const uint32_t cookie = nextCookie_++;
  sinks_.emplace_back(cookie, std::move(sink));
  return cookie;
}

bool DomDocument::Unadvise(uint32_t cookie) {
  const auto it = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& s) { return s.first == cookie; });
  if (it == sinks_.end()) return false;
  sinks_.erase(it);
  return true;
}

std::vector<uint32_t> DomDocument::Connections() {
  std::vector<uint32_t> out;
  for (const auto& s : sinks_) out.push_back(s.first);
  return out;
}

std::u16string DocumentMarkup(DomDocument& doc) {
  std::u16string out;
  for (const DomPtr& c : doc.root_->children_) {
    // The doctype is kept as a comment node with this tag, its data written as it stands. Other
    // nodes beside HTML at the top level are left out.
    if (c->kind_ == NodeKind::Comment && c->tag_ == u"!DOCTYPE") {
      out += c->data_ + u"\r\n";
      break;
    }
  }
  if (const DomPtr html = doc.HtmlNode()) out += OuterHtmlOf(*html);
  return out;
}

}  // namespace webctl::standin
