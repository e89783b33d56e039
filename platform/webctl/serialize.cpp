/*
 * Writes a tree of nodes back to markup, for saved text and for painting. An outer call writes the
 * node's own tags and leaves its descendants to a loop with an explicit stack, so deep nesting
 * does not use up the call stack. All output goes to one string, and the extents recorded along
 * the way are offsets into it.
 */
#include "platform/webctl/serialize.h"

#include <vector>

namespace webctl::standin {
namespace {

// With run-time styles to fold in, the style attribute is held back and written last. An inline
// "color: red" and a run-time display of none become "color: red; display: none", where the later
// declaration wins for a property named twice.
void OpenTag(const DomNode& el, std::u16string& out, const PaintedForm* painted) {
  out += u'<';
  out += el.tag_;
  auto attribute = [&](std::u16string_view name, std::u16string_view value) {
    out += u' ';
    out += name;
    out += u"=\"";
    out += EscapeAttribute(value);
    out += u'"';
  };
  const bool runtime = painted && painted->runtimeStyles && !el.runtime_.empty();
  std::u16string style;
  for (const Attribute& a : el.attrs_) {
    if (runtime && a.name == u"style") style = a.value;
    else attribute(a.name, a.value);
  }
  if (runtime) {
    for (const Attribute& d : el.runtime_) {
      if (!style.empty()) style += u"; ";
      style += d.name + u": " + d.value;
    }
    attribute(u"style", style);
  }
  out += u'>';
}

// raw is set for text inside raw text elements, where escaping would change the content. Kinds
// other than text and comment write nothing.
void Leaf(const DomNode& n, bool raw, std::u16string& out) {
  if (n.kind_ == NodeKind::Text) {
    out += raw ? n.data_ : EscapeText(n.data_);
  } else if (n.kind_ == NodeKind::Comment) {
    if (n.tag_ == u"!DOCTYPE") {
      out += n.data_;
    } else {
      out += u"<!--";
      out += n.data_;
      out += u"-->";
    }
  }
}

// The children of node, depth first without recursion; with spans, each
// element's extent in out, in document order.
void Children(const DomNode& node, std::u16string& out, std::vector<NodeSpan>* spans = nullptr,
              const PaintedForm* painted = nullptr) {
  struct Frame {
    const DomNode* node;
    std::size_t next;
    std::size_t span;  // its entry in spans
  };
  std::vector<Frame> stack{{&node, 0, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.node->children_.size()) {
      // Node and span are copied out because pop_back ends the life of f. The bottom frame writes
      // no end tag: that belongs to the caller, and InnerHtmlOf wants none.
      const DomNode* done = f.node;
      const std::size_t span = f.span;
      stack.pop_back();
      if (!stack.empty()) {
        out += u"</";
        out += done->tag_;
        out += u'>';
        if (spans) (*spans)[span].end = out.size();
      }
      continue;
    }
    const DomNode& child = *f.node->children_[f.next++];
    if (!child.IsElement()) {
      const std::size_t begin = out.size();
      Leaf(child, f.node->IsElement() && IsRawTextElement(f.node->tag_), out);
      if (painted && painted->texts && child.kind_ == NodeKind::Text)
        painted->texts->push_back({&child, begin, out.size()});
      continue;
    }
    const std::size_t begin = out.size();
    OpenTag(child, out, painted);
    // An index is kept rather than a pointer, since spans may reallocate as descendants are added.
    const std::size_t span = spans ? spans->size() : 0;
    // The end is provisional, just after the open tag. It is final for void elements and is
    // overwritten for others once their end tag is written.
    if (spans) spans->push_back({&child, begin, out.size()});
    if (IsVoidElement(child.tag_)) continue;
    std::optional<std::u16string> own;
    if (painted && painted->rawText && IsRawTextElement(child.tag_)) own = painted->rawText(child);
    if (own) {
      out += *own;
      // Starting at the child count makes the next turn of the loop write the end tag at once.
      stack.push_back({&child, child.children_.size(), span});  // its own children are passed over
    } else {
      stack.push_back({&child, 0, span});
    }
  }
}

}  // namespace

namespace {

// Text escapes its markup characters, an attribute value its quote.
std::u16string Escape(std::u16string_view text, bool attribute) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    // The no-break space is written as an entity in both modes. As text, a<b becomes a&lt;b; as an
    // attribute value it stays as it is.
    if (c == '&') out += u"&amp;";
    else if (c == 0xA0) out += u"&nbsp;";
    else if (attribute && c == '"') out += u"&quot;";
    else if (!attribute && c == '<') out += u"&lt;";
    else if (!attribute && c == '>') out += u"&gt;";
    else out += c;
  }
  return out;
}

}  // namespace

std::u16string EscapeText(std::u16string_view text) { return Escape(text, false); }
std::u16string EscapeAttribute(std::u16string_view text) { return Escape(text, true); }

std::u16string InnerHtmlOf(const DomNode& node) {
  std::u16string out;
  Children(node, out);
  return out;
}

std::u16string OuterHtmlOf(const DomNode& node) { return OuterHtmlOf(node, nullptr); }

std::u16string OuterHtmlOf(const DomNode& node, std::vector<NodeSpan>* spans, const PaintedForm* painted) {
  std::u16string out;
  if (!node.IsElement()) {
    // A node written on its own has its text escaped, whatever its parent is.
    Leaf(node, false, out);
    return out;
  }
  OpenTag(node, out, painted);
  const std::size_t span = spans ? spans->size() : 0;
  if (spans) spans->push_back({&node, 0, out.size()});
  if (IsVoidElement(node.tag_)) return out;
  Children(node, out, spans, painted);
  out += u"</";
  out += node.tag_;
  out += u'>';
  if (spans) (*spans)[span].end = out.size();
  return out;
}

}  // namespace webctl::standin
