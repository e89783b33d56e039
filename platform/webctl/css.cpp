/*
 * Parses style sheets, inline declarations and selectors, and works out which value an element
 * ends up with for a style property. ParseSheet strips comments and yields one Rule per selector,
 * with its declarations kept in source order because ReadProp lets the later one win.
 * ComputedStyle walks from the element towards the root, asking at each level the runtime values,
 * the style attribute, the sheets and the tag's defaults. Selectors are parsed on first match and
 * cached in the rule. Values from styles and sheets come back as text as written: no units are
 * resolved.
 */
#include "platform/webctl/css.h"

#include <algorithm>
#include <functional>

#include "platform/webctl/document.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Splits at separator where no bracket or quote is open.
std::vector<std::u16string_view> SplitTop(std::u16string_view text, char16_t separator) {
  // The parts are views into text, so the caller must keep that string alive while using them.
  // There is at least one part, even for empty text. An unclosed quote or bracket makes the
  // remainder a single part, and a stray ")" is ignored so that depth cannot wrap below zero.
  std::vector<std::u16string_view> parts;
  int depth = 0;
  char16_t quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth) --depth;
    } else if (c == separator && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Because SplitTop respects brackets and quotes, "url(a b.gif) red" gives two tokens, not three.
// Runs of blanks produce empty parts, which are dropped here.
std::vector<std::u16string_view> Tokens(std::u16string_view value) {
  std::vector<std::u16string_view> out;
  for (auto part : SplitTop(value, ' ')) {
    part = Trim(part);
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

bool OneOf(std::u16string_view word, std::initializer_list<const char16_t*> words) {
  for (const char16_t* w : words)
    if (EqualNoCase(word, w)) return true;
  return false;
}

// Looks only at the first character: "12px", ".5em" and "50%" all pass, and the unit is not
// checked.
bool IsLength(std::u16string_view t) { return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '.'); }

// What one shorthand declaration gives for a longhand; empty when nothing.
std::u16string FromShorthand(const Declaration& d, StyleProp prop) {
  const auto tokens = Tokens(d.value);
  if (d.name == u"background") {
    for (auto t : tokens) {
      const bool image = StartsNoCase(t, u"url(") || EqualNoCase(t, u"none");
      if (prop == StyleProp::BackgroundImage && image) return std::u16string(t);
      // The colour is found by elimination: the first token that is no image, length, repeat,
      // attachment or position word. For "url(a.gif) no-repeat red" the first two tokens are ruled
      // out and "red" is returned.
      if (prop == StyleProp::BackgroundColor && !image && !IsLength(t) &&
          !OneOf(t, {u"repeat", u"repeat-x", u"repeat-y", u"no-repeat", u"scroll", u"fixed", u"top", u"left", u"right",
                     u"bottom", u"center"}))
        return std::u16string(t);
    }
  } else if (d.name == u"border") {
    for (auto t : tokens) {
      if (prop == StyleProp::BorderStyle && OneOf(t, {u"none", u"hidden", u"dotted", u"dashed", u"solid", u"double",
                                                      u"groove", u"ridge", u"inset", u"outset"}))
        return std::u16string(t);
      if (prop == StyleProp::BorderWidth && (IsLength(t) || OneOf(t, {u"thin", u"medium", u"thick"})))
        return std::u16string(t);
    }
  } else if (d.name == u"font") {
    // [style variant weight] size[/line-height] family...
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      // The size anchors the rest, so tokens before it are skipped. "bold 12px/14px Arial, serif"
      // stops at "12px/14px", giving size "12px", line height "14px" and family "Arial, serif".
      const auto t = tokens[i];
      if (!IsLength(t) && !OneOf(t, {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large",
                                     u"smaller", u"larger"}))
        continue;
      const std::size_t slash = t.find(u'/');
      // With no slash the find result is npos, and substr then returns the whole token.
      if (prop == StyleProp::FontSize) return std::u16string(t.substr(0, slash));
      if (prop == StyleProp::LineHeight)
        return slash == std::u16string_view::npos ? u"" : std::u16string(t.substr(slash + 1));
      if (prop == StyleProp::FontFamily) {
        std::u16string family;
        // The tokens were split at blanks, so a family list is put back together with single
        // blanks; commas stayed attached to their names.
        for (std::size_t k = i + 1; k < tokens.size(); ++k) {
          if (!family.empty()) family += u' ';
          family += tokens[k];
        }
        return family;
      }
      break;
    }
  }
  return {};
}

// Must agree with the branches of FromShorthand: a property paired here without a branch there
// would read as empty from its shorthand. WriteProp relies on the same pairing to decide where a
// longhand has to stand.
const char16_t* ShorthandOf(StyleProp prop) {
  switch (prop) {
    case StyleProp::BackgroundColor:
    case StyleProp::BackgroundImage: return u"background";
    case StyleProp::BorderStyle:
    case StyleProp::BorderWidth: return u"border";
    case StyleProp::FontFamily:
    case StyleProp::FontSize:
    case StyleProp::LineHeight: return u"font";
    default: return nullptr;
  }
}

std::u16string StripComments(std::u16string_view text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, u"/*") == 0) {
      const std::size_t end = text.find(u"*/", i + 2);
      // An unterminated comment swallows the remainder of the text.
      if (end == std::u16string_view::npos) break;
      i = end + 2;
      out += u' ';
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Decides whether ComputedStyle may climb to the parent. A property left out of this list stops at
// the element itself and takes its RootDefault.
bool Inherited(StyleProp prop) {
  switch (prop) {
    case StyleProp::Cursor:
    case StyleProp::FontFamily:
    case StyleProp::FontSize:
    case StyleProp::LineHeight:
    case StyleProp::TextAlign:
    case StyleProp::Visibility:
    case StyleProp::WhiteSpace:
    case StyleProp::WordWrap: return true;
    default: return false;
  }
}

std::u16string DefaultDisplay(const DomNode& el) {
  // The plain comparisons below are case-sensitive, so tag_ has to be in upper case.
  const std::u16string& t = el.tag_;
  if (OneOf(t, {u"HEAD", u"SCRIPT", u"STYLE", u"TITLE", u"META", u"LINK", u"BASE", u"NOSCRIPT", u"AREA", u"MAP",
                u"PARAM", u"TEMPLATE"}))
    return u"none";
  if (t == u"LI") return u"list-item";
  if (t == u"TABLE") return u"table";
  if (t == u"TR") return u"table-row";
  if (t == u"TD" || t == u"TH") return u"table-cell";
  if (t == u"TBODY") return u"table-row-group";
  if (t == u"THEAD") return u"table-header-group";
  if (t == u"TFOOT") return u"table-footer-group";
  if (t == u"CAPTION") return u"table-caption";
  if (t == u"HTML" || t == u"BODY" || IsBlockElement(t)) return u"block";
  // Unknown tags end up here as well, so the result is never empty and a Display lookup never
  // climbs past the element.
  return u"inline";
}

// What the element's kind or its presentational attributes give; empty
// when nothing particular.
std::u16string TagDefault(const DomNode& el, StyleProp prop) {
  switch (prop) {
    case StyleProp::BackgroundImage: {
      // Table backgrounds given as attributes show as the style's picture.
      const std::u16string* bg = el.Attr(u"background");
      if (bg && !bg->empty() && (el.Is(u"TABLE") || el.Is(u"TD") || el.Is(u"TH"))) return u"url(" + *bg + u")";
      return {};
    }
    case StyleProp::Display: return DefaultDisplay(el);
    case StyleProp::TextAlign: {
      if (el.Is(u"CENTER")) return u"center";
      const std::u16string* align = el.Attr(u"align");
      // On an IMG the attribute places the picture, not the text inside, so it is not read as text
      // alignment.
      if (align && !el.Is(u"IMG") && OneOf(*align, {u"left", u"right", u"center", u"justify"})) return Lower(*align);
      return {};
    }
    case StyleProp::WhiteSpace:
      if (el.Is(u"PRE") || el.Is(u"XMP") || el.Is(u"PLAINTEXT") || el.Is(u"LISTING") || el.Is(u"TEXTAREA"))
        return u"pre";
      if (el.Is(u"NOBR") || ((el.Is(u"TD") || el.Is(u"TH")) && el.Attr(u"nowrap"))) return u"nowrap";
      return {};
    default: return {};
  }
}

// The last resort in ComputedStyle: used at once for a property that does not inherit, and for an
// inherited one after the whole chain gave nothing.
std::u16string RootDefault(StyleProp prop) {
  switch (prop) {
    case StyleProp::BackgroundColor: return u"transparent";
    case StyleProp::BackgroundImage: return u"none";
    case StyleProp::BorderStyle: return u"none";
    case StyleProp::BorderWidth: return u"medium";
    case StyleProp::Cursor: return u"auto";
    case StyleProp::Display: return u"inline";
    case StyleProp::FontFamily: return u"Times New Roman";
    case StyleProp::FontSize: return u"12pt";
    case StyleProp::LineHeight: return u"normal";
    case StyleProp::Overflow: return u"visible";
    case StyleProp::TextAlign: return u"left";
    case StyleProp::Visibility: return u"visible";
    case StyleProp::WhiteSpace: return u"normal";
    case StyleProp::WordWrap: return u"normal";
  }
  return {};
}

}  // namespace

