/*
 * Flattens a DOM subtree into one string plus a parallel list that says which node and which
 * source characters produced each unit. BuildTextModel walks the tree and feeds Builder, which
 * decides on spaces and line breaks as text arrives, so nodes must be visited in document order.
 * InnerTextOf trims that result and converts its breaks for callers. The text and the spans must
 * stay equal in length, since positions in one are used as indexes into the other.
 */
#include "platform/webctl/text_model.h"

#include "platform/webctl/css.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Applied to children during the walk but not to the root, so building the model of a SCRIPT
// element itself still yields its text.
bool LeftOut(const DomNode& n) {
  if (n.kind_ == NodeKind::Comment) return true;
  if (!n.IsElement()) return false;
  static const TagSet kTags{u"HEAD",     u"SCRIPT", u"STYLE",  u"TITLE",   u"NOSCRIPT", u"TEMPLATE",
                            u"NOFRAMES", u"SELECT", u"IFRAME", u"NOEMBED", u"META",     u"LINK"};
  return kTags.Has(n.tag_);
}

// Looks at the tag and the inline style only; the prefix test also accepts pre-wrap and pre-line.
// BuildTextModel passes a true result down to the whole subtree.
bool Preformatted(const DomNode& el) {
  if (el.Is(u"PRE") || el.Is(u"XMP") || el.Is(u"PLAINTEXT") || el.Is(u"LISTING") || el.Is(u"TEXTAREA")) return true;
  const std::u16string* style = el.Attr(u"style");
  if (!style) return false;
  const std::u16string ws = ReadProp(ParseDeclarations(*style), StyleProp::WhiteSpace);
  return StartsNoCase(ws, u"pre");
}

class Builder {
 public:
  TextModel model;

  // Adds a break only when the text is neither empty nor already at a line start, so nested blocks
  // opening or closing together share one '\n'. A waiting space is dropped, which keeps lines from
  // ending in collapsed white space.
  void Break(const DomNode& at) {
    pending_ = false;
    if (!model.text.empty() && model.text.back() != '\n') Put(u'\n', {&at, 0, 0});
  }
  // Unlike Break, this adds its unit unconditionally, so two BR elements in a row give two line
  // breaks.
  void Unit(char16_t c, const DomNode& at) {
    pending_ = false;
    Put(c, {&at, 0, 0});
  }
  // Outside preformatted text a run of white space is only noted and gets written once a visible
  // character follows. The note survives between calls: "a " followed by " b" from another node
  // gives "a b", with the space credited to the first node.
  void Run(const DomNode& text, bool pre) {
    const std::u16string& d = text.data_;
    for (uint32_t i = 0; i < d.size(); ++i) {
      const char16_t c = d[i];
      if (pre) {
        // Of a CR LF pair only the LF is kept, so that a line break is one unit; a lone CR becomes
        // '\n' below.
        if (c == '\r' && i + 1 < d.size() && d[i + 1] == '\n') continue;
        pending_ = false;
        Put(c == '\r' ? u'\n' : c, {&text, i, i + 1});
        continue;
      }
      if (IsHtmlSpace(c)) {
        uint32_t e = i + 1;
        while (e < d.size() && IsHtmlSpace(d[e])) ++e;
        if (!pending_ && !model.text.empty() && model.text.back() != '\n' && model.text.back() != ' ') {
          pending_ = true;
          // The span covers the whole run, so one space in the model can stand for several source
          // characters.
          space_ = {&text, i, e};
        }
        i = e - 1;
        continue;
      }
      if (pending_) Put(u' ', space_);
      pending_ = false;
      Put(c == 0xA0 ? u' ' : c, {&text, i, i + 1});
    }
  }

 private:
  // The one place where text and spans grow, which keeps them in step.
  void Put(char16_t c, TextSpan span) {
    model.text += c;
    model.spans.push_back(span);
  }
  bool pending_ = false;
  TextSpan space_{};
};

}  // namespace

