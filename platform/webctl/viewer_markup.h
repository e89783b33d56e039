// The document as the HTML engine's viewer reads it: UTF-8 markup behind
// a byte-order mark, and where each element lies in it, so that a source
// position the viewer gives back names the stand-in's element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/webctl/document.h"
#include "platform/webctl/serialize.h"

namespace webctl::standin {

struct ViewerMarkup {
  std::string bytes;            // with the mark, so the viewer reads UTF-8
  std::vector<NodeSpan> spans;  // in bytes of `bytes`, in document order
};

ViewerMarkup MarkupForViewer(DomDocument& doc);

// The innermost element whose markup holds the byte at pos; null outside
// every element.
DomNode* ElementAtSource(const ViewerMarkup& markup, int64_t pos);

}  // namespace webctl::standin