Declarations ParseDeclarations(std::u16string_view text) {
  Declarations out;
  // Has to be a named local, since the parts and the trimmed names and values below are views into
  // it.
  const std::u16string clean = StripComments(text);
  for (auto part : SplitTop(clean, ';')) {
    // Only the first colon separates, so further colons stay in the value. A part without a colon,
    // such as the empty one after a final ";", is skipped.
    const std::size_t colon = part.find(u':');
    if (colon == std::u16string_view::npos) continue;
    const auto name = Trim(part.substr(0, colon));
    const auto value = Trim(part.substr(colon + 1));
    if (name.empty()) continue;
    out.push_back({Lower(name), std::u16string(value)});
  }
  return out;
}

std::u16string SerializeDeclarations(const Declarations& decls) {
  std::u16string out;
  for (const auto& d : decls) {
    if (!out.empty()) out += u"; ";
    out += d.name + u": " + d.value;
  }
  return out;
}

// The names are built once and indexed by the enumerator's number, and the returned pointer stays
// valid because the table is static. The loop ends at WordWrap, so an enumerator added after it
// would get an empty name until the bound is moved.
const char16_t* CssName(StyleProp prop) {
  // "backgroundColor" is "background-color": the script names, hyphenated.
  static const auto kNames = [] {
    std::vector<std::u16string> names;
    for (int p = 0; p <= static_cast<int>(StyleProp::WordWrap); ++p) {
      std::u16string css;
      for (const char16_t* c = StylePropName(static_cast<StyleProp>(p)); *c; ++c) {
        if (*c >= 'A' && *c <= 'Z') css += u'-';
        css += lower16(*c);
      }
      names.push_back(std::move(css));
    }
    return names;
  }();
  const auto at = static_cast<std::size_t>(prop);
  return at < kNames.size() ? kNames[at].c_str() : u"";
}

