/*
 * Implements the node tree behind a document: edits, attributes, styles, markup access and live
 * element lists. Parents own their children through shared pointers while parent_ and owner_ own
 * nothing, so a node can outlive its place in the tree and even its document. Edits at run time go
 * through InsertChild and DetachNode, which keep the tree free of cycles and within kMaxDepth and
 * raise the document's structure count. A NodeCollection compares that count to know when its list
 * is stale. Attribute changes are reported with Touched instead, so lists stay valid across them.
 */
#include "platform/webctl/dom.h"

#include <algorithm>

#include "platform/webctl/css.h"
#include "platform/webctl/document.h"
#include "platform/webctl/html_parser.h"
#include "platform/webctl/serialize.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl::standin {
namespace {

bool OneOf(std::u16string_view tag, std::initializer_list<const char16_t*> tags) {
  for (const char16_t* t : tags)
    if (tag == t) return true;
  return false;
}

NodePtr AsNodePtr(DomNode* node) { return node ? node->Self() : nullptr; }

// The document's style sheets are read again after a STYLE or LINK element
// (or a subtree that may hold one) moves or a LINK changes.
void SheetsMayChange(const DomNode& node) {
  // A childless node of another kind cannot bring or take a sheet. A node with children counts
  // without being searched: a needless mark costs one more reading, while a missed one would leave
  // old rules in use.
  if (!node.Is(u"STYLE") && !node.Is(u"LINK") && node.children_.empty()) return;
  if (const auto doc = node.owner_.lock()) doc->sheetsDirty_ = true;
}

// Elements in document order below root (or its element children only),
// optionally of one tag; read again whenever the document has changed.
class NodeCollection : public Collection {
 public:
  NodeCollection(std::shared_ptr<DomNode> root, bool childrenOnly, std::u16string tag)
      : root_(std::move(root)), childrenOnly_(childrenOnly), tag_(Upper(tag)) {}

  int32_t Length() override {
    Refresh();
    return static_cast<int32_t>(items_.size());
  }
  ElementPtr Item(int32_t index) override {
    Refresh();
    if (index < 0 || index >= static_cast<int32_t>(items_.size())) return nullptr;
    return items_[index];
  }

 private:
  bool Wanted(const DomNode& n) const { return n.IsElement() && (tag_.empty() || tag_ == u"*" || n.tag_ == tag_); }
  void Refresh() {
    // Without a document the version is 0, so a list read then is kept. read_ makes the first call
    // read the tree whatever the version says.
    const auto doc = root_->Doc();
    // Attribute and style changes leave the members as they are: a walk
    // that rewrites every element reads the tree once, not once a step.
    const uint64_t version = doc ? doc->structure_ : 0;
    if (read_ && version == version_) return;
    read_ = true;
    version_ = version;
    items_.clear();
    if (childrenOnly_) {
      for (const DomPtr& c : root_->children_)
        if (Wanted(*c)) items_.push_back(c);
      return;
    }
    // Walk also visits the root, which is not a member of its own collection. It hands out const
    // nodes, hence the cast before Self can give an owning pointer.
    Walk(*root_, [&](const DomNode& n) {
      if (&n != root_.get() && Wanted(n)) items_.push_back(const_cast<DomNode&>(n).Self());
      return true;
    });
  }

  std::shared_ptr<DomNode> root_;
  bool childrenOnly_;
  std::u16string tag_;
  std::vector<DomPtr> items_;
  uint64_t version_ = 0;
  bool read_ = false;
};

}  // namespace

std::optional<PropertyRule> PropertyRuleOf(std::u16string_view t, Prop prop) {
  switch (prop) {
    case Prop::Href:
      if (OneOf(t, {u"A", u"AREA", u"LINK"})) return PropertyRule{u"href", true};
      // On an IMG the href property reads and writes the src attribute, just as the src property
      // does.
      if (t == u"IMG") return PropertyRule{u"src", true};
      break;
    case Prop::Target:
      if (OneOf(t, {u"A", u"AREA", u"LINK", u"BASE", u"FORM"})) return PropertyRule{u"target", false};
      break;
    case Prop::Name:
      if (OneOf(t, {u"A", u"FRAME", u"IFRAME", u"FORM", u"INPUT", u"MAP", u"META"}))
        return PropertyRule{u"name", false};
      break;
    case Prop::Src:
      if (t == u"IMG") return PropertyRule{u"src", true};
      if (OneOf(t, {u"FRAME", u"IFRAME", u"BGSOUND", u"INPUT", u"SCRIPT", u"EMBED"}))
        return PropertyRule{u"src", false};
      break;
    case Prop::Alt:
      if (OneOf(t, {u"IMG", u"AREA", u"INPUT"})) return PropertyRule{u"alt", false};
      break;
    case Prop::Action:
      if (t == u"FORM") return PropertyRule{u"action", false};
      break;
    case Prop::Background:
      if (t == u"BODY") return PropertyRule{u"background", false};
      break;
    case Prop::HttpEquiv:
      if (t == u"META") return PropertyRule{u"http-equiv", false};
      break;
    case Prop::Content:
      if (t == u"META") return PropertyRule{u"content", false};
      break;
  }
  return std::nullopt;
}

