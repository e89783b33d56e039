#include "platform/webctl/html_parser.h"

#include <algorithm>
#include <unordered_map>

#include "platform/webctl/document.h"
#include "platform/webctl/html_tokenizer.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// What the tree builder needs to know of a tag, looked up once per token.
enum TagBits : uint32_t {
  kHeadElement = 1 << 0,   // goes into HEAD before the body starts
  kClosesP = 1 << 1,       // a start tag that ends an open paragraph
  kHeading = 1 << 2,       // H1-H6
  kBoundary = 1 << 3,      // end tags never close anything past it
  kTablePart = 1 << 4,     // CAPTION, COLGROUP, COL, sections, rows, cells
  kTableSection = 1 << 5,  // TBODY, THEAD, TFOOT
  kTableContext = 1 << 6,  // TABLE, sections, TR: where content is fostered out
  kVoid = 1 << 7,
  kCell = 1 << 8,
  kList = 1 << 9,      // UL, OL: the scope of an open LI
  kDefList = 1 << 10,  // DL: the scope of DD and DT
  kButton = 1 << 11    // a paragraph inside a button stays there
};

uint32_t InfoOf(std::u16string_view tag) {
  static const std::unordered_map<std::u16string_view, uint32_t> kInfo = [] {
    std::unordered_map<std::u16string_view, uint32_t> m;
    auto add = [&](uint32_t bits, std::initializer_list<std::u16string_view> tags) {
      for (auto t : tags) m[t] |= bits;
    };
    add(kHeadElement, {u"BASE", u"BASEFONT", u"BGSOUND", u"LINK", u"META", u"STYLE", u"TITLE", u"SCRIPT", u"NOFRAMES"});
    add(kClosesP, {u"ADDRESS", u"ARTICLE",  u"ASIDE",  u"BLOCKQUOTE", u"CENTER", u"DETAILS", u"DIR", u"DIV",
                   u"DL",      u"FIELDSET", u"FIGURE", u"FOOTER",     u"FORM",   u"H1",      u"H2",  u"H3",
                   u"H4",      u"H5",       u"H6",     u"HEADER",     u"HR",     u"LI",      u"DD",  u"DT",
                   u"LISTING", u"MAIN",     u"MENU",   u"NAV",        u"OL",     u"P",       u"PRE", u"SECTION",
                   u"SUMMARY", u"UL",       u"XMP",    u"PLAINTEXT",  u"TABLE"});
    add(kHeading, {u"H1", u"H2", u"H3", u"H4", u"H5", u"H6"});
    add(kBoundary, {u"HTML", u"BODY", u"TABLE", u"TD", u"TH", u"CAPTION", u"APPLET", u"OBJECT", u"MARQUEE", u"FRAMESET",
                    u"TEMPLATE"});
    add(kTablePart, {u"CAPTION", u"COLGROUP", u"COL", u"TBODY", u"THEAD", u"TFOOT", u"TR", u"TD", u"TH"});
    add(kTableSection, {u"TBODY", u"THEAD", u"TFOOT"});
    add(kTableContext, {u"TABLE", u"TBODY", u"THEAD", u"TFOOT", u"TR"});
    add(kVoid,
        {u"AREA",  u"BASE",    u"BASEFONT", u"BGSOUND", u"BR",   u"COL",   u"EMBED",  u"FRAME", u"HR",  u"IMG",
         u"INPUT", u"ISINDEX", u"KEYGEN",   u"LINK",    u"META", u"PARAM", u"SOURCE", u"TRACK", u"WBR", u"SPACER"});
    add(kCell, {u"TD", u"TH"});
    add(kList, {u"UL", u"OL"});
    add(kDefList, {u"DL"});
    add(kButton, {u"BUTTON"});
    return m;
  }();
  const auto it = kInfo.find(tag);
  return it == kInfo.end() ? 0 : it->second;
}

bool AllSpace(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return IsHtmlSpace(c); });
}

class TreeBuilder {
 public:
  TreeBuilder(DomDocument& doc, DomNode& root, int maxDepth) : doc_(doc), maxDepth_(maxDepth) {
    stack_.push_back({&root, InfoOf(root.tag_)});
  }

  // Document parsing begins before the HTML element; fragments inside it.
  void StartDocument() { documentMode_ = true; }
  void StartFragment() { bodyStarted_ = true; }

  void Run(Tokenizer& tokens) {
    for (Token t = tokens.Next(); t.kind != Token::End; t = tokens.Next()) {
      switch (t.kind) {
        case Token::StartTag: Start(t); break;
        case Token::EndTag: End(t.name); break;
        case Token::Characters: Characters(std::move(t.text)); break;
        case Token::Comment: Comment(t.text); break;
        case Token::Doctype: Doctype(t); break;
        case Token::End: break;
      }
    }
    if (documentMode_) Finish();
  }