// Later declarations replace earlier ones, longhand or shorthand alike. "border: 1px solid;
// border-style: none" reads as "none" for the border style; in the opposite order it reads
// "solid". A shorthand that says nothing about the property leaves the earlier value standing.
std::u16string ReadProp(const Declarations& decls, StyleProp prop) {
  const std::u16string_view name = CssName(prop);
  const char16_t* shorthand = ShorthandOf(prop);
  std::u16string value;
  for (const auto& d : decls) {
    if (d.name == name) {
      value = d.value;
    } else if (shorthand && d.name == shorthand) {
      std::u16string part = FromShorthand(d, prop);
      if (!part.empty()) value = std::move(part);
    }
  }
  return value;
}

void WriteProp(Declarations& decls, StyleProp prop, std::u16string_view value) {
  const std::u16string_view name = CssName(prop);
  auto it = std::find_if(decls.begin(), decls.end(), [&](const Declaration& d) { return d.name == name; });
  const std::u16string_view v = Trim(value);
  if (v.empty()) {
    // Writing a blank value removes each declaration of that name. A shorthand stays, so its part
    // for this property can show through again.
    decls.erase(std::remove_if(decls.begin(), decls.end(), [&](const Declaration& d) { return d.name == name; }),
                decls.end());
    return;
  }
  // A shorthand written after the longhand would override it: move the
  // longhand to the end then.
  const char16_t* shorthand = ShorthandOf(prop);
  // Writing green into "background-color: red; background: blue" finds the shorthand behind the
  // longhand, drops the old entry and appends the new one, giving "background: blue;
  // background-color: green".
  const bool shorthandAfter = shorthand && it != decls.end() &&
                              std::any_of(it, decls.end(), [&](const Declaration& d) { return d.name == shorthand; });
  if (it != decls.end() && !shorthandAfter) {
    it->value = std::u16string(v);
    return;
  }
  if (it != decls.end()) decls.erase(it);
  decls.push_back({std::u16string(name), std::u16string(v)});
}

