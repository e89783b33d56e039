#include "platform/webctl/viewer_markup.h"

#include <algorithm>

#include "base/utf8_append.h"

namespace webctl::standin {

ViewerMarkup MarkupForViewer(DomDocument& doc) {
  ViewerMarkup out;
  std::u16string text;
  for (const DomPtr& c : doc.root_->children_) {
    if (c->kind_ == NodeKind::Comment && c->tag_ == u"!DOCTYPE") {
      text += c->data_ + u"\r\n";
      break;
    }
  }
  if (const DomPtr html = doc.HtmlNode()) {
    const std::size_t offset = text.size();
    text += OuterHtmlOf(*html, &out.spans);
    for (NodeSpan& s : out.spans) s.begin += offset, s.end += offset;
  }
  // UTF-8 by hand, keeping where each UTF-16 unit starts, so the spans can
  // be moved to byte offsets in one pass.
  static const char kMark[] = "\xEF\xBB\xBF";
  out.bytes.reserve(text.size() + 3);
  out.bytes = kMark;
  std::vector<uint32_t> at(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    at[i] = static_cast<uint32_t>(out.bytes.size());
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      at[++i] = static_cast<uint32_t>(out.bytes.size());
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone half
    }
    AppendUtf8(out.bytes, c);
  }
  at[text.size()] = static_cast<uint32_t>(out.bytes.size());
  for (NodeSpan& s : out.spans) s.begin = at[s.begin], s.end = at[s.end];
  return out;
}

DomNode* ElementAtSource(const ViewerMarkup& markup, int64_t pos) {
  if (pos < 0) return nullptr;
  const auto& spans = markup.spans;
  // The last element opened at or before pos, or the nearest one before it
  // that still holds pos: spans nest, so that is the innermost.
  auto it = std::upper_bound(spans.begin(), spans.end(), static_cast<std::size_t>(pos),
                             [](std::size_t p, const NodeSpan& s) { return p < s.begin; });
  if (it == spans.begin()) return nullptr;
  for (auto s = std::prev(it);; --s) {
    if (static_cast<std::size_t>(pos) < s->end) return const_cast<DomNode*>(s->node);
    if (s == spans.begin()) return nullptr;
  }
}

}  // namespace webctl::standin