CollectionPtr MakeCollection(DomPtr root, bool childrenOnly, std::u16string_view tag) {
  return std::make_shared<NodeCollection>(std::move(root), childrenOnly, std::u16string(tag));
}

bool IsVoidElement(std::u16string_view tag) {
  // The lookup is exact, so tag must be in upper case, as tag_ is.
  static const TagSet kTags{u"AREA",  u"BASE",  u"BASEFONT", u"BGSOUND", u"BR",      u"COL",    u"EMBED",
                            u"FRAME", u"HR",    u"IMG",      u"INPUT",   u"ISINDEX", u"KEYGEN", u"LINK",
                            u"META",  u"PARAM", u"SOURCE",   u"TRACK",   u"WBR",     u"SPACER"};
  return kTags.Has(tag);
}

bool IsRawTextElement(std::u16string_view tag) {
  static const TagSet kTags{u"SCRIPT", u"STYLE", u"XMP", u"IFRAME", u"NOEMBED", u"NOFRAMES", u"PLAINTEXT"};
  return kTags.Has(tag);
}

// A leaf gives 0, a node whose child has a child of its own gives 2. The explicit stack keeps a
// deep subtree from using up the call stack.
int SubtreeHeight(const DomNode& node) {
  int height = 0;
  struct Frame {
    const DomNode* node;
    int depth;
  };
  std::vector<Frame> stack{{&node, 0}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    height = std::max(height, f.depth);
    for (const DomPtr& c : f.node->children_) stack.push_back({c.get(), f.depth + 1});
  }
  return height;
}

bool InsertChild(DomNode& parent, const DomPtr& child, int index) {
  if (!child || child.get() == &parent) return false;
  // Going up from parent meets child if child contains parent. Linking them would close a cycle
  // that Depth could not leave.
  for (const DomNode* p = &parent; p; p = p->parent_)
    if (p == child.get()) return false;
  // The deepest node ends up at the parent's depth + 1 + the child's height. With a bound of 512,
  // a child of height 1 fits under a parent at depth 510 (512) but not at 511 (513).
  if (parent.Depth() + 1 + SubtreeHeight(*child) > kMaxDepth) return false;
  if (child->parent_) {
    DomNode& old = *child->parent_;
    const int at = child->IndexInParent();
    // The index counts positions before the child is taken out. Moving A in A B C to index 2
    // becomes index 1 once A is gone and gives B A C, so A still lands before C.
    if (&old == &parent && at >= 0 && index > at) --index;
    DetachNode(*child);
  }
  if (index < 0 || index > static_cast<int>(parent.children_.size())) index = static_cast<int>(parent.children_.size());
  parent.children_.insert(parent.children_.begin() + index, child);
  child->parent_ = &parent;
  SheetsMayChange(*child);
  parent.StructureTouched();
  return true;
}

// The caller answers for the depth and for a child without a parent. The structure count is not
// raised, so a collection read before does not notice the new node.
void AttachChild(DomNode& parent, const DomPtr& child, int index) {
  if (index < 0 || index > static_cast<int>(parent.children_.size())) index = static_cast<int>(parent.children_.size());
  parent.children_.insert(parent.children_.begin() + index, child);
  child->parent_ = &parent;
  SheetsMayChange(*child);
}

void DetachNode(DomNode& node) {
  DomNode* parent = node.parent_;
  if (!parent) return;
  // The parent's list may hold the last reference; without keep the erase could destroy the node
  // before parent_ is cleared. The index has to be read while parent_ is still set.
  const DomPtr keep = node.Self();
  const int at = node.IndexInParent();
  if (at >= 0) parent->children_.erase(parent->children_.begin() + at);
  node.parent_ = nullptr;
  SheetsMayChange(node);
  parent->StructureTouched();
}

