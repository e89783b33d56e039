#include "platform/webctl/viewer_markup.h"

#include <algorithm>
#include <unordered_map>

#include "base/utf8_append.h"
#include "platform/webctl/css.h"

namespace webctl::standin {

ViewerMarkup MarkupForViewer(DomDocument& doc) {
  ViewerMarkup out;
  std::u16string text;
  std::vector<NodeSpan> texts;
  for (const DomPtr& c : doc.root_->children_) {
    if (c->kind_ == NodeKind::Comment && c->tag_ == u"!DOCTYPE") {
      // No line break after it: the viewer reads text between the DOCTYPE
      // and the HTML element as the start of an implied body, and then
      // drops the BODY's own attributes (its colours, its font).
      text += c->data_;
      break;
    }
  }
  if (const DomPtr html = doc.HtmlNode()) {
    const std::size_t offset = text.size();
    // A style sheet whose rules the host added or removed is shown as its
    // rules now stand, and run-time styles (the host's line wrapping) count.
    std::unordered_map<const DomNode*, const SheetImpl*> edited;
    for (const DomDocument::SheetOwner& s : doc.SheetOwners())
      if (s.href.empty() && s.sheet->Edited()) edited.emplace(s.owner, s.sheet);
    PaintedForm painted;
    painted.rawText = [&edited](const DomNode& el) -> std::optional<std::u16string> {
      const auto it = edited.find(&el);
      if (it == edited.end()) return std::nullopt;
      return it->second->CssText();
    };
    painted.runtimeStyles = true;
    painted.texts = &texts;
    text += OuterHtmlOf(*html, &out.spans, &painted);
    for (NodeSpan& s : out.spans) s.begin += offset, s.end += offset;
    for (NodeSpan& s : texts) s.begin += offset, s.end += offset;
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
  out.texts.reserve(texts.size());
  for (const NodeSpan& s : texts) out.texts.emplace(s.node, NodeSpan{s.node, at[s.begin], at[s.end]});
  return out;
}

int64_t SourceOfText(const ViewerMarkup& markup, const DomNode& text, uint32_t offset) {
  const auto it = markup.texts.find(&text);
  if (it == markup.texts.end()) return -1;
  // The node's characters before offset as they were written, in UTF-8.
  const std::u16string before = EscapeText(std::u16string_view(text.data_).substr(0, offset));
  int64_t bytes = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const char16_t c = before[i];
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xD800 && c < 0xDC00 && i + 1 < before.size() && before[i + 1] >= 0xDC00 && before[i + 1] < 0xE000)
      bytes += 4, ++i;
    else bytes += 3;
  }
  return std::min<int64_t>(static_cast<int64_t>(it->second.begin) + bytes, static_cast<int64_t>(it->second.end));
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