std::vector<Rule> ParseSheet(std::u16string_view textIn) {
  const std::u16string text = StripComments(textIn);
  std::vector<Rule> rules;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsHtmlSpace(text[i]) || text[i] == ';' || text[i] == '}')) ++i;
    if (i >= text.size()) break;
    // HTML comment marks around a sheet are skipped as bare tokens; the rules between them still
    // count.
    if (text.compare(i, 4, u"<!--") == 0 || text.compare(i, 3, u"-->") == 0) {
      i += text[i] == '<' ? 4 : 3;
      continue;
    }
    const std::size_t brace = text.find(u'{', i);
    if (text[i] == '@') {
      // "@import x;" or "@media ... { ... }", nested blocks included.
      const std::size_t semi = text.find(u';', i);
      // A semicolon before any brace means a statement such as "@import", which ends there.
      // Otherwise the at-rule has a block.
      if (semi != std::u16string::npos && (brace == std::u16string::npos || semi < brace)) {
        i = semi + 1;
        continue;
      }
      if (brace == std::u16string::npos) break;
      // Counts braces so that inner rules go with the block: "@media x { a { } }" runs 1, 2, 1, 0
      // and ends at the outer brace. Rules inside such a block are therefore never added.
      int depth = 0;
      std::size_t k = brace;
      for (; k < text.size(); ++k) {
        if (text[k] == '{') ++depth;
        if (text[k] == '}' && --depth == 0) break;
      }
      // With an unclosed block k equals the text's size, so i passes the end and the outer loop
      // stops.
      i = k + 1;
      continue;
    }
    if (brace == std::u16string::npos) break;
    std::size_t close = text.find(u'}', brace);
    // A last rule without its closing brace keeps its declarations up to the end of the text.
    if (close == std::u16string::npos) close = text.size();
    const Declarations decls = ParseDeclarations(std::u16string_view(text).substr(brace + 1, close - brace - 1));
    // "h1, h2 { color: red }" becomes two rules, each with its own copy of the declarations, so
    // rule indexes count single selectors, not source blocks. The null parsed selector is filled
    // in by the first match.
    for (auto sel : SplitTop(std::u16string_view(text).substr(i, brace - i), ',')) {
      std::u16string s = CollapseSpaces(sel);
      if (!s.empty()) rules.push_back({std::move(s), decls, nullptr});
    }
    i = close + 1;
  }
  return rules;
}

Text SheetImpl::RuleSelector(int32_t index) {
  return index >= 0 && index < RuleCount() ? rules_[index].selector : Text();
}

Text SheetImpl::RuleStyle(int32_t index, StyleProp prop) {
  return index >= 0 && index < RuleCount() ? ReadProp(rules_[index].decls, prop) : Text();
}

Text SheetImpl::RuleCssText(int32_t index) {
  return index >= 0 && index < RuleCount() ? SerializeDeclarations(rules_[index].decls) : Text();
}

