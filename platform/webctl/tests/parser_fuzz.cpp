// Any bytes as a document, then the DOM operations the host runs on it
// (markup inserted from the same bytes, text ranges, search, style and
// selectors, the viewer's markup and its positions): no crash, no leak, a
// bounded tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/webctl/css.h"
#include "platform/webctl/decode.h"
#include "platform/webctl/document.h"
#include "platform/webctl/text_range.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/viewer_markup.h"

using namespace webctl;
using namespace webctl::standin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = DecodeMarkup(bytes);
  const auto doc = DomDocument::Parse(u"file:///C:/f/x.htm", text);
  const std::u16string markup = DocumentMarkup(*doc);
  const auto again = DomDocument::Parse(u"file:///C:/f/x.htm", markup);
  (void)DocumentMarkup(*again);

  const auto all = doc->All();
  const int32_t count = all->Length();
  const uint8_t pick = size ? data[0] : 0;
  const std::u16string piece = text.substr(0, std::min<std::size_t>(text.size(), 200));
  for (int32_t i = 0; i < count && i < 64; i += 1 + pick % 7) {
    const ElementPtr el = all->Item(i);
    if (!el) continue;
    switch ((pick + i) % 6) {
      case 0: el->InsertAdjacentHtml(static_cast<Where>(i % 4), piece); break;
      case 1: el->SetInnerHtml(piece); break;
      case 2: (void)el->CurrentStyle(static_cast<StyleProp>(i % 14)); break;
      case 3: el->SetStyle(StyleProp::BackgroundImage, piece); break;
      case 4: (void)el->InnerText(); break;
      case 5: el->RemoveNode(i % 2 == 0); break;
    }
  }
  for (const auto& sheet : doc->StyleSheets()) {
    for (int32_t r = 0; r < sheet->RuleCount(); ++r) (void)sheet->RuleCssText(r);
    sheet->AddRule(u"body *", piece, 0);
    sheet->AddRule(piece, u"white-space: pre", -1);  // a selector from the bytes
  }
  const auto left = doc->All();
  for (int32_t i = 0; i < left->Length() && i < 16; ++i)
    if (const ElementPtr el = left->Item(i)) (void)el->CurrentStyle(StyleProp::WhiteSpace);
  const auto range = MakeTextRange(doc, 0, 0);
  const std::u16string needle = text.substr(text.size() > 4 ? 3 : 0, 3);
  for (int k = 0; k < 4 && range->FindText(needle, 1 << 20, pick & 6); ++k) range->SetText(u"#");
  range->MoveEnd(Unit::Word, pick % 5);
  (void)range->HtmlText();
  (void)range->ParentElement();
  int deepest = 0;
  Walk(*doc->root_, [&](const DomNode& n) {
    deepest = std::max(deepest, n.Depth());
    return true;
  });
  if (deepest > kMaxDepth) std::abort();
  // The viewer's markup after the changes: every position names an element
  // whose markup holds it, or none.
  const ViewerMarkup viewer = MarkupForViewer(*doc);
  for (std::size_t pos = 0; pos < viewer.bytes.size(); pos += 1 + viewer.bytes.size() / 64) {
    const DomNode* hit = ElementAtSource(viewer, static_cast<int64_t>(pos));
    if (hit && !hit->IsElement()) std::abort();
  }
  return 0;
}
