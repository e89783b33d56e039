// The text of a document as text ranges, innerText, search and the plain
// painter see it: white space collapsed outside preformatted elements,
// blocks and BR as line breaks ('\n', one unit; "\r\n" in texts handed
// out), head, script and style left out. Each unit remembers where in the
// tree it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/webctl/dom.h"

namespace webctl::standin {

struct TextSpan {
  const DomNode* node;  // the text node, or the element that made a break
  uint32_t begin;       // the source characters in node->data_ (text only)
  uint32_t end;
};

struct TextModel {
  std::u16string text;
  std::vector<TextSpan> spans;  // one per unit of text
};

TextModel BuildTextModel(const DomNode& root);
// The innerText of a subtree: the model's text without leading and
// trailing breaks, breaks as "\r\n".
std::u16string InnerTextOf(const DomNode& root);
std::u16string WithCrLf(std::u16string_view text);
bool IsBlockElement(std::u16string_view tag);

}  // namespace webctl::standin
