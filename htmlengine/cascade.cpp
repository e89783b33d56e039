// The cascade: which rules of the style list reach one element, in which
// order, and the four link-state fonts.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "htmlengine/prop_stack.h"
#include "htmlengine/style_list.h"

namespace htmlengine {
namespace {

// Holds references, so it must not outlive the strings passed to Build.
struct Element {
  const std::string& tag;
  const std::string& classes;  // of this run
  const std::string& id;
  const std::string& pseudo;
};

// A class among the "."-separated classes of a class text.
bool HasClass(std::string_view classText, std::string_view cls) {
  // Pieces are compared whole: "a.bc" holds "a" and "bc" but not "b". The index moves past the end
  // after the last piece, which ends the loop.
  for (std::size_t i = 0; i <= classText.size();) {
    std::size_t e = classText.find('.', i);
    if (e == std::string_view::npos) e = classText.size();
    if (classText.substr(i, e - i) == cls) return true;
    i = e + 1;
  }
  return false;
}

// The order of classes does not matter here: a part with x and y accepts the class text "y.x".
bool AmongClasses(const TSelectorPart& part, const std::string& classText) {
  for (const std::string& c : part.classList)
    if (!HasClass(classText, c)) return false;
  return true;
}

// An empty field of the part puts no condition on the ancestor. Unlike the subject, an ancestor
// may carry more classes than the part names.
bool MatchesAncestor(const TSelectorPart& part, const TProperties& a) {
  if (!part.tag.empty() && part.tag != a.PropTag) return false;
  if (!part.id.empty() && part.id != a.PropID) return false;
  if (!part.pseudo.empty() && part.pseudo != a.PropPseudo) return false;
  return part.classes.empty() || part.classes == a.PropClass || AmongClasses(part, a.PropClass);
}

// Classes are compared as one whole text, which suffices because RunCascade makes a run for each
// class and one for all of them joined.
bool MatchesSubject(const TSelectorPart& part, const Element& e) {
  if (!part.tag.empty() && part.tag != e.tag) return false;
  if (!part.classes.empty() && part.classes != e.classes) return false;
  if (!part.id.empty() && part.id != e.id) return false;
  // A rule without a pseudo-class reaches plain elements and links but not the visited and hover
  // states, since these inherit from a link that has already merged it.
  if (part.pseudo == e.pseudo) return true;
  return part.pseudo.empty() && (e.pseudo.empty() || e.pseudo == "link");
}

// Ancestors are stack entries parentIndex down to 1; entry 0 holds the
// document's defaults and is never an ancestor.
bool MatchesAncestors(const std::vector<TSelectorPart>& parts, const TPropStack& stack, int parentIndex) {
  // Part 0 is the subject, so matching starts at part 1 and moves outwards. For "div span" with
  // body, div and p at entries 1 to 3 and parentIndex 3, p is passed over and div at 2 matches.
  int a = parentIndex;
  for (std::size_t k = 1; k < parts.size(); ++k) {
    const TSelectorPart& part = parts[k];
    if (part.immediateParent) {
      // A direct parent has to be the very next entry; no entry may be skipped.
      if (a < 1 || !MatchesAncestor(part, stack[a])) return false;
    } else {
      while (a >= 1 && !MatchesAncestor(part, stack[a])) --a;
      if (a < 1) return false;
    }
    // The matched entry is used up, so the next part needs one further out.
    --a;
  }
  return true;
}

// Records the rules of one merge run in the order the run merges them.
class PlanBuilder {
 public:
  PlanBuilder(const TStyleList::Rules& rules, TCascadePlan& plan) : rules_(rules), plan_(plan) {}

  void Build(const std::string& T, const std::string& c, const std::string& I, const std::string& P);

 private:
  // Several rules can share one selector, and each is recorded. The plan keeps bare pointers into
  // the rule list, so it is good only as long as those rules stay in place.
  void Merge(const std::string& selector) {
    auto range = rules_.equal_range(selector);
    for (auto it = range.first; it != range.second; ++it) plan_.plain.push_back(it->second.props.get());
  }
  void Walk(const std::string& prefix, const Element& e);