bool SheetImpl::RemoveRule(int32_t index) {
  if (index < 0 || index >= RuleCount()) return false;
  rules_.erase(rules_.begin() + index);
  // Marks text_ as outdated before the callback runs, so a listener that asks for CssText sees the
  // sheet without the rule.
  edited_ = true;
  if (onEdit_) onEdit_();
  return true;
}

std::u16string SheetImpl::CssText() const {
  // An unedited sheet returns its source text unchanged. After the first AddRule or RemoveRule the
  // text is rebuilt from the rules alone, one per line.
  if (!edited_) return text_;
  std::u16string out;
  for (const Rule& r : rules_) out += r.selector + u" { " + SerializeDeclarations(r.decls) + u" }\r\n";
  return out;
}

std::optional<int32_t> SheetImpl::AddRule(const Text& selector, const Text& style, int32_t index) {
  std::u16string sel = CollapseSpaces(selector);
  if (sel.empty()) return std::nullopt;
  // Any index outside 0 to RuleCount() means append, and the position really used is returned.
  // With three rules, -1 and 7 both insert at 3.
  if (index < 0 || index > RuleCount()) index = RuleCount();
  rules_.insert(rules_.begin() + index, Rule{std::move(sel), ParseDeclarations(style), nullptr});
  edited_ = true;
  if (onEdit_) onEdit_();
  return index;
}

// A selector as matching reads it: its compound selectors, left to right.
struct Selector {
  // A tag (or none), classes, ids and attributes.
  struct Compound {
    std::u16string tag;  // empty or "*": any
    std::vector<std::u16string> classes, ids;
    struct Attr {
      std::u16string name, value;
      bool hasValue;
    };
    std::vector<Attr> attrs;
    // In "ul > li" the flag is set on the "li" compound, not on "ul".
    bool child = false;  // joined to the compound before it by ">"
  };
  bool read = false;  // false: never matches
  std::vector<Compound> parts;
  // Ids, classes and tags packed into one number by Parse, so that two selectors compare with a
  // plain integer comparison.
  int specificity = 0;
};

namespace {

using Compound = Selector::Compound;

// Selectors longer than this are not read: matching recurses per compound.
constexpr std::size_t kMaxCompounds = 64;

bool IsNameChar(char16_t c) { return IsAsciiAlnum(c) || c == '-' || c == '_' || c >= 0x80; }

// The compounds of a selector, left to right; false for what is not read
// here (pseudo-classes and elements, sibling combinators): such a rule
// never matches.
bool ParseSelector(std::u16string_view text, std::vector<Compound>& out) {
  std::size_t i = 0;
  // Set by a ">" that still waits for its right-hand compound.
  bool child = false;
  auto name = [&] {
    // Reads from i and moves it past the name; the result is empty when no name character stands
    // there.
    const std::size_t from = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return text.substr(from, i - from);
  };
  while (i < text.size()) {
    // The blank is the only white space known here, which is why ParseSheet and AddRule run
    // selectors through CollapseSpaces before storing them.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    if (text[i] == '>') {
      // Refuses a ">" with nothing to its left and two in a row.
      if (out.empty() || child) return false;
      child = true;
      ++i;
      continue;
    }
    Compound c;
    c.child = child;
    child = false;
    if (text[i] == '*') {
      c.tag = u"*";
      ++i;
    } else if (IsNameChar(text[i])) {
      c.tag = std::u16string(name());
    }
    // Reads the qualifiers attached without a blank: "td.x[align=left]" gives one compound with
    // tag, class and attribute, while "td .x" gives two compounds.
    while (i < text.size() && text[i] != ' ' && text[i] != '>') {
      const char16_t k = text[i++];
      if (k == '.' || k == '#') {
        const auto n = name();
        if (n.empty()) return false;
        (k == '.' ? c.classes : c.ids).emplace_back(n);
      } else if (k == '[') {
        const std::size_t close = text.find(u']', i);
        if (close == std::u16string_view::npos) return false;
        std::u16string_view inside = Trim(text.substr(i, close - i));
        i = close + 1;
        const std::size_t eq = inside.find(u'=');
        // Without "=" the whole inside is the name and hasValue is false, so the attribute need
        // only be present.
        Compound::Attr a{std::u16string(Trim(inside.substr(0, eq))), {}, eq != std::u16string_view::npos};
        if (a.hasValue) {
          std::u16string_view v = Trim(inside.substr(eq + 1));
          // Quotes are taken off only as a matching pair; the size test keeps a lone quote from
          // counting as both ends.
          if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
          a.value = std::u16string(v);
        }
        if (a.name.empty()) return false;
        // The split at "=" leaves the other operators' sign on the name: "[a~=b]" gives the name
        // "a~", which fails here and refuses the whole selector.
        for (char16_t ch : a.name)
          if (!IsNameChar(ch)) return false;  // [a~=b], [a|=b] ...
        c.attrs.push_back(a);
      } else {
        return false;  // ":hover", "+", "~" ...
      }
    }
    out.push_back(std::move(c));
    if (out.size() > kMaxCompounds) return false;
  }
  // A trailing ">" has no right-hand side, so the selector is refused, as is an empty one. Match
  // relies on this when it takes the last compound.
  return !out.empty() && !child;
}

