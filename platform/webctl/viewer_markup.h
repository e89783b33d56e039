// The document as the HTML engine's viewer reads it: UTF-8 markup behind
// a byte-order mark, and where each element lies in it, so that a source
// position the viewer gives back names the stand-in's element.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/webctl/document.h"
#include "platform/webctl/serialize.h"

namespace webctl::standin {

struct ViewerMarkup {
  std::string bytes;                                   // with the mark, so the viewer reads UTF-8
  std::vector<NodeSpan> spans;                         // in bytes of `bytes`, in document order
  std::unordered_map<const DomNode*, NodeSpan> texts;  // each text node, in bytes
};

ViewerMarkup MarkupForViewer(DomDocument& doc);

// The byte of `bytes` where a text node's character at offset was written;
// -1 for a node that was not.
int64_t SourceOfText(const ViewerMarkup& markup, const DomNode& text, uint32_t offset);

// The innermost element whose markup holds the byte at pos; null outside
// every element.
DomNode* ElementAtSource(const ViewerMarkup& markup, int64_t pos);

}  // namespace webctl::standin