  const TStyleList::Rules& rules_;
  TCascadePlan& plan_;
};

// Entries from the prefix's sorted position while they begin with it and
// pass the check; the first that fails ends the walk.
void PlanBuilder::Walk(const std::string& prefix, const Element& e) {
  // The rules are sorted by selector, so those sharing a prefix stand together and the walk can
  // begin at the first of them.
  for (auto it = rules_.lower_bound(prefix); it != rules_.end(); ++it) {
    if (!StartsTextAscii(it->first, prefix)) break;
    const auto& parts = it->second.parts;
    if (parts.empty()) break;
    const TSelectorPart& first = parts[0];
    if (first.tag != e.tag && first.classes != e.classes && first.pseudo != e.pseudo) break;
    // Rules with a single part are found by Merge. Ancestors are not checked here, because a plan
    // is shared by elements at different places in the document.
    if (parts.size() >= 2 && MatchesSubject(first, e)) plan_.contextual.push_back(&it->second);
  }
}

// Later entries overwrite earlier ones when merged, so the order of these calls decides which rule
// wins: tag, then class, then pseudo-class, then id, with combinations after their simpler forms.
void PlanBuilder::Build(const std::string& T, const std::string& c, const std::string& I, const std::string& P) {
  // For hover and visited the rules without a pseudo-class are left out: merged again, they would
  // undo what the state took over from the link.
  bool N = P != "hover" && P != "visited";
  if (T == "a" && !P.empty()) Merge("::" + P);
  if (N) Merge(T);
  if (!P.empty()) Merge(":" + P);
  if (N && !c.empty()) {
    Merge("." + c);
    Merge(T + "." + c);
  }
  if (!P.empty()) Merge(T + ":" + P);
  if (!c.empty() && !P.empty()) {
    Merge("." + c + ":" + P);
    Merge(T + "." + c + ":" + P);
  }
  if (!I.empty()) {
    // Keys hold the pseudo-class before the id, as the parser sorts them.
    Merge("#" + I);
    Merge(T + "#" + I);
    if (!c.empty()) Merge("." + c + "#" + I);
    if (!P.empty()) {
      Merge(":" + P + "#" + I);
      Merge(T + ":" + P + "#" + I);
    }
    if (!c.empty()) Merge(T + "." + c + "#" + I);
    Merge("." + c + ":" + P + "#" + I);
    Merge(T + "." + c + ":" + P + "#" + I);
  }
  // Contextual rules are gathered by the start of their selector: first the tag, then the class,
  // then the pseudo-class.
  Element e{T, c, I, P};
  Walk(T, e);
  // Without a class or pseudo-class no entry of these walks can match.
  if (!c.empty()) Walk("." + c, e);
  if (!P.empty()) Walk(":" + P, e);
}

// One merge run for class c.
void Run(TProperties& target, TStyleList& styles, const TPropStack& stack, int parentIndex, const std::string& T,
         const std::string& c, const std::string& I, const std::string& P, const TProperties* inlineStyle) {
  // The size before merging is what a relative font size refers to, so it is taken before a rule
  // can replace it. A missing or non-positive size falls back to the default.
  const TStyleValue& fs = target.Props[FontSize];
  double before = fs.IsReal() && fs.AsReal() > 0 ? fs.AsReal() : StyleUn::DefaultFontSize();
  const TCascadePlan& plan = styles.Plan(T, c, I, P);
  // The order sets the priority: plain rules, then contextual ones whose ancestors match, then the
  // inline style, each overwriting the one before.
  for (const TProperties* rule : plan.plain) target.MergeRuleFrom(*rule);
  for (const TStyleRule* rule : plan.contextual)
    if (MatchesAncestors(rule->parts, stack, parentIndex)) target.MergeRuleFrom(*rule->props);
  if (inlineStyle) target.MergeRuleFrom(*inlineStyle);
  const TStyleValue& after = target.Props[FontSize];
  // After a run a textual size has become points, so the next run of the same element starts from
  // a number.
  if (after.IsText()) target.Props[FontSize] = TStyleValue::Real(StyleUn::FontSizeToPoints(after.AsText(), before));
}

// An element with classes "a.b" gets three runs: "a", then "b", then "a.b". With one class or none
// there is a single run.
void RunCascade(TProperties& target, TStyleList& styles, const TPropStack& stack, int parentIndex,
                const std::string& tag, const TProperties* inlineStyle, const std::string& pseudo,
                const std::string& id, const std::string& classText) {
  auto run = [&](const std::string& c, const TProperties* style) {
    Run(target, styles, stack, parentIndex, tag, c, id, pseudo, style);
  };
  std::string c = Trim(classText);
  if (c.find('.') == std::string::npos) {
    run(c, inlineStyle);
    return;
  }
  std::vector<std::string> classes;
  for (std::size_t i = 0; i <= c.size();) {
    std::size_t e = c.find('.', i);
    if (e == std::string::npos) e = c.size();
    classes.push_back(c.substr(i, e - i));
    i = e + 1;
  }
  // These runs leave out the inline style; it takes part from the last single class on, and in the
  // joined run it again comes after the rules.
  for (std::size_t k = 0; k + 1 < classes.size(); ++k) run(classes[k], nullptr);
  run(classes.back(), inlineStyle);
  run(c, inlineStyle);
}

// Where the element's ancestors start: below the element when it is on
// the stack, else the top of the stack.
int ParentIndexOf(const TProperties& p, const TPropStack& stack) {
  // An element at entry 5 has its ancestors from 4 down. One not on a stack of 5 entries also
  // starts at 4, the top.
  int at = stack.IndexOf(&p);
  return at >= 0 ? at - 1 : stack.Count() - 1;
}

}  // namespace

// Returns the stored plan for these four texts or builds one. The reference points into the cache,
// which a later call may clear, so it should be used before the next call.
const TCascadePlan& TStyleList::Plan(const std::string& tag, const std::string& classes, const std::string& id,
                                     const std::string& pseudo) {
  // Each text after its length: class and id texts may hold any byte. The
  // key is built in one buffer kept from call to call (one call a pushed
  // element).
  std::string& key = planKey_;
  key.clear();
  // A link with neither class nor id gives the key "1:a0:0:4:link"; the lengths keep different
  // splits of the same characters apart.
  for (const std::string* text : {&tag, &classes, &id, &pseudo}) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, text->size()).ptr;
    key.append(digits, end);
    key += ':';
    key += *text;
  }
  auto it = plans_.find(key);
  if (it != plans_.end()) return it->second;
  TCascadePlan built;
  PlanBuilder(rules_, built).Build(tag, classes, id, pseudo);
  // The extra 1 makes an empty plan count too, so elements that no rule reaches cannot fill the
  // cache without limit.
  std::size_t size = 1 + built.plain.size() + built.contextual.size();
  // Over budget, the whole cache is dropped before the new plan goes in, so the plan returned is
  // never among those cleared.
  if (planEntries_ + size > kPlanCacheBudget) ClearPlans();
  planEntries_ += size;
  return plans_[key] = std::move(built);
}

