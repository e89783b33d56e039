// The browser host's document tools: the walk over documents and frames,
// links of elements, inserting, showing and removing elements, body colour
// and font, selection and caret, titles and text conversions. Nothing here
// raises: a missing document or element gives an empty, false or null
// result.
#include <windows.h>

#include "base/ascii_case.h"
#include "ombrel/browser_host.h"
#include "ombrel/dom_text.h"
#include "ombrel/host_strings.h"
#include "ombrel/services/idn_host.h"
#include "ombrel/services/url_routines.h"

namespace OmbrelHost {

namespace {

// The starting document has depth 0, so depths 0 to 16 are visited; deeper ones are passed over
// without ending the walk.
constexpr int kMaxDocumentDepth = 16;

webctl::Where WhereOf(TElementPosition position) {
  switch (position) {
    case TElementPosition::epBeforeBegin: return webctl::Where::BeforeBegin;
    case TElementPosition::epAfterBegin: return webctl::Where::AfterBegin;
    case TElementPosition::epBeforeEnd: return webctl::Where::BeforeEnd;
    default: return webctl::Where::AfterEnd;
  }
}

// The node beside the body in a position: previous sibling, first child,
// last child, next sibling.
webctl::NodePtr NodeBesideBody(const webctl::DocumentPtr& doc, TElementPosition position) {
  // A missing document or body gives null, which DeleteElement and DisplayElement turn into false.
  auto body = doc ? doc->Body() : nullptr;
  if (!body) return nullptr;
  switch (position) {
    case TElementPosition::epBeforeBegin: return body->PreviousSibling();
    case TElementPosition::epAfterBegin: return body->FirstChild();
    case TElementPosition::epBeforeEnd: return body->LastChild();
    default: return body->NextSibling();
  }
}

// Frames come before the document that holds them. A top page T with frames A and B, where A holds
// C, is visited as C, A, B, T. A false from the callback is handed up through every level, so
// nothing after it is visited.
bool WalkDocuments(const webctl::DocumentPtr& doc, const std::function<bool(const webctl::DocumentPtr&)>& callback,
                   int depth) {
  if (depth > kMaxDocumentDepth) return true;
  if (doc->FramesLength() >= 1) {
    for (const auto& frame : doc->Frames()) {
      // A frame is entered from ready state 3 on; an address whose scheme number is negative keeps
      // it out as well.
      if (!frame || frame->ReadyState() <= 2 || ReadWebData::UrlScheme(frame->LocationUrl()) < 0) continue;
      auto frame_doc = frame->GetDocument();
      if (frame_doc && !WalkDocuments(frame_doc, callback, depth + 1)) return false;
    }
  }
  return callback(doc);
}

}  // namespace

webctl::DocumentPtr TBrowserHost::GetDocument() {
  if (!control_) return nullptr;
  auto doc = control_->GetDocument();
  // A document without an element collection counts as none, so callers need a single null test.
  return doc && doc->All() ? doc : nullptr;
}

// A null doc means the top document. The result is false both when a callback ended the walk and
// when there was no document to start from, so callers that must tell these apart keep a variable
// of their own, as FindFrame does.
bool TBrowserHost::ForEachDocument(const webctl::DocumentPtr& doc,
                                   const std::function<bool(const webctl::DocumentPtr& doc)>& callback) {
  auto start = doc ? doc : GetDocument();
  if (!start) return false;
  return WalkDocuments(start, callback, 0);
}

Text TBrowserHost::ResolveLinkUrl(const Text& href, const Text& raw_href, bool decode) {
  Text result = ReadWebData::CanonicalizeUrl(href, decode);
  const Text raw = ReadWebData::CanonicalizeUrl(ReadWebData::AddHttpPrefix(TrimBlanks(raw_href)), decode);
  const Text scheme = UrlSchemePart(raw);
  // Decoding reads the control's expansion, so a relative address keeps
  // it decoded too (decoding the raw text would make it relative again).
  if (decode) result = StrTools::DecodeIdnHost(ReadAsUtf8(result));
  // A raw address with a scheme of its own replaces the control's expansion. When decoding, it
  // does so just when the expansion does not begin with that same scheme; without a scheme the
  // expansion stays.
  if (!scheme.empty() && (!decode || !ascii_starts_nocase(result, scheme))) result = raw;
  return result;
}

void TBrowserHost::FindHRefElement(const webctl::ElementPtr& element, bool decode, bool walk_up, THRefElement& link) {
  // Cleared first, so a search without a hit leaves an empty link and not the one from an earlier
  // call.
  link = THRefElement();
  int depth = 0;
  // Climbs from the element to its ancestors, so a click on an image inside an anchor finds the
  // anchor. The depth limit ends the climb in any case, and without walk_up the element itself is
  // the last one looked at.
  for (auto e = element; e && depth < 4096; e = e->ParentElement(), ++depth) {
    auto raw = e->GetAttribute(u"href", webctl::kAttributeAsWritten);
    if (raw) {
      const Text tag = e->TagName();
      THRefType type = tag == u"A"      ? THRefType::htAnchor
                       : tag == u"AREA" ? THRefType::htArea
                       : tag == u"LINK" ? THRefType::htLink
                                        : THRefType::htNoHRef;
      // An href on another tag does not end the search; with walk_up the parents are tried next.
      if (type != THRefType::htNoHRef) {
        link.HRefType = type;
        link.Element = e;
        auto value = e->Property(type == THRefType::htLink ? webctl::Prop::Target : webctl::Prop::Href);
        if (value) {
          link.Url = ResolveLinkUrl(*value, *raw, decode);
        } else {
          link.Url = ResolveLinkUrl(u"", u"The address could not be read: " + *raw, decode);
          // Type and element are filled in all the same, so the caller still learns which link
          // failed.
          link.Error = true;
        }
        return;
      }
    }
    if (!walk_up) return;
  }
}

webctl::ElementPtr TBrowserHost::InsertElement(webctl::DocumentPtr doc, const Text& tag, const Text& name,
                                               const Text& html, const Text& title, TAlignment alignment,
                                               TElementPosition position) {
  if (!doc) doc = GetDocument();
  // Empty html inserts nothing, and the caller gets null.
  if (!doc || html.empty()) return nullptr;
  auto body = doc->Body();
  auto element = doc->CreateElement(tag);
  if (!body || !element) return nullptr;
  // DisplayElement compares this id, so the name given here is the one to pass there, together
  // with the same position.
  element->SetId(name);
  element->SetInnerHtml(html);
  element->SetTitle(title);
  element->SetStyle(webctl::StyleProp::TextAlign, alignment == TAlignment::taLeftJustify    ? u"left"
                                                  : alignment == TAlignment::taRightJustify ? u"right"
                                                                                            : u"center");
  // Until this call the element is not part of the page, so it appears with its content and style
  // complete.
  return body->InsertAdjacentElement(WhereOf(position), element);
}

bool TBrowserHost::DeleteElement(webctl::DocumentPtr doc, TElementPosition position) {
  if (!doc) doc = GetDocument();
  auto node = NodeBesideBody(doc, position);
  // The position alone decides: whatever node stands there is removed, a text node too, with no
  // comparison of ids.
  return node && node->RemoveNode(true);
}

bool TBrowserHost::DisplayElement(webctl::DocumentPtr doc, const Text& id, TElementPosition position, bool show) {
  if (!doc) doc = GetDocument();
  auto node = NodeBesideBody(doc, position);
  // The neighbour may be a text node, which has no element. That case and a different id change
  // nothing and give false.
  auto element = node ? node->AsElement() : nullptr;
  if (!element || element->Id() != id) return false;
  return element->SetStyle(webctl::StyleProp::Display, show ? u"inline" : u"none");
}

webctl::ElementPtr TBrowserHost::ElementAtCursor(webctl::DocumentPtr doc) {
  if (!doc) doc = GetDocument();
  if (!doc || !browser_handle_) return nullptr;
  POINT cursor;
  GetCursorPos(&cursor);
  // The page counts points from the browser window's corner while the cursor comes in screen
  // coordinates; this is also why the function needs browser_handle_.
  ScreenToClient(browser_handle_, &cursor);
  return doc->ElementFromPoint({cursor.x, cursor.y});
}

webctl::ElementPtr TBrowserHost::ElementAtCaret(webctl::DocumentPtr doc) {
  if (!doc) doc = GetDocument();
  return doc ? doc->ElementAtCaret() : nullptr;
}

POINT TBrowserHost::GetCaretPos(webctl::DocumentPtr doc) {
  if (!doc) doc = GetDocument();
  auto caret = doc ? doc->CaretPos() : std::nullopt;
  // This marker is returned before the conversion, so it stays -1, -1 wherever the window is.
  if (!caret) return {-1, -1};
  POINT p{caret->x, caret->y};
  if (browser_handle_) ClientToScreen(browser_handle_, &p);
  return p;
}

void TBrowserHost::SetCaretPos(webctl::DocumentPtr doc, POINT screen) {
  if (!doc) doc = GetDocument();
  if (!doc) return;
  // The counterpart of GetCaretPos: a position read there can be passed back here unchanged.
  if (browser_handle_) ScreenToClient(browser_handle_, &screen);
  doc->SetCaretPos({screen.x, screen.y});
}

void TBrowserHost::SetBodyColor(const webctl::Variant& value) {
  // Stored before the walk, so the colour is kept even when there is no document yet.
  body_color_ = VariantText(value);
  ForEachDocument(nullptr, [this](const webctl::DocumentPtr& doc) {
    if (auto body = doc->Body()) body->SetStyle(webctl::StyleProp::BackgroundColor, body_color_);
    return true;
  });
}

void TBrowserHost::SetBodyFont(const Text& face, const webctl::Variant& size) {
  body_font_face_ = face;
  // Up to version 6 the size is ignored and body_font_size_ keeps its value. Above that, text is
  // taken as it stands, a number gets a unit (10 becomes "10pt"), and an empty variant leaves the
  // old size.
  if (BrowserVersion > 6) {
    if (auto text = std::get_if<Text>(&size)) body_font_size_ = *text;
    else if (!std::holds_alternative<std::monostate>(size)) body_font_size_ = VariantText(size) + u"pt";
  }
  ForEachDocument(nullptr, [this](const webctl::DocumentPtr& doc) {
    ApplyBodyFont(doc);
    return true;
  });
}

void TBrowserHost::ApplyBodyFont(const webctl::DocumentPtr& doc) {
  auto body = doc->Body();
  if (!body) return;
  // Fills in what is missing: a family or size already in the body's own style stays, whether the
  // page or an earlier call put it there.
  if (!body_font_face_.empty() && body->Style(webctl::StyleProp::FontFamily).empty())
    body->SetStyle(webctl::StyleProp::FontFamily, body_font_face_);
  if (!body_font_size_.empty() && body->Style(webctl::StyleProp::FontSize).empty())
    body->SetStyle(webctl::StyleProp::FontSize, body_font_size_);
}

void TBrowserHost::SetElementFocus(const webctl::ElementPtr& element) {
  if (element) element->Focus();
}

bool TBrowserHost::FindFrame(const Text& url) {
  const Text path = ReadWebData::UrlPath(url);
  bool found = false;
  // The walk includes the top document, so its own path counts as a hit too. Only the paths are
  // compared, without regard to ASCII case.
  ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
    if (ascii_equal_nocase(ReadWebData::UrlPath(doc->Url()), path)) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

Text TBrowserHost::HtmlEncode(const Text& text) {
  auto doc = GetDocument();
  // The control does the escaping: the text goes into a SPAN outside the page and is read back as
  // markup, so "a<b" comes back as "a&lt;b". StripTags takes the same way in the other direction.
  auto span = doc && !text.empty() ? doc->CreateElement(u"SPAN") : nullptr;
  if (!span || !span->SetInnerText(text)) return {};
  return span->InnerHtml();
}

Text TBrowserHost::StripTags(const Text& html) {
  auto doc = GetDocument();
  auto span = doc && !html.empty() ? doc->CreateElement(u"SPAN") : nullptr;
  if (!span || !span->SetInnerHtml(html)) return {};
  return span->InnerText();
}

Text TBrowserHost::SelectedText() {
  Text text;
  ForEachDocument(nullptr, [&](const webctl::DocumentPtr& doc) {
    // A control selection holds objects and not text, so its document is passed over and the walk
    // goes on.
    auto range = doc->Selection() == webctl::SelectionKind::Control ? nullptr : doc->SelectionRange();
    if (!range) return true;
    text = range->GetText();
    return false;
  });
  return text;
}

int TBrowserHost::SelStart() {
  auto doc = GetDocument();
  auto range = doc ? doc->SelectionRange() : nullptr;
  if (!range) return 0;
  // The move goes as far back as it can and returns the distance as a negative number. With 5
  // characters before the selection it gives -5, so the result is 5. The selection on screen
  // stays, as Select is not called.
  int moved = -range->Move(webctl::Unit::Character, -2147483647);
  // One step back with no text may just be an empty document. The range is widened by one
  // character, and if there is still no markup the position is 0.
  if (moved == 1 && range->GetText().empty()) {
    range->MoveEnd(webctl::Unit::Character, 1);
    if (range->HtmlText().empty()) return 0;
  }
  return moved;
}

void TBrowserHost::SetSelStart(int value) {
  auto doc = GetDocument();
  auto range = doc ? doc->SelectionRange() : nullptr;
  if (!range) return;
  // Back to the start of the text first, so value counts from there and not from the present
  // selection.
  range->Move(webctl::Unit::TextEdit, -1);
  range->Move(webctl::Unit::Character, value);
  range->Select();
}

int TBrowserHost::SelLength() {
  auto doc = GetDocument();
  auto range = doc ? doc->SelectionRange() : nullptr;
  // Each end is measured by moving it to the start, which changes the range, so the two
  // measurements need a range each.
  auto copy = range ? range->Duplicate() : nullptr;
  if (!copy) return 0;
  int end = copy->MoveEnd(webctl::Unit::Character, -2147483647);
  int start = range->MoveStart(webctl::Unit::Character, -2147483647);
  // For a selection from 5 to 8 the moves return -8 for the end and -5 for the start, which gives
  // a length of 3.
  return end > start ? end - start : start - end;
}

void TBrowserHost::SetSelLength(int value) {
  auto doc = GetDocument();
  auto range = doc ? doc->SelectionRange() : nullptr;
  if (!range) return;
  // The length counts from the start of the present selection, so SetSelStart has to come before
  // this call.
  range->Collapse(true);
  range->MoveEnd(webctl::Unit::Character, value);
  // A range without markup is not selected, and the earlier selection stays.
  if (!range->HtmlText().empty()) range->Select();
}

Text TBrowserHost::TitleText() {
  auto doc = GetDocument();
  return doc ? doc->Title() : Text();
}

void TBrowserHost::SetTitleText(const Text& title) {
  if (auto doc = GetDocument()) doc->SetTitle(title);
}

}  // namespace OmbrelHost
