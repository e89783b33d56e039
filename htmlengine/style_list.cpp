#include "htmlengine/style_list.h"

#include <cstdio>

#include "htmlengine/engine_platform.h"

namespace htmlengine {
namespace {

void ParsePart(std::string_view text, TSelectorPart& part) {
  if (!text.empty() && text.back() == '>') {
    part.immediateParent = true;
    text.remove_suffix(1);
  }
  std::string* field = &part.tag;
  for (char c : text) {
    if (c == '.') {
      if (!part.classes.empty()) part.classes += '.';
      part.classList.emplace_back();
      field = nullptr;
    } else if (c == ':') {
      part.pseudo.clear();
      field = &part.pseudo;
    } else if (c == '#') {
      part.id.clear();
      field = &part.id;
    } else if (field) {
      *field += c;
    } else {
      part.classes += c;
      part.classList.back() += c;
    }
  }
}

std::unique_ptr<TProperties> NewRule() { return std::make_unique<TProperties>(); }

int SelectorRank(char c) {
  switch (c) {
    case ' ': return 0;
    case '#': return 1;
    case ':': return 2;
    case '.': return 3;
    default: return 4 + static_cast<unsigned char>(AsciiLower(c));
  }
}

}  // namespace

bool SelectorKeyLess::operator()(std::string_view a, std::string_view b) const {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int x = SelectorRank(a[i]), y = SelectorRank(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::vector<TSelectorPart> ParseSelectorKey(std::string_view key) {
  std::vector<TSelectorPart> parts;
  std::size_t i = 0;
  while (i < key.size() && parts.size() < 10) {
    while (i < key.size() && key[i] == ' ') ++i;
    if (i >= key.size()) break;
    std::size_t e = key.find(' ', i);
    if (e == std::string_view::npos) e = key.size();
    std::string_view word = key.substr(i, e - i);
    if (parts.size() == 1)
      while (!word.empty() && word[0] >= '0' && word[0] <= '9') word.remove_prefix(1);
    parts.emplace_back();
    ParsePart(word, parts.back());
    i = e;
  }
  return parts;
}

TStyleList::TStyleList(bool* documentHoverFlag) : hoverFlag_(documentHoverFlag) {}
TStyleList::~TStyleList() { Clear(); }

void TStyleList::Clear() {
  ClearPlans();
  rules_.clear();
  DefProp = nullptr;
  sequence_ = 10;
}

void TStyleList::ClearPlans() {
  plans_.clear();
  planEntries_ = 0;
  ClearLinkStates();
  statesNeedAncestors_ = -1;
}

void TStyleList::ClearLinkStates() { linkStates_.clear(); }

std::string TStyleList::NextSequence() {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", kSequenceWidth, static_cast<int>(sequence_++));
  return buf;
}

void TStyleList::AddObject(const std::string& selector, std::unique_ptr<TProperties> props) {
  props->PropTag = selector;
  ClearPlans();  // a new rule may belong to any plan
  // Before the entries already there for the same selector.
  rules_.emplace_hint(rules_.lower_bound(selector), selector, TStyleRule{std::move(props), ParseSelectorKey(selector)});
}

TProperties* TStyleList::FindRule(const std::string& selector) {
  auto it = rules_.lower_bound(selector);
  if (it == rules_.end() || !SameTextAscii(it->first, selector)) return nullptr;
  return it->second.props.get();
}

void TStyleList::AddRuleValue(const std::string& selector, std::string_view property, const std::string& value) {
  int index;
  if (!StyleUn::PropertyIndex(property, index)) return;
  TProperties* rule = FindRule(selector);
  std::unique_ptr<TProperties> added;
  if (!rule) {
    added = NewRule();
    rule = added.get();
  }
  rule->StoreValue(index, value);
  ClearLinkStates();
  uint32_t c;
  if (index == Color && StyleUn::ParseColor(value, false, c)) {
    // Only a state that holds for every link may colour every link's other
    // states; "::link" is how an author colour for "a" gets here.
    if (selector == ":link" || selector == "a:link" || selector == "::link") {
      SetPseudoColor("hover", c);
      SetPseudoColor("visited", c);
    } else if (selector == ":visited" || selector == "a:visited") {
      SetPseudoColor("hover", c);
    }
  }
  if (hoverFlag_ && selector.find(":hover") != std::string::npos) *hoverFlag_ = true;
  if (added) AddObject(selector, std::move(added));
  if (selector == "a") AddRuleValue("::link", property, value);
}

TProperties* TStyleList::AddCopy(const std::string& selector, const TProperties& source) {
  auto p = NewRule();
  p->CopyValues(source);
  TProperties* raw = p.get();
  AddObject(selector, std::move(p));
  return raw;
}

void TStyleList::SetPseudoColor(const std::string& name, uint32_t color) {
  if (TProperties* p = FindRule("::" + name)) p->Props[Color] = TStyleValue::Color(color);
  ClearLinkStates();
}

void TStyleList::Initialize(const std::string& fontName, const std::string& preFontName, int32_t marginWidth,
                            int32_t marginHeight, int charset, bool linkUnderline, uint32_t hoverColor,
                            uint32_t visitedColor, uint32_t linkColor, uint32_t textColor, double fontSize) {
  using V = TStyleValue;
  Clear();
  StyleUn::SetDefaultFontSize(fontSize);
  const double S = fontSize;
  const uint32_t palette = ScreenFacts().paletteFlag;
  auto add = [this](const char* selector) -> TProperties& {
    auto p = NewRule();
    TProperties& ref = *p;
    AddObject(selector, std::move(p));
    return ref;
  };

  TProperties& def = add("default");
  def.Props[FontFamily] = V::Text(fontName);
  def.FontName = fontName;
  def.Props[FontSize] = V::Real(S);
  def.Props[FontStyle] = V::Text("none");
  def.Props[FontWeight] = V::Text("normal");
  def.Props[TextAlign] = V::Text("left");
  def.Props[TextDecoration] = V::Text("none");
  def.Props[TextTransform] = V::Int(0);
  def.Props[WordWrap] = V::Text("normal");
  def.Props[FontVariant] = V::Text("normal");
  def.Props[Color] = V::Color(textColor);
  def.Props[MarginTop] = def.Props[MarginBottom] = V::Int(marginHeight);
  def.Props[MarginLeft] = def.Props[MarginRight] = V::Int(marginWidth);
  def.Props[Visibility] = V::Int(2);
  def.Props[LetterSpacing] = V::Int(0);
  def.AssignCharSet(charset);
  DefProp = &def;

  TProperties& link = add("::link");
  link.Props[Color] = V::Color(linkColor | palette);
  link.Props[TextDecoration] = V::Text(linkUnderline ? "underline" : "none");
  add("::visited").Props[Color] = V::Color(visitedColor | palette);
  add("::hover").Props[Color] = V::Color(hoverColor | palette);
  add("null");

  TProperties& pre = add("pre");
  pre.Props[FontFamily] = V::Text(preFontName);
  pre.Props[FontSize] = V::Real(S * 10 / 12);
  pre.Props[FontStyle] = V::Text("none");
  pre.Props[FontWeight] = V::Text("normal");
  pre.Props[TextDecoration] = V::Text("none");

  TProperties& p = add("p");
  p.Props[MarginTop] = p.Props[MarginBottom] = V::Int(AutoParagraph);
  add(("p 1" + std::string(kSequenceWidth - 1, '0') + "1pre").c_str()).Props[MarginTop] = V::Int(0);

  for (const char* list : {"ul", "ol", "menu", "dir"}) {
    TProperties& l = add(list);
    l.Props[PaddingLeft] = V::Int(35);
    l.Props[ListStyleType] = V::Text("blank");
    l.Props[MarginTop] = l.Props[MarginBottom] = V::Int(AutoParagraph);
  }
  TProperties& dl = add("dl");
  dl.Props[PaddingLeft] = V::Int(0);
  dl.Props[MarginLeft] = V::Int(0);
  dl.Props[MarginTop] = dl.Props[MarginBottom] = V::Int(0);
  dl.Props[ListStyleType] = V::Text("none");
  TProperties& dd = add("dd");
  dd.Props[PaddingLeft] = V::Int(35);
  dd.Props[MarginTop] = dd.Props[MarginBottom] = V::Int(0);
  TProperties& bq = add("blockquote");
  bq.Props[PaddingLeft] = V::Int(35);
  bq.Props[MarginTop] = V::Int(AutoParagraph);
  bq.Props[MarginBottom] = V::Int(14);

  TProperties& code = add("code");
  code.Props[FontFamily] = V::Text(preFontName);
  code.Props[FontSize] = V::Text("0.833em");
  for (const char* s : {"tt", "kbd", "samp"}) AddCopy(s, code);
  TProperties& b = add("b");
  b.Props[FontWeight] = V::Text("bold");
  for (const char* s : {"strong", "th"}) AddCopy(s, b);
  TProperties& sup = add("sup");
  sup.Props[FontSize] = V::Text("75%");
  sup.Props[VerticalAlign] = V::Text("super");
  TProperties& sub = add("sub");
  sub.Props[FontSize] = V::Text("75%");
  sub.Props[VerticalAlign] = V::Text("sub");
  add("big").Props[FontSize] = V::Text("1.25em");
  add("small").Props[FontSize] = V::Text("0.75em");
  add("table").Props[TextAlign] = V::Text("none");
  TProperties& i = add("i");
  i.Props[FontStyle] = V::Text("italic");
  for (const char* s : {"em", "cite", "var", "address"}) AddCopy(s, i);
  add("u").Props[TextDecoration] = V::Text("underline");
  TProperties& s = add("s");
  s.Props[TextDecoration] = V::Text("line-through");
  AddCopy("strike", s);
  TProperties& center = add("center");
  center.Props[TextAlign] = V::Text("center");
  AddCopy("caption", center);

  TProperties& input = add("input");
  input.Props[FontFamily] = V::Text("Arial Unicode MS, Arial");
  input.Props[FontSize] = V::Text("10pt");
  input.Props[FontStyle] = V::Text("none");
  input.Props[FontWeight] = V::Text("normal");
  input.Props[TextAlign] = V::Text("left");
  input.Props[TextDecoration] = V::Text("none");
  input.Props[Color] = V::Color(textColor);
  AddCopy("select", input);
  TProperties* textarea = AddCopy("textarea", input);
  if (!ScreenFacts().noWideCharSupport) textarea->Props[FontFamily] = V::Text(preFontName);

  TProperties& hr = add("hr");
  hr.Props[MarginLeft] = hr.Props[MarginRight] = V::Int(0);
  hr.Props[MarginTop] = hr.Props[MarginBottom] = V::Int(10);

  const int kHeadingPoints[6] = {24, 18, 14, 12, 10, 8};
  for (int h = 0; h < 6; ++h) {
    std::string name = "h" + std::to_string(h + 1);
    TProperties& hp = add(name.c_str());
    hp.Props[FontSize] = V::Real(S / 12 * kHeadingPoints[h]);
    hp.Props[MarginTop] = hp.Props[MarginBottom] = V::Int(19);
    hp.Props[FontWeight] = V::Text("bold");
  }
}

}  // namespace htmlengine
