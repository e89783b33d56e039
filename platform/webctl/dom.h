// The stand-in's document object model: one node class for elements, text
// and comments, and the document over them. Trees are at most kMaxDepth
// deep, whatever the source or later insertions try, so every walk is
// bounded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/webctl/port.h"

namespace webctl::standin {

class DomDocument;
class DomNode;
using DomPtr = std::shared_ptr<DomNode>;

constexpr int kMaxDepth = 512;

// A set of tag names asked about for every token and node: one hash each.
class TagSet {
 public:
  TagSet(std::initializer_list<std::u16string_view> tags) : tags_(tags) {}
  bool Has(std::u16string_view tag) const { return tags_.count(tag) > 0; }

 private:
  std::unordered_set<std::u16string_view> tags_;
};

struct Attribute {
  std::u16string name;  // as written
  std::u16string value;
};

// What a document asks of the browser object that shows it.
class DocumentSite {
 public:
  virtual ~DocumentSite() = default;
  virtual bool Navigate(DomDocument& doc, const Text& url, const Text& target) = 0;
  virtual bool HistoryGo(const Text& entry) = 0;
  virtual std::vector<BrowserPtr> Frames(DomDocument& doc) = 0;
  virtual bool IsTop(DomDocument& doc) = 0;
  virtual Text WindowName(DomDocument& doc) = 0;
  virtual ElementPtr ElementFromPoint(DomDocument& doc, Point client) = 0;
  // Visible effects of commands and default actions, for the log.
  virtual void Effect(const std::string& what) = 0;
  virtual void SetClipboard(const Text& text) = 0;
  virtual bool WriteFile(const Text& path, const std::string& bytes) = 0;
  virtual void Changed(DomDocument& doc) = 0;
  // The selection moved: shown again, nothing laid out anew.
  virtual void SelectionChanged(DomDocument& doc) {}
};

class DomNode : public Element, public std::enable_shared_from_this<DomNode> {
 public:
  DomNode(NodeKind kind, std::weak_ptr<DomDocument> owner) : kind_(kind), owner_(std::move(owner)) {}

  // The tree, for the stand-in's own code.
  NodeKind kind_;
  std::u16string tag_;   // elements: upper case
  std::u16string data_;  // text and comments
  std::vector<Attribute> attrs_;
  DomNode* parent_ = nullptr;
  std::vector<DomPtr> children_;
  std::weak_ptr<DomDocument> owner_;
  SinkPtr onSubmit_;
  std::vector<Attribute> runtime_;  // run-time style, CSS names

  bool IsElement() const { return kind_ == NodeKind::Element; }
  bool Is(std::u16string_view tag) const { return kind_ == NodeKind::Element && tag_ == tag; }
  const std::u16string* Attr(std::u16string_view name) const;
  Text AttrText(std::u16string_view name) const;  // empty when absent
  void PutAttr(std::u16string_view name, std::u16string_view value);
  bool DropAttr(std::u16string_view name);
  int IndexInParent() const;
  int Depth() const;  // the document node is 0
  std::shared_ptr<DomDocument> Doc() const { return owner_.lock(); }
  DomPtr Self() { return shared_from_this(); }
  void Touched() const;           // tells the document that the node changed
  void StructureTouched() const;  // ... that nodes were added or removed

  // Node
  NodeKind Kind() const override { return kind_; }
  Text NodeName() const override;
  Text NodeValue() const override;
  NodePtr ParentNode() const override;
  NodePtr PreviousSibling() const override;
  NodePtr NextSibling() const override;
  NodePtr FirstChild() const override;
  NodePtr LastChild() const override;
  std::vector<NodePtr> ChildNodes() const override;
  bool RemoveNode(bool deep) override;
  ElementPtr AsElement() override;

  // Element
  Text TagName() const override;
  Text Id() const override;
  bool SetId(const Text& id) override;
  Text Title() const override;
  bool SetTitle(const Text& title) override;
  Text InnerHtml() const override;
  bool SetInnerHtml(const Text& html) override;
  Text InnerText() const override;
  bool SetInnerText(const Text& text) override;
  Text OuterHtml() const override;
  ElementPtr ParentElement() const override;
  CollectionPtr Children() override;
  CollectionPtr All() override;
  std::optional<Text> GetAttribute(const Text& name, int32_t flags) const override;
  bool SetAttribute(const Text& name, const Text& value) override;
  bool RemoveAttribute(const Text& name) override;
  bool InsertAdjacentHtml(Where where, const Text& html) override;
  ElementPtr InsertAdjacentElement(Where where, const ElementPtr& element) override;
  bool Focus() override;
  bool Blur() override;
  Text Style(StyleProp prop) const override;
  bool SetStyle(StyleProp prop, const Text& value) override;
  Text CurrentStyle(StyleProp prop) const override;
  Text RuntimeStyle(StyleProp prop) const override;
  bool SetRuntimeStyle(StyleProp prop, const Text& value) override;
  std::optional<Text> Property(Prop prop) const override;
  bool SetProperty(Prop prop, const Text& value) override;
  bool SetOnSubmit(SinkPtr handler) override;
  DocumentPtr OwnerDocument() const override;
};

// Tree edits with the depth bound. Insert puts child at index (-1: last)
// of parent, first taking it out of where it was; false (nothing changed)
// when the result would be deeper than kMaxDepth or child contains parent.
bool InsertChild(DomNode& parent, const DomPtr& child, int index = -1);
void DetachNode(DomNode& node);
// For the parser, which keeps its own depth: puts a child that has no
// parent at index (-1: last) without the checks.
void AttachChild(DomNode& parent, const DomPtr& child, int index = -1);
// How many levels the subtree below node has (0 for a leaf).
int SubtreeHeight(const DomNode& node);
// Calls visit(node) for node and everything below it in document order;
// visit returns false to skip a node's children.
void Walk(const DomNode& root, const std::function<bool(const DomNode&)>& visit);

// A live collection of the elements below root in document order (or of
// its element children), all of them or those of one tag.
CollectionPtr MakeCollection(DomPtr root, bool childrenOnly, std::u16string_view tag);

// The attribute behind a typed property for an element of the tag, and
// whether its value is an address the property expands; null for a kind
// that has no such property.
struct PropertyRule {
  const char16_t* attribute;
  bool expand;
};
std::optional<PropertyRule> PropertyRuleOf(std::u16string_view tag, Prop prop);

bool IsVoidElement(std::u16string_view tag);
bool IsRawTextElement(std::u16string_view tag);

}  // namespace webctl::standin