void Walk(const DomNode& root, const std::function<bool(const DomNode&)>& visit) {
  struct Frame {
    const DomNode* node;
    std::size_t next;
  };
  if (!visit(root)) return;
  std::vector<Frame> stack{{&root, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.node->children_.size()) {
      stack.pop_back();
      continue;
    }
    // The child is taken and next advanced before push_back, which may move the frames and leave f
    // dangling. The frames hold raw pointers, so visit must not remove nodes that are being
    // walked.
    const DomNode* child = f.node->children_[f.next++].get();
    if (visit(*child) && !child->children_.empty()) stack.push_back({child, 0});
  }
}

// Node

const std::u16string* DomNode::Attr(std::u16string_view name) const {
  for (const Attribute& a : attrs_)
    if (EqualNoCase(a.name, name)) return &a.value;
  return nullptr;
}

void DomNode::PutAttr(std::u16string_view name, std::u16string_view value) {
  if (Is(u"LINK")) SheetsMayChange(*this);
  for (Attribute& a : attrs_) {
    if (EqualNoCase(a.name, name)) {
      a.value = std::u16string(value);
      Touched();
      return;
    }
  }
  attrs_.push_back({std::u16string(name), std::u16string(value)});
  Touched();
}

bool DomNode::DropAttr(std::u16string_view name) {
  const auto it =
      std::find_if(attrs_.begin(), attrs_.end(), [&](const Attribute& a) { return EqualNoCase(a.name, name); });
  if (it == attrs_.end()) return false;
  attrs_.erase(it);
  Touched();
  return true;
}

Text DomNode::AttrText(std::u16string_view name) const {
  const std::u16string* v = Attr(name);
  return v ? *v : Text();
}

// Gives -1 without a parent. Finding the last child at once makes it cheap to empty a node from
// the back, as SetInnerHtml and SetInnerText do.
int DomNode::IndexInParent() const {
  if (!parent_) return -1;
  const auto& s = parent_->children_;
  // The common questions are about the first and the last child.
  if (!s.empty() && s.back().get() == this) return static_cast<int>(s.size()) - 1;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return -1;
}

// A detached node is also 0. A tree built outside the document is therefore measured from its own
// root, and measured again when InsertChild puts it in.
int DomNode::Depth() const {
  int depth = 0;
  for (const DomNode* p = parent_; p; p = p->parent_) ++depth;
  return depth;
}

void DomNode::Touched() const {
  if (const auto doc = owner_.lock()) doc->Touch();
}

void DomNode::StructureTouched() const {
  if (const auto doc = owner_.lock()) doc->TouchStructure();
}

Text DomNode::NodeName() const {
  switch (kind_) {
    case NodeKind::Element: return tag_;
    case NodeKind::Text: return u"#text";
    case NodeKind::Comment: return u"#comment";
    case NodeKind::Document: return u"#document";
  }
  return {};
}

Text DomNode::NodeValue() const { return IsElement() ? Text() : data_; }
NodePtr DomNode::ParentNode() const { return AsNodePtr(parent_); }

NodePtr DomNode::PreviousSibling() const {
  const int at = IndexInParent();
  return at > 0 ? parent_->children_[at - 1] : nullptr;
}

NodePtr DomNode::NextSibling() const {
  const int at = IndexInParent();
  return at >= 0 && at + 1 < static_cast<int>(parent_->children_.size()) ? parent_->children_[at + 1] : nullptr;
}

NodePtr DomNode::FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
NodePtr DomNode::LastChild() const { return children_.empty() ? nullptr : children_.back(); }

std::vector<NodePtr> DomNode::ChildNodes() const { return std::vector<NodePtr>(children_.begin(), children_.end()); }

bool DomNode::RemoveNode(bool deep) {
  if (!parent_ || kind_ == NodeKind::Document) return false;
  DomNode& parent = *parent_;
  if (!deep) {
    // The children take the node's place.
    int at = IndexInParent();
    // A copy, because InsertChild takes each child out of children_ while the loop runs. With N at
    // 1 in a N b and children x y, they go in at 1 and 2, giving a x y b.
    const std::vector<DomPtr> kids = children_;
    DetachNode(*this);
    for (const DomPtr& k : kids) InsertChild(parent, k, at++);
    return true;
  }
  DetachNode(*this);
  return true;
}