// Compares what the visited and hover fonts are computed from. The inline style is compared by
// address, not by content.
bool TStyleList::TLinkStateKey::operator==(const TLinkStateKey& o) const {
  return props == o.props && tag == o.tag && id == o.id && classes == o.classes && fontName == o.fontName &&
         style == o.style && background == o.background && charSet == o.charSet && defaultSize == o.defaultSize;
}

// Uses fewer fields than the comparison does, which is allowed: equal keys still hash alike, and
// the comparison tells the rest apart.
std::size_t TStyleList::TLinkStateHash::operator()(const TLinkStateKey& k) const {
  std::size_t h = std::hash<std::string>()(k.classes) ^ std::hash<const void*>()(k.style.get()) ^ k.background;
  auto mix = [&h](std::size_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (const TStyleValue& v : k.props) {
    if (v.IsInt()) mix(static_cast<uint32_t>(v.AsInt()));
    else if (v.IsReal()) mix(std::hash<double>()(v.AsReal()));
    else if (v.IsText()) mix(std::hash<std::string>()(v.AsText()));
    else mix(0x9E37);
  }
  return h;
}

TStyleList::TLinkStateKey TStyleList::LinkStateKey(const TProperties& link) {
  // Copies the values, so later changes to the link do not disturb a stored key. The default font
  // size is included because a run falls back on it.
  TLinkStateKey k;
  k.props = link.Props;
  k.tag = link.PropTag;
  k.id = link.PropID;
  k.classes = link.PropClass;
  k.fontName = link.FontName;
  k.style = link.PropStyle;
  k.background = link.TheFontBGColor;
  k.charSet = link.CharSet;
  k.defaultSize = StyleUn::DefaultFontSize();
  return k;
}

// A contextual rule reaches a link state only through a subject with that
// state's pseudo-class; without one a state depends on the link's values.
bool TStyleList::StatesNeedAncestors() {
  // A negative value means not yet worked out; the rules are scanned once and the answer is kept
  // as 0 or 1.
  if (statesNeedAncestors_ < 0) {
    statesNeedAncestors_ = 0;
    for (const auto& [key, rule] : rules_)
      if (rule.parts.size() >= 2 && !rule.parts[0].pseudo.empty() && rule.parts[0].pseudo != "link") {
        statesNeedAncestors_ = 1;
        break;
      }
  }
  return statesNeedAncestors_ == 1;
}

const TStyleList::TLinkStates* TStyleList::FindLinkStates(const TProperties& link) {
  // The cheap test for an empty store comes first, so no key is built for nothing. Null tells the
  // caller to compute the states itself.
  if (linkStates_.empty() || StatesNeedAncestors()) return nullptr;
  auto it = linkStates_.find(LinkStateKey(link));
  return it != linkStates_.end() ? &it->second : nullptr;
}

void TStyleList::KeepLinkStates(const TProperties& link, const TLinkStates& states) {
  // When ancestors matter, two links with equal values may still look different, so nothing is
  // kept.
  if (StatesNeedAncestors()) return;
  // At the limit all entries go at once, before the new one is added.
  if (linkStates_.size() >= kLinkStatesKept) linkStates_.clear();
  linkStates_.emplace(LinkStateKey(link), states);
}

// Copies what the rule sets over the current values and marks it in Originals; what the rule
// leaves empty stays. Once the link fonts are built, each value is carried into them as well.
void TProperties::MergeRuleFrom(const TProperties& rule) {
  bool fonts = HasLinkFonts && LinkFonts;
  for (int i = 0; i < PropCount; ++i) {
    const TStyleValue& v = rule.Props[i];
    if (v.IsEmpty()) continue;
    // In this range of properties IntNull stands for a value not given and must not overwrite one
    // that is.
    if (i >= MarginTop && i <= LeftPos && v.IsInt() && v.AsInt() == IntNull) continue;
    Props[i] = v;
    Originals[i] = true;
    if (fonts) MergeIntoLinkFonts(i, v);
  }
}

void TProperties::MergeIntoLinkFonts(int index, const TStyleValue& v) {
  if (index == FontFamily) {
    // If no listed font is found, the link fonts keep the face they have.
    std::string face = v.IsText() ? StyleUn::FirstInstalledFont(v.AsText()) : std::string();
    if (!face.empty())
      for (ThtFontInfo& f : LinkFonts->Ar) f.iName = face;
    return;
  }
  // Each of the fonts is changed from its own present values, so states that differ in size or
  // style stay different unless the property sets them alike. Unrecognised values change nothing.
  for (ThtFontInfo& f : LinkFonts->Ar) {
    switch (index) {
      case FontSize:
        // A real is already in points; a bare number in text means pixels.
        if (v.IsReal()) f.iSize = v.AsReal();
        else if (v.IsText()) f.iSize = StyleUn::FontSizeToPoints(v.AsText(), f.iSize);
        break;
      case FontStyle:
        if (v.IsTextEqual("italic") || v.IsTextEqual("oblique")) f.italic = true;
        else if (v.IsTextEqual("normal")) f.italic = false;
        break;
      case FontWeight:
        if (v.IsText()) {
          const std::string& t = v.AsText();
          int n = 0;
          // Digits are no longer added once n reaches 100000, so a very long number cannot
          // overflow: n stays below 1000000.
          for (char ch : t) n = (ch >= '0' && ch <= '9' && n < 100000) ? n * 10 + (ch - '0') : n;
          bool numeric = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
          // "bolder" counts as bold because the word is searched for within the text; "600" is
          // bold by its number.
          if (t.find("bold") != std::string::npos || (numeric && n >= 600)) f.bold = true;
          else if (t.find("normal") != std::string::npos) f.bold = false;
        }
        break;
      case TextDecoration:
        if (v.IsTextEqual("underline")) f.underline = true;
        else if (v.IsTextEqual("line-through")) f.strikeOut = true;
        else if (v.IsTextEqual("none")) f.underline = f.strikeOut = false;
        break;
      case LetterSpacing: f.iSpacing = v; break;
      case Color:
        if (v.IsInt()) f.iColor = v.AsColor();
        break;
      case BackgroundColor:
        if (v.IsInt()) f.ibgColor = v.AsColor();
        break;
      default: break;
    }
  }
}

void TProperties::ApplyStyleRules(TStyleList& styles, TPropStack& stack, const std::string& tag,
                                  std::shared_ptr<const TProperties> inlineStyle, const std::string* title,
                                  const std::string& pseudo, const std::string& id, const std::string& classText) {
  // Runs before the inline style is moved into PropStyle, as it needs the pointer. It matches by
  // the arguments, not by the Prop fields set below.
  RunCascade(*this, styles, stack, ParentIndexOf(*this, stack), tag, inlineStyle.get(), pseudo, id, classText);
  PropTag = tag;
  PropClass = Trim(classText);
  PropID = id;
  PropPseudo = pseudo;
  PropStyle = std::move(inlineStyle);
  if (title) PropTitle = *title;
  // The fields above have to be set by now, because the link's tag, id, classes and inline style
  // are read back to compute the other states.
  if (pseudo == "link") {
    if (!LinkFonts) LinkFonts = std::make_unique<TFontInfoArray>();
    BuildLinkFonts(styles, stack, stack.IndexOf(this) >= 0 ? stack.IndexOf(this) : stack.Count() - 1);
    HasLinkFonts = true;
  }
}

void TProperties::BuildLinkFonts(TStyleList& styles, TPropStack& stack, int stackIndex) {
  TProperties& link = stackIndex >= 0 && stackIndex < stack.Count() ? stack[stackIndex] : *this;
  if (!link.LinkFonts) link.LinkFonts = std::make_unique<TFontInfoArray>();
  // The temporary states describe the same element as the link, so they
  // share its ancestors, not the link itself.
  int parent = stack.IndexOf(&link) >= 0 ? stack.IndexOf(&link) - 1 : stack.Count() - 1;
  // Computes one state in a temporary: inherit from the given properties, run the cascade with the
  // state's pseudo-class, then write the resulting font to its slot.
  auto state = [&](TProperties& t, const TProperties& from, const char* pseudo, ThtFontInfo& slot) {
    t.Inherit(link.PropTag, from);
    RunCascade(t, styles, stack, parent, link.PropTag, link.PropStyle.get(), pseudo, link.PropID, link.PropClass);
    t.CacheBackgroundColor();
    t.FillFontInfo(slot);
  };
  // The normal font is filled in on every call; only the three other states come from the store.
  link.CacheBackgroundColor();
  link.FillFontInfo(link.LinkFonts->Ar[LFNormal]);
  TFontInfoArray& fonts = *link.LinkFonts;
  // The stored order is visited, hover, visited with hover, and must agree with the KeepLinkStates
  // call at the end.
  if (const TStyleList::TLinkStates* kept = styles.FindLinkStates(link)) {
    fonts.Ar[LFVisited] = (*kept)[0];
    fonts.Ar[LFHover] = (*kept)[1];
    fonts.Ar[LFVisitedHover] = (*kept)[2];
    return;
  }
  TProperties visited;
  state(visited, link, "visited", fonts.Ar[LFVisited]);
  {
    TProperties visitedHover;
    // Starts from the visited state, not from the link, so what visited rules set remains unless a
    // hover rule changes it.
    state(visitedHover, visited, "hover", fonts.Ar[LFVisitedHover]);
  }
  TProperties hover;
  state(hover, link, "hover", fonts.Ar[LFHover]);
  styles.KeepLinkStates(link, {fonts.Ar[LFVisited], fonts.Ar[LFHover], fonts.Ar[LFVisitedHover]});
}

}  // namespace htmlengine