bool IsBlockElement(std::u16string_view tag) {
  static const TagSet kTags{
      u"ADDRESS", u"ARTICLE",   u"ASIDE",    u"BLOCKQUOTE", u"CAPTION", u"CENTER",  u"DD",    u"DETAILS", u"DIR",
      u"DIV",     u"DL",        u"DT",       u"FIELDSET",   u"FIGURE",  u"FOOTER",  u"FORM",  u"H1",      u"H2",
      u"H3",      u"H4",        u"H5",       u"H6",         u"HEADER",  u"HR",      u"LI",    u"LISTING", u"MAIN",
      u"MENU",    u"NAV",       u"OL",       u"P",          u"PRE",     u"SECTION", u"TABLE", u"TR",      u"UL",
      u"XMP",     u"PLAINTEXT", u"FRAMESET", u"FRAME",      u"TBODY",   u"THEAD",   u"TFOOT", u"SUMMARY", u"LEGEND"};
  return kTags.Has(tag);
}

// Uses its own stack instead of recursion, so deeply nested markup does not use up the call stack.
// A block asks for a break both on entry and on exit.
TextModel BuildTextModel(const DomNode& root) {
  Builder b;
  // Depth-first with the number of enclosing preformatted elements.
  struct Frame {
    const DomNode* node;
    std::size_t next;
    bool pre;
    bool cellSeen;
  };
  std::vector<Frame> stack;
  stack.push_back({&root, 0, root.IsElement() && Preformatted(root), false});
  if (root.IsElement() && IsBlockElement(root.tag_)) b.Break(root);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.node->children_.size()) {
      // Copied first because f refers into the stack and is dead after pop_back.
      const DomNode* done = f.node;
      stack.pop_back();
      if (done->IsElement() && IsBlockElement(done->tag_)) b.Break(*done);
      continue;
    }
    const DomNode& child = *f.node->children_[f.next++];
    const bool pre = f.pre;
    if (LeftOut(child)) continue;
    if (child.kind_ == NodeKind::Text) {
      b.Run(child, pre);
      continue;
    }
    if (!child.IsElement()) continue;
    if (child.Is(u"BR")) {
      b.Unit(u'\n', child);
      continue;
    }
    if (child.Is(u"TD") || child.Is(u"TH")) {
      // Cells after the first in their row are set off by a tab.
      if (f.cellSeen) b.Unit(u'\t', child);
      // Must be set before the push below, which may move the stack's storage and leave f
      // dangling. A row with cells a and b gives "a\tb".
      f.cellSeen = true;
    }
    if (IsBlockElement(child.tag_)) b.Break(child);
    stack.push_back({&child, 0, pre || Preformatted(child), false});
  }
  // The text ends with its last character, not with the break of the
  // block that holds it.
  TextModel model = std::move(b.model);
  // Only breaks made by blocks are removed; a BR or a newline in preformatted text is content and
  // stays, so <p>a<br></p> ends as "a\n".
  while (!model.text.empty() && model.text.back() == '\n' && model.spans.back().node->IsElement() &&
         !model.spans.back().node->Is(u"BR")) {
    model.text.pop_back();
    model.spans.pop_back();
  }
  return model;
}

// The result can be longer than the input, so its offsets are not model positions: "a\nb" has 3
// units here and 4 afterwards.
std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == '\n') out += u"\r\n";
    else out += c;
  }
  return out;
}

// Trims more than BuildTextModel does: breaks from BR at either end go too, so "\na\n" becomes
// "a".
std::u16string InnerTextOf(const DomNode& root) {
  const TextModel m = BuildTextModel(root);
  std::size_t b = 0, e = m.text.size();
  while (b < e && m.text[b] == '\n') ++b;
  while (e > b && m.text[e - 1] == '\n') --e;
  return WithCrLf(std::u16string_view(m.text).substr(b, e - b));
}

}  // namespace webctl::standin