ElementPtr DomNode::AsElement() {
  // Text and comments are DomNodes and so derive from Element too; the kind decides here, not the
  // type.
  if (!IsElement()) return nullptr;
  return std::static_pointer_cast<Element>(Self());
}

// Element

Text DomNode::TagName() const { return IsElement() ? tag_ : Text(); }

Text DomNode::Id() const { return AttrText(u"id"); }
bool DomNode::SetId(const Text& id) { return SetAttribute(u"id", id); }
Text DomNode::Title() const { return AttrText(u"title"); }
bool DomNode::SetTitle(const Text& title) { return SetAttribute(u"title", title); }

Text DomNode::InnerHtml() const { return IsElement() ? InnerHtmlOf(*this) : Text(); }

bool DomNode::SetInnerHtml(const Text& html) {
  const auto doc = Doc();
  if (!IsElement() || IsVoidElement(tag_) || !doc) return false;
  // Parsed before the old children go. The last argument is the number of levels left below this
  // element, such as 502 at depth 10.
  const std::vector<DomPtr> nodes = ParseFragment(*doc, tag_, html, kMaxDepth - Depth());
  while (!children_.empty()) DetachNode(*children_.back());
  for (const DomPtr& n : nodes) InsertChild(*this, n);
  return true;
}

Text DomNode::InnerText() const {
  if (!IsElement()) return data_;
  return InnerTextOf(*this);
}

bool DomNode::SetInnerText(const Text& text) {
  const auto doc = Doc();
  if (!IsElement() || IsVoidElement(tag_) || !doc) return false;
  while (!children_.empty()) DetachNode(*children_.back());
  // Line breaks become BR elements, as a control shows typed text.
  std::u16string run;
  auto flush = [&] {
    // Empty runs are skipped, so "a\r\n\nb" gives a, BR, BR, b with no empty text node between the
    // breaks.
    if (!run.empty()) InsertChild(*this, doc->NewNode(NodeKind::Text, run));
    run.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      flush();
      InsertChild(*this, doc->NewNode(NodeKind::Element, u"BR"));
    } else {
      run += text[i];
    }
  }
  flush();
  return true;
}

Text DomNode::OuterHtml() const { return OuterHtmlOf(*this); }

ElementPtr DomNode::ParentElement() const {
  return parent_ && parent_->IsElement() ? std::static_pointer_cast<Element>(parent_->Self()) : nullptr;
}

CollectionPtr DomNode::Children() { return MakeCollection(Self(), true, u""); }
CollectionPtr DomNode::All() { return MakeCollection(Self(), false, u""); }

std::optional<Text> DomNode::GetAttribute(const Text& name, int32_t flags) const {
  if (!IsElement()) return std::nullopt;
  const std::u16string* v = Attr(name);
  if (!v) return std::nullopt;
  if (flags & kAttributeAsWritten) return *v;
  // Without the flag the property's value: addresses expanded.
  for (Prop p : {Prop::Href, Prop::Src}) {
    // An IMG's src already matches under Prop::Href, whose rule names src. A FRAME's src has a
    // rule without expansion and falls through to the written value.
    const auto rule = PropertyRuleOf(tag_, p);
    if (rule && rule->expand && EqualNoCase(name, rule->attribute)) return Property(p);
  }
  return *v;
}

bool DomNode::SetAttribute(const Text& name, const Text& value) {
  if (!IsElement() || Trim(name).empty()) return false;
  PutAttr(name, value);
  return true;
}

bool DomNode::RemoveAttribute(const Text& name) { return IsElement() && DropAttr(name); }

bool DomNode::InsertAdjacentHtml(Where where, const Text& html) {
  const auto doc = Doc();
  if (!IsElement() || !doc) return false;
  const bool outside = where == Where::BeforeBegin || where == Where::AfterEnd;
  if (outside && !parent_) return false;
  if (!outside && IsVoidElement(tag_)) return false;
  DomNode& target = outside ? *parent_ : *this;
  const std::u16string context = target.IsElement() ? target.tag_ : u"BODY";
  const std::vector<DomPtr> nodes = ParseFragment(*doc, context, html, kMaxDepth - target.Depth());
  int at = where == Where::BeforeBegin  ? IndexInParent()
           : where == Where::AfterEnd   ? IndexInParent() + 1
           : where == Where::AfterBegin ? 0
                                        : -1;
  // Moving the index along keeps the nodes in source order; -1 stays as it is, since appending
  // keeps the order by itself. Nodes placed before a refusal stay in the tree.
  for (const DomPtr& n : nodes) {
    if (!InsertChild(target, n, at)) return false;
    if (at >= 0) ++at;
  }
  return true;
}

