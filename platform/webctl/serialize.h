// Markup of the stand-in's tree as the control writes it: upper-case tag
// names, attributes as written with their values in double quotes, no end
// tag for void elements, raw text elements unescaped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/webctl/dom.h"

namespace webctl::standin {

std::u16string OuterHtmlOf(const DomNode& node);
// An element's extent in written markup, from its "<" to after its end tag.
struct NodeSpan {
  const DomNode* node;
  std::size_t begin, end;
};
// What markup for painting writes beyond the saved form: a raw text
// element's content of its own (a style sheet as it now stands), and
// run-time styles folded into the style attribute, after the inline ones.
struct PaintedForm {
  std::function<std::optional<std::u16string>(const DomNode& element)> rawText;
  bool runtimeStyles = false;
  std::vector<NodeSpan>* texts = nullptr;  // where each text node was written
};
// The same, with the extent of node and of each element in it, in document
// order, optionally in the painted form.
std::u16string OuterHtmlOf(const DomNode& node, std::vector<NodeSpan>* spans, const PaintedForm* painted = nullptr);
std::u16string InnerHtmlOf(const DomNode& node);
std::u16string EscapeText(std::u16string_view text);
std::u16string EscapeAttribute(std::u16string_view text);

}  // namespace webctl::standin