 private:
  struct Entry {
    DomNode* node;
    uint32_t info;
  };

  DomNode& Current() { return *stack_.back().node; }
  uint32_t CurrentInfo() const { return stack_.back().info; }
  bool CurrentIs(std::u16string_view tag) const { return stack_.back().node->tag_ == tag; }
  void Push(DomNode* el, uint32_t info) {
    stack_.push_back({el, info});
    ++open_[el->tag_];
  }
  void Pop() {
    --open_[stack_.back().node->tag_];
    stack_.pop_back();
  }
  void PopTo(std::size_t index) {
    if (index < 1) return;
    while (stack_.size() > index) Pop();
  }
  void PopToNode(const DomNode* node) {
    while (stack_.size() > 1 && stack_.back().node != node) Pop();
  }

  DomPtr Make(NodeKind kind, std::u16string_view tagOrData) { return doc_.NewNode(kind, tagOrData); }

  // A new child of the current node is at the depth the stack's size
  // gives: elements may go one level less deep than text, so that the
  // deepest element still holds its text.
  bool RoomForElement() const { return static_cast<int>(stack_.size()) < maxDepth_; }
  bool RoomForLeaf() const { return static_cast<int>(stack_.size()) <= maxDepth_; }

  // Where new content goes: the current node, or before the table when the
  // current node is part of a table's structure (foster parenting).
  void Place(const DomPtr& node, bool fosterable) {
    if (fosterable && (CurrentInfo() & kTableContext)) {
      for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        if (it->node->tag_ == u"TABLE" && it->node->parent_) {
          DomNode* table = it->node;
          AttachChild(*table->parent_, node, table->IndexInParent());
          return;
        }
      }
    }
    AttachChild(Current(), node);
  }

  // Table parts go where the table's structure is; other content that
  // strays into it is fostered out before the table.
  DomNode* Open(std::u16string_view tag, std::vector<Attribute> attrs = {}) {
    if (!RoomForElement()) return nullptr;
    const uint32_t info = InfoOf(tag);
    DomPtr el = Make(NodeKind::Element, tag);
    el->attrs_ = std::move(attrs);
    Place(el, !(info & kTablePart));
    Push(el.get(), info);
    return el.get();
  }

  void Void(std::u16string_view tag, std::vector<Attribute> attrs) {
    if (!RoomForLeaf()) return;
    DomPtr el = Make(NodeKind::Element, tag);
    el->attrs_ = std::move(attrs);
    Place(el, !(InfoOf(tag) & kTablePart));
  }

  // The index in the stack of the nearest open element of the tag, when
  // no boundary (or element with one of the stop bits) lies between; 0
  // when none.
  std::size_t InScope(std::u16string_view tag, uint32_t stop = 0) const {
    // Most questions are about tags that are not open at all.
    const auto open = open_.find(std::u16string(tag));
    if (open == open_.end() || open->second <= 0) return 0;
    for (std::size_t i = stack_.size(); i-- > 1;) {
      if (stack_[i].node->tag_ == tag) return i;
      if (stack_[i].info & (kBoundary | stop)) return 0;
    }
    return 0;
  }

  void CloseParagraph() {
    if (const std::size_t p = InScope(u"P", kButton)) PopTo(p);
  }

  void EnsureHtml() {
    if (!html_) html_ = Open(u"HTML");
  }

  void EnsureHead() {
    EnsureHtml();
    if (!head_ && html_) {
      PopToNode(html_);
      head_ = Open(u"HEAD");
    }
  }

  void EnsureBody() {
    if (bodyStarted_) return;
    EnsureHead();
    PopToNode(html_);
    body_ = Open(u"BODY");
    bodyStarted_ = true;
  }

  void MergeAttributes(DomNode* el, const std::vector<Attribute>& attrs) {
    if (!el) return;
    for (const Attribute& a : attrs)
      if (!el->Attr(a.name)) el->attrs_.push_back(a);
  }

  void Doctype(const Token& t) {
    if (!documentMode_ || html_) return;
    DomPtr node = Make(NodeKind::Comment, t.name);
    node->tag_ = u"!DOCTYPE";
    AttachChild(Current(), node);
    doc_.standards_ = !t.quirks;
    sawDoctype_ = true;
  }

  void Comment(const std::u16string& text) {
    skipNewline_ = false;
    if (!RoomForLeaf()) return;
    AttachChild(Current(), Make(NodeKind::Comment, text));
  }

  void Characters(std::u16string text) {
    if (skipNewline_) {
      skipNewline_ = false;
      if (!text.empty() && text[0] == '\n') text.erase(0, 1);
      else if (text.compare(0, 2, u"\r\n") == 0) text.erase(0, 2);
      if (text.empty()) return;
    }
    if (frameset_) return;
    if (documentMode_ && !bodyStarted_) {
      if (inHeadElement_) {
        Text(text, false);
        return;
      }
      if (AllSpace(text)) return;
      EnsureBody();
    }
    const bool space = AllSpace(text);
    if (space && (CurrentInfo() & kTableContext)) return;
    Text(text, !space);
  }

  void Text(const std::u16string& text, bool fosterable) {
    if (!RoomForLeaf()) return;
    DomNode& cur = Current();
    const bool fostered = fosterable && (CurrentInfo() & kTableContext);
    // Next to a text node the characters join it.
    if (!fostered && !cur.children_.empty() && cur.children_.back()->kind_ == NodeKind::Text) {
      cur.children_.back()->data_ += text;
      return;
    }
    Place(Make(NodeKind::Text, text), fosterable);
  }

  void Start(Token& t) {
    skipNewline_ = false;
    if (t.name == u"IMAGE") t.name = u"IMG";
    const std::u16string& tag = t.name;
    const uint32_t info = InfoOf(tag);
    if (frameset_) {
      if (tag == u"FRAMESET" || tag == u"NOFRAMES") Insert(t, info);
      else if (tag == u"FRAME") Void(tag, std::move(t.attrs));
      return;
    }
    if (tag == u"HTML") {
      if (!html_ && documentMode_) html_ = Open(u"HTML", std::move(t.attrs));
      else MergeAttributes(html_, t.attrs);
      return;
    }
    if (documentMode_ && !bodyStarted_) {
      if (tag == u"HEAD") {
        EnsureHead();
        MergeAttributes(head_, t.attrs);
        return;
      }
      if (info & kHeadElement) {
        EnsureHead();
        if (!inHeadElement_) PopToNode(head_);
        Insert(t, info);
        // A raw text element in the head stays open until its end tag.
        inHeadElement_ = stack_.back().node != head_;
        return;
      }
      if (tag == u"FRAMESET" || tag == u"BODY") {
        EnsureHead();
        PopToNode(html_);
        DomNode* el = Open(tag, std::move(t.attrs));
        if (tag == u"BODY") body_ = el;
        frameset_ = tag == u"FRAMESET";
        bodyStarted_ = true;
        return;
      }
      EnsureBody();
    }
    if (tag == u"BODY") {
      MergeAttributes(body_, t.attrs);
      return;
    }
    if (tag == u"HEAD" || tag == u"FRAMESET") return;
    if (info & kTablePart) {
      TableStart(t, info);
      return;
    }
    if ((info & kClosesP) && !(tag == u"TABLE" && !doc_.standards_)) CloseParagraph();
    if (tag == u"LI") {
      if (const std::size_t li = InScope(u"LI", kList)) PopTo(li);
    } else if (tag == u"DD" || tag == u"DT") {
      std::size_t d = InScope(u"DD", kDefList);
      if (!d) d = InScope(u"DT", kDefList);
      if (d) PopTo(d);
    } else if (info & kHeading) {
      if (CurrentInfo() & kHeading) Pop();
    } else if (tag == u"A" || tag == u"NOBR" || tag == u"BUTTON") {
      if (const std::size_t open = InScope(tag)) PopTo(open);
    } else if (tag == u"OPTION") {
      if (CurrentIs(u"OPTION")) Pop();
    } else if (tag == u"OPTGROUP") {
      if (CurrentIs(u"OPTION")) Pop();
      if (CurrentIs(u"OPTGROUP")) Pop();
    } else if (tag == u"FORM") {
      // Forms do not nest.
      if (form_ && InScope(u"FORM")) return;
    }
    Insert(t, info);
  }

  void Insert(Token& t, uint32_t info) {
    if (info & kVoid) {
      Void(t.name, std::move(t.attrs));
      return;
    }
    DomNode* el = Open(t.name, std::move(t.attrs));
    if (!el) {
      ++dropped_[t.name];
      return;
    }
    if (t.name == u"FORM") form_ = el;
    if (t.name == u"PRE" || t.name == u"LISTING" || t.name == u"TEXTAREA") skipNewline_ = true;
  }

  // Table structure: rows and cells close what they replace, and the
  // sections and rows a table needs are implied.
  void TableStart(Token& t, uint32_t info) {
    const std::u16string& tag = t.name;
    std::size_t table = 0;
    for (std::size_t i = stack_.size(); i-- > 1;) {
      if (stack_[i].node->tag_ == u"TABLE") {
        table = i;
        break;
      }
      if ((stack_[i].info & kBoundary) && !(stack_[i].info & kTablePart)) break;
    }
    // Outside a table (and a fragment of one) the parts are ignored.
    if (!table && !(stack_[0].info & kTableContext)) return;
    const std::size_t floor = std::max<std::size_t>(table, 1);
    auto toTableContext = [&] {
      while (stack_.size() > floor + 1 && !(CurrentInfo() & kTableContext)) Pop();
    };
    if (tag == u"CAPTION" || tag == u"COLGROUP" || (info & kTableSection)) {
      PopTo(floor + (table ? 1 : 0));
      Insert(t, info);
    } else if (tag == u"COL") {
      if (!CurrentIs(u"COLGROUP")) PopTo(floor + (table ? 1 : 0));
      Void(tag, std::move(t.attrs));
    } else if (tag == u"TR") {
      toTableContext();
      if (CurrentIs(u"TR") && stack_.size() > 1) Pop();
      if (CurrentIs(u"TABLE") && !Open(u"TBODY")) return;
      Insert(t, info);
    } else {  // a cell: close an open cell of this table, then make sure of a row
      for (std::size_t i = stack_.size(); i-- > floor;) {
        if (stack_[i].info & kCell) {
          PopTo(i);
          break;
        }
      }
      toTableContext();
      if (CurrentIs(u"TABLE") && !Open(u"TBODY")) return;
      if ((CurrentInfo() & kTableSection) && !Open(u"TR")) return;
      if (!CurrentIs(u"TR")) return;
      Insert(t, info);
    }
  }

  void End(const std::u16string& tag) {
    skipNewline_ = false;
    const auto dropped = dropped_.find(tag);
    if (dropped != dropped_.end() && dropped->second > 0) {
      --dropped->second;
      return;
    }
    if (inHeadElement_ && CurrentIs(tag)) {
      Pop();
      inHeadElement_ = false;
      return;
    }
    if (frameset_) {
      if (tag == u"FRAMESET" || tag == u"NOFRAMES") {
        if (const std::size_t at = InScope(tag)) PopTo(at);
      }
      return;
    }
    if (tag == u"HTML" || tag == u"BODY" || tag == u"HEAD") return;
    if (documentMode_ && !bodyStarted_) EnsureBody();
    if (tag == u"BR") {
      Void(u"BR", {});
      return;
    }
    if (tag == u"P") {
      if (const std::size_t p = InScope(u"P", kButton)) {
        PopTo(p);
      } else if (Open(u"P")) {
        Pop();  // "</p>" alone makes an empty paragraph
      }
      return;
    }
    if (tag == u"FORM") form_ = nullptr;
    const uint32_t info = InfoOf(tag);
    std::size_t at = 0;
    if (tag == u"TABLE" || (info & kTablePart)) {
      // Table end tags close up to their element within the table.
      for (std::size_t i = stack_.size(); i-- > 1;) {
        if (stack_[i].node->tag_ == tag) {
          at = i;
          break;
        }
        if (stack_[i].node->tag_ == u"TABLE" || ((stack_[i].info & kBoundary) && !(stack_[i].info & kCell))) break;
      }
    } else {
      at = InScope(tag, tag == u"LI" ? uint32_t{kList} : 0u);
    }
    if (at) PopTo(at);
  }

  void Finish() {
    EnsureHtml();
    if (!html_) return;
    if (!head_) AttachChild(*html_, Make(NodeKind::Element, u"HEAD"), 0);
    if (!bodyStarted_) AttachChild(*html_, Make(NodeKind::Element, u"BODY"));
    if (!sawDoctype_) doc_.standards_ = false;
  }

  DomDocument& doc_;
  int maxDepth_;
  std::vector<Entry> stack_;
  std::unordered_map<std::u16string, int> dropped_;  // start tags dropped at the depth bound
  std::unordered_map<std::u16string, int> open_;     // how many of each tag the stack holds
  DomNode* html_ = nullptr;
  DomNode* head_ = nullptr;
  DomNode* body_ = nullptr;
  DomNode* form_ = nullptr;
  bool documentMode_ = false;
  bool bodyStarted_ = false;
  bool frameset_ = false;
  bool inHeadElement_ = false;
  bool skipNewline_ = false;
  bool sawDoctype_ = false;
};

}  // namespace

void ParseDocument(DomDocument& doc, std::u16string_view html) {
  Tokenizer tokens(html);
  TreeBuilder builder(doc, *doc.root_, kMaxDepth);
  builder.StartDocument();
  builder.Run(tokens);
  doc.TouchStructure();
}

std::vector<DomPtr> ParseFragment(DomDocument& doc, std::u16string_view context, std::u16string_view html,
                                  int maxDepth) {
  if (maxDepth < 1) return {};
  DomPtr holder = doc.NewNode(NodeKind::Element, context);
  Tokenizer tokens(html);
  TreeBuilder builder(doc, *holder, maxDepth);
  builder.StartFragment();
  builder.Run(tokens);
  std::vector<DomPtr> nodes = holder->children_;
  for (const DomPtr& n : nodes) n->parent_ = nullptr;
  holder->children_.clear();
  return nodes;
}

}  // namespace webctl::standin