// Compares whole words of a space-separated list, so "nav" is not found in "navbar".
bool HasWord(std::u16string_view list, std::u16string_view word, bool exact) {
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsHtmlSpace(list[i])) ++i;
    const std::size_t from = i;
    while (i < list.size() && !IsHtmlSpace(list[i])) ++i;
    const std::u16string_view w = list.substr(from, i - from);
    if (!w.empty() && (exact ? w == word : EqualNoCase(w, word))) return true;
  }
  return false;
}

// Names of classes and ids count by case only in standards mode.
bool Matches(const Compound& c, const DomNode& el, bool exact) {
  if (!el.IsElement()) return false;
  // A compound without a tag, or with "*", accepts any element; the tests below then decide.
  if (!c.tag.empty() && c.tag != u"*" && !EqualNoCase(c.tag, el.tag_)) return false;
  if (!c.classes.empty()) {
    const std::u16string* list = el.Attr(u"class");
    if (!list) return false;
    for (auto name : c.classes)
      if (!HasWord(*list, name, exact)) return false;
  }
  for (auto id : c.ids) {
    const std::u16string* own = el.Attr(u"id");
    if (!own || !(exact ? *own == id : EqualNoCase(*own, id))) return false;
  }
  for (const Compound::Attr& a : c.attrs) {
    const std::u16string* v = el.Attr(a.name);
    // Attribute values are compared by case in either mode, unlike classes and ids.
    if (!v || (a.hasValue && *v != a.value)) return false;
  }
  return true;
}

// Returns an object even for a selector that could not be read, so the cached failure is not
// parsed again.
std::shared_ptr<const Selector> Parse(std::u16string_view text) {
  auto s = std::make_shared<Selector>();
  s->read = ParseSelector(text, s->parts);
  int ids = 0, classes = 0, tags = 0;
  for (const Compound& c : s->parts) {
    ids += static_cast<int>(c.ids.size());
    classes += static_cast<int>(c.classes.size() + c.attrs.size());
    tags += !c.tag.empty() && c.tag != u"*";
  }
  // Each count is capped at 99 to fit its two decimal digits, so no number of classes can outweigh
  // an id. "#a li.x" gives 10000 + 100 + 1 = 10101, and "*" alone gives 0. Attributes count as
  // classes.
  s->specificity = std::min(ids, 99) * 10000 + std::min(classes, 99) * 100 + std::min(tags, 99);
  return s;
}

