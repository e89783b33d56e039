// Style for the stand-in: declaration lists (the style attribute, rules),
// style sheets with their rules, and the computed style of an element from
// the run-time layer, the inline style, the rules that match it (the most
// specific, the later of equals), inheritance and the defaults of each
// element.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/webctl/dom.h"

namespace webctl::standin {

// A declaration: its CSS name in lower case and its value.
using Declaration = Attribute;
using Declarations = std::vector<Declaration>;

Declarations ParseDeclarations(std::u16string_view text);
std::u16string SerializeDeclarations(const Declarations& decls);
const char16_t* CssName(StyleProp prop);
// The property as the declarations set it, shorthands (background, border,
// font) included; empty when they do not.
std::u16string ReadProp(const Declarations& decls, StyleProp prop);
// Replaces the longhand; an empty value removes it.
void WriteProp(Declarations& decls, StyleProp prop, std::u16string_view value);

struct Selector;  // a rule's selector as matching reads it
struct Rule {
  std::u16string selector;
  Declarations decls;
  mutable std::shared_ptr<const Selector> parsed;  // read on first use
};
// A style sheet's rules; a list of selectors gives a rule each, at-rules
// are passed over.
std::vector<Rule> ParseSheet(std::u16string_view text);

class SheetImpl : public StyleSheet {
 public:
  explicit SheetImpl(std::u16string text) : rules_(ParseSheet(text)), text_(std::move(text)) {}
  std::vector<Rule> rules_;
  // The sheet as painting reads it: its own text while no rule was added
  // or removed (at-rules stay), its rules once one was.
  std::u16string CssText() const;
  bool Edited() const { return edited_; }
  // Told of every rule added or removed (the document shows it again).
  std::function<void()> onEdit_;

  int32_t RuleCount() override { return static_cast<int32_t>(rules_.size()); }
  Text RuleSelector(int32_t index) override;
  Text RuleStyle(int32_t index, StyleProp prop) override;
  Text RuleCssText(int32_t index) override;
  bool RemoveRule(int32_t index) override;
  std::optional<int32_t> AddRule(const Text& selector, const Text& style, int32_t index) override;

 private:
  std::u16string text_;
  bool edited_ = false;
};

// The specificity of a selector that matches the element (ids, classes and
// attributes, tags: 10000, 100 and 1 each; "*" is 0), -1 when it does not
// match or is not read here. Type, class, id and attribute selectors with
// descendant and child combinators are read; pseudo-classes and sibling
// combinators are not.
int SelectorMatch(std::u16string_view selector, const DomNode& element);
int SelectorMatch(const Rule& rule, const DomNode& element);
std::u16string ComputedStyle(const DomNode& element, StyleProp prop);

}  // namespace webctl::standin