ElementPtr DomNode::InsertAdjacentElement(Where where, const ElementPtr& element) {
  const auto node = std::dynamic_pointer_cast<DomNode>(element);
  if (!IsElement() || !node || !node->IsElement() || node.get() == this) return nullptr;
  const bool outside = where == Where::BeforeBegin || where == Where::AfterEnd;
  if (outside && !parent_) return nullptr;
  if (!outside && IsVoidElement(tag_)) return nullptr;
  DomNode& target = outside ? *parent_ : *this;
  // Taken out first, so that its old place does not shift the index.
  if (node->parent_) DetachNode(*node);
  // With N, this, Z and N moved after this, the position is 0 + 1 = 1 and gives this, N, Z. The
  // position before the removal, 1 + 1 = 2, would have put N behind Z.
  const int at = where == Where::BeforeBegin  ? IndexInParent()
                 : where == Where::AfterEnd   ? IndexInParent() + 1
                 : where == Where::AfterBegin ? 0
                                              : -1;
  if (!InsertChild(target, node, at)) return nullptr;
  return element;
}

bool DomNode::Focus() {
  const auto doc = Doc();
  if (!IsElement() || !doc) return false;
  doc->active_ = Self();
  return true;
}

bool DomNode::Blur() {
  const auto doc = Doc();
  if (!IsElement() || !doc) return false;
  // Blurring an element that is not active changes nothing and still succeeds.
  if (doc->active_.get() == this) doc->active_ = doc->BodyNode();
  return true;
}

Text DomNode::Style(StyleProp prop) const {
  const std::u16string* style = Attr(u"style");
  return style ? ReadProp(ParseDeclarations(*style), prop) : Text();
}

bool DomNode::SetStyle(StyleProp prop, const Text& value) {
  if (!IsElement()) return false;
  const std::u16string* style = Attr(u"style");
  // The whole attribute is parsed, changed and written back, so its text takes the serializer's
  // form. When no declaration is left the attribute goes too, instead of staying empty.
  Declarations decls = style ? ParseDeclarations(*style) : Declarations{};
  WriteProp(decls, prop, value);
  if (decls.empty()) DropAttr(u"style");
  else PutAttr(u"style", SerializeDeclarations(decls));
  return true;
}

Text DomNode::CurrentStyle(StyleProp prop) const { return IsElement() ? ComputedStyle(*this, prop) : Text(); }

Text DomNode::RuntimeStyle(StyleProp prop) const { return ReadProp(runtime_, prop); }

// Kept in runtime_, apart from the style attribute, so the written style stays as it was.
bool DomNode::SetRuntimeStyle(StyleProp prop, const Text& value) {
  if (!IsElement()) return false;
  WriteProp(runtime_, prop, value);
  Touched();
  return true;
}

// Gives nullopt when the tag has no such property (href on a BR), empty text when the attribute is
// missing, else the value. Expansion happens at each read against the base address of that moment;
// the stored text stays as written.
std::optional<Text> DomNode::Property(Prop prop) const {
  if (!IsElement()) return std::nullopt;
  const auto rule = PropertyRuleOf(tag_, prop);
  if (!rule) return std::nullopt;
  const std::u16string* v = Attr(rule->attribute);
  if (!v) return Text();
  if (!rule->expand) return *v;
  const auto doc = Doc();
  return doc ? ResolveUrl(doc->BaseUrl(), *v) : *v;
}

bool DomNode::SetProperty(Prop prop, const Text& value) {
  if (!IsElement()) return false;
  const auto rule = PropertyRuleOf(tag_, prop);
  if (!rule) return false;
  PutAttr(rule->attribute, value);
  return true;
}

bool DomNode::SetOnSubmit(SinkPtr handler) {
  if (!Is(u"FORM")) return false;
  onSubmit_ = std::move(handler);
  return true;
}

DocumentPtr DomNode::OwnerDocument() const { return Doc(); }

}  // namespace webctl::standin