// Returns the specificity or -1 for no match. Since "*" matches with 0, callers must test for a
// negative result, not for zero.
int Match(const Selector& selector, const DomNode& element) {
  if (!selector.read || !element.IsElement()) return -1;
  const std::vector<Compound>& parts = selector.parts;
  const auto doc = element.Doc();
  const bool exact = doc && doc->standards_;
  // Right to left over the element's ancestors, each (compound, ancestor)
  // tried once: a hostile list of descendant selectors costs no more than
  // compounds times depth.
  std::vector<const DomNode*> chain;
  // chain[0] is the element itself and each further entry is one parent up.
  for (const DomNode* n = &element; n && n->IsElement(); n = n->parent_) chain.push_back(n);
  if (!Matches(parts.back(), element, exact)) return -1;  // most rules end here
  // One flag per pair of compound and ancestor. Only failures need remembering, because the first
  // success is passed straight up and ends the search. The vector must not be resized while match
  // holds a reference into it.
  std::vector<char> failed(parts.size() * chain.size(), 0);
  std::function<bool(std::size_t, std::size_t)> match = [&](std::size_t part, std::size_t at) -> bool {
    char& known = failed[part * chain.size() + at];
    if (known) return false;
    bool ok = Matches(parts[part], *chain[at], exact);
    if (ok && part > 0) {
      ok = false;
      if (parts[part].child) {
        // ">" allows the direct parent only.
        ok = at + 1 < chain.size() && match(part - 1, at + 1);
      } else {
        // A descendant join has to try further ancestors after a failure. For "a > b c" the
        // nearest b may sit in a div while a higher b has the a as its parent; stopping at the
        // nearest would miss the match.
        for (std::size_t up = at + 1; up < chain.size() && !ok; ++up) ok = match(part - 1, up);
      }
    }
    if (!ok) known = 1;
    return ok;
  };
  return match(parts.size() - 1, 0) ? selector.specificity : -1;
}

}  // namespace

// Parses the selector on each call; the overload for rules below keeps the parsed form.
int SelectorMatch(std::u16string_view selector, const DomNode& element) { return Match(*Parse(selector), element); }

int SelectorMatch(const Rule& rule, const DomNode& element) {
  // The cache is written through a const rule and is not tied to the selector's text, so code that
  // changes a rule's selector must also reset parsed.
  if (!rule.parsed) rule.parsed = Parse(rule.selector);
  return Match(*rule.parsed, element);
}

std::u16string ComputedStyle(const DomNode& element, StyleProp prop) {
  // The chain from the element up, each level deciding or inheriting.
  const auto doc = element.Doc();
  const std::u16string_view name = CssName(prop);
  for (const DomNode* el = &element; el && el->IsElement(); el = el->parent_) {
    // Searched from the back, so the latest runtime value wins, ahead of the style attribute and
    // the sheets.
    for (auto it = el->runtime_.rbegin(); it != el->runtime_.rend(); ++it)
      if (it->name == name) return it->value;
    if (const std::u16string* style = el->Attr(u"style")) {
      std::u16string v = ReadProp(ParseDeclarations(*style), prop);
      if (!v.empty() && !EqualNoCase(v, u"inherit")) return v;
    }
    if (doc) {
      int best = -1;
      std::u16string value;
      for (const auto& sheet : doc->Sheets()) {
        for (const Rule& rule : sheet->rules_) {
          const int specificity = SelectorMatch(rule, *el);
          // Equal specificity passes, so of two rules with 101 the later one wins, across sheets
          // too.
          if (specificity < best) continue;
          std::u16string v = ReadProp(rule.decls, prop);
          // A rule silent on this property must not raise best, or it would hide a less specific
          // rule that does set it.
          if (v.empty()) continue;
          best = specificity;
          value = std::move(v);
        }
      }
      // The check on best matters: while nothing has matched, a result of -1 is not below best, so
      // a rule that does not match can leave its text in value. A real match overwrites it and
      // lifts best to 0 or more.
      if (best >= 0 && !EqualNoCase(value, u"inherit")) return value;
    }
    std::u16string d = TagDefault(*el, prop);
    if (!d.empty()) return d;
    // Only inherited properties go on to the parent.
    if (!Inherited(prop)) return RootDefault(prop);
  }
  return RootDefault(prop);
}

}  // namespace webctl::standin
