// The cascade over a property stack: which rules reach an element, in
// which order, and the link-state fonts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "htmlengine/attributes.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/prop_stack.h"
#include "htmlengine/tests/sheet_helpers.h"
#include "htmlengine/style_list.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using V = TStyleValue;

namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x008000, kYellow = 0x00FFFF;
constexpr uint32_t kLink = 0xFF0000, kVisited = 0x800080, kHover = 0x0000FF;

class Cascade : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  // A fresh default sheet and an empty document, for tables of sheets.
  void Restart() {
    styles.Initialize("Times New Roman", "Courier New", 10, 5, 1, true, kHover, kVisited, kLink, 0x000000, 12);
    stack.Clear();
    stack.Push(std::make_unique<TProperties>()).CopyFrom(*styles.DefProp);
  }
  void Sheet(const std::string& text) { ParseSheet(styles, text); }
  // Opens an element as the parser does: inherit, then the cascade.
  TProperties& Open(const std::string& tag, const std::string& cls = "", const std::string& id = "",
                    std::shared_ptr<const TProperties> inlineStyle = nullptr) {
    TProperties& parent = stack.Last();
    TProperties& e = stack.Push(std::make_unique<TProperties>());
    e.Inherit(tag, parent);
    e.ApplyStyleRules(styles, stack, tag, inlineStyle, nullptr, tag == "a" ? "link" : "", id, cls);
    return e;
  }
  uint32_t ColorOf(const TProperties& p) { return p.Props[Color].AsColor(); }

  bool hover = false;
  TStyleList styles{&hover};
  TPropStack stack;
};

TEST_F(Cascade, AuthorColourForAReachesEveryLinkState) {
  Sheet("a { color: red }");
  TProperties& a = Open("a");
  ASSERT_TRUE(a.HasLinkFonts);
  for (const auto& f : a.LinkFonts->Ar) EXPECT_EQ(f.iColor, kRed);
  EXPECT_FALSE(hover);
}

TEST_F(Cascade, LinkColourSpreadsUnlessStatesSayOtherwise) {
  Sheet(":link { color: green }");
  TProperties& a = Open("a");
  for (const auto& f : a.LinkFonts->Ar) EXPECT_EQ(f.iColor, kGreen);
  stack.Pop();
  Sheet(":visited { color: yellow } a:hover { color: blue }");
  TProperties& b = Open("a");
  EXPECT_EQ(b.LinkFonts->Ar[LFNormal].iColor, kGreen);
  EXPECT_EQ(b.LinkFonts->Ar[LFVisited].iColor, kYellow);
  EXPECT_EQ(b.LinkFonts->Ar[LFHover].iColor, kBlue);
  EXPECT_EQ(b.LinkFonts->Ar[LFVisitedHover].iColor, kBlue);
  EXPECT_TRUE(hover);
}

// Only a selector that holds for every link spreads its colour to the
// visited and hovered states of every link.
TEST_F(Cascade, LinkStateColoursSpreadOnlyFromRulesForEveryLink) {
  struct Row {
    const char* sheet;
    const char* id;
    uint32_t normal, visited, hover;
  } rows[] = {
      {"a { color: green }", "", kGreen, kGreen, kGreen},
      {":link { color: green }", "", kGreen, kGreen, kGreen},
      {"a:link { color: green }", "", kGreen, kGreen, kGreen},
      {"#x:link { color: green }", "y", kLink, kVisited, kHover},
      {"#x:link { color: green }", "x", kGreen, kVisited, kHover},
      {".c:link { color: green }", "", kLink, kVisited, kHover},
      {"div a:link { color: green }", "", kLink, kVisited, kHover},
      {":visited { color: green }", "", kLink, kGreen, kGreen},
      {"a:visited { color: green }", "", kLink, kGreen, kGreen},
      {"#x:visited { color: green }", "y", kLink, kVisited, kHover},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.sheet) + " on id " + r.id);
    Restart();
    Sheet(r.sheet);
    TProperties& a = Open("a", "", r.id);
    EXPECT_EQ(a.LinkFonts->Ar[LFNormal].iColor, r.normal);
    EXPECT_EQ(a.LinkFonts->Ar[LFVisited].iColor, r.visited);
    EXPECT_EQ(a.LinkFonts->Ar[LFHover].iColor, r.hover);
  }
}

// An id with a pseudo-class is stored as tag, classes, pseudo-class, id;
// plain and contextual rules alike must be found under that key.
TEST_F(Cascade, IdWithPseudoClassAppliesPlainAndContextual) {
  // clang-format off
  struct Row {
    const char* sheet;
    const char* cls;
    const char* id;
    uint32_t hover;
  } rows[] = {
      {"a#x:hover { color: green }", "", "x", kGreen},
      {"#x:hover { color: green }", "", "x", kGreen},
      {"div a#x:hover { color: green }", "", "x", kGreen},
      {"a.c#x:hover { color: green }", "c", "x", kGreen},
      {".c#x:hover { color: green }", "c", "x", kGreen},
      {"a#x:hover { color: green }", "", "y", kHover},
      {"a.c#x:hover { color: green }", "d", "x", kHover},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sheet);
    Restart();
    Sheet(r.sheet);
    Open("div");
    TProperties& a = Open("a", r.cls, r.id);
    EXPECT_EQ(a.LinkFonts->Ar[LFNormal].iColor, kLink);
    EXPECT_EQ(a.LinkFonts->Ar[LFHover].iColor, r.hover);
  }
}

// Rules whose selectors the engine cannot match must not fall back to
// their leading element: a common rule of mail for detected links.
TEST_F(Cascade, UnsupportedSelectorsLeaveElementsAlone) {
  Sheet(
      "a[x-apple-data-detectors]{text-decoration:none!important;font-size:inherit!important}"
      " h1 + p {color:green}");
  TProperties& a = Open("a");
  for (const auto& f : a.LinkFonts->Ar) {
    EXPECT_TRUE(f.underline);
    EXPECT_DOUBLE_EQ(f.iSize, 12);
  }
  stack.Pop();
  EXPECT_EQ(ColorOf(Open("h1")), 0u);
  EXPECT_EQ(ColorOf(Open("p")), 0u);
}

TEST_F(Cascade, DefaultLinkFontsAsValues) {
  Sheet("a:hover { font-weight: bold; text-decoration: none }");
  TProperties& a = Open("a");
  ThtFontInfo normal;
  normal.iName = "Times New Roman";  // no installed fonts: the fallback face
  normal.iSize = 12;
  normal.iColor = kLink;
  normal.underline = true;
  normal.iCharset = a.CharSet;
  normal.iSpacing = V::Int(0);
  EXPECT_EQ(a.LinkFonts->Ar[LFNormal], normal);
  ThtFontInfo visited = normal;
  visited.iColor = kVisited;
  EXPECT_EQ(a.LinkFonts->Ar[LFVisited], visited);
  ThtFontInfo hovered = normal;
  hovered.iColor = kHover;
  hovered.bold = true;
  hovered.underline = false;
  EXPECT_EQ(a.LinkFonts->Ar[LFHover], hovered);
  // Text inside the link takes the four states with it.
  TProperties& b = Open("b");
  ASSERT_TRUE(b.HasLinkFonts);
  EXPECT_TRUE(b.LinkFonts->Ar[LFNormal].bold);
  EXPECT_EQ(b.LinkFonts->Ar[LFHover].iColor, kHover);
}

TEST_F(Cascade, TagClassAndIdOrder) {
  Sheet(
      "p { color: red; text-align: left } .x { color: green } p.x { text-align: right }"
      " #top { color: blue } p#top { text-indent: 3px } .x#top { width: 1px }");
  TProperties& p = Open("p", "x", "top");
  EXPECT_EQ(ColorOf(p), kBlue);
  EXPECT_EQ(p.Props[TextAlign], V::Text("right"));
  EXPECT_EQ(p.Props[TextIndent], V::Text("3px"));
  EXPECT_EQ(p.Props[Width], V::Text("1px"));
  EXPECT_TRUE(p.Originals[Color]);
  EXPECT_EQ(p.PropClass, "x");
  EXPECT_EQ(p.PropID, "top");
}

TEST_F(Cascade, InlineStyleComesLast) {
  Sheet("#i { color: red }");
  auto inlineStyle = std::make_shared<TProperties>();
  inlineStyle->StoreValue(Color, "green");
  TProperties& p = Open("p", "", "i", inlineStyle);
  EXPECT_EQ(ColorOf(p), kGreen);
}

TEST_F(Cascade, TwoClassesMergeTheTagAgainInEveryRun) {
  Sheet("p { color: red; font-size: 150% } .a { color: blue }");
  TProperties& p = Open("p", "a.b");
  EXPECT_EQ(ColorOf(p), kRed);                                         // the tag's value wins over the first class
  EXPECT_DOUBLE_EQ(p.Props[FontSize].AsReal(), 12 * 1.5 * 1.5 * 1.5);  // once per run
}

TEST_F(Cascade, ChildAgainstDescendant) {
  Sheet("div > p { color: red } div p { text-align: right }");
  Open("div");
  TProperties& child = Open("p");
  EXPECT_EQ(ColorOf(child), kRed);
  EXPECT_EQ(child.Props[TextAlign], V::Text("right"));
  stack.Pop();
  Open("span");
  TProperties& grandchild = Open("p");
  EXPECT_NE(ColorOf(grandchild), kRed);
  EXPECT_EQ(grandchild.Props[TextAlign], V::Text("right"));
}

TEST_F(Cascade, AncestorClassesIdsAndDepth) {
  Sheet("div.x p { color: red } #main div p { text-align: right } body > div p { width: 5px }");
  Open("body", "", "main");
  Open("div", "x.y");
  TProperties& p = Open("p");
  EXPECT_EQ(ColorOf(p), kRed);  // all of the part's classes are among the div's
  EXPECT_EQ(p.Props[TextAlign], V::Text("right"));
  EXPECT_EQ(p.Props[Width], V::Text("5px"));
}

TEST_F(Cascade, ElementWithoutPseudoClassAgainstHoverPass) {
  Sheet("div a { color: green } div a:hover { color: yellow } div p { color: blue }");
  Open("div");
  TProperties& a = Open("a");
  EXPECT_EQ(a.LinkFonts->Ar[LFNormal].iColor, kGreen);
  EXPECT_EQ(a.LinkFonts->Ar[LFHover].iColor, kYellow);
  EXPECT_EQ(a.LinkFonts->Ar[LFVisited].iColor, kVisited);
  stack.Pop();
  EXPECT_EQ(ColorOf(Open("p")), kBlue);
}

TEST_F(Cascade, HyphenatedClassesAreReachedByTheWalks) {
  Sheet(
      ".nav { color: blue } .nav-item { text-align: right } ul .nav-item { color: red }"
      " .navx { color: green } div .nav { text-indent: 2px }");
  Open("ul");
  TProperties& li = Open("li", "nav-item");
  EXPECT_EQ(ColorOf(li), kRed);
  EXPECT_EQ(li.Props[TextAlign], V::Text("right"));
  stack.Pop();
  stack.Pop();
  Open("div");
  TProperties& d = Open("span", "nav");
  EXPECT_EQ(ColorOf(d), kBlue);
  EXPECT_EQ(d.Props[TextIndent], V::Text("2px"));
}

// Rules for longer class texts (".nav.on", ".nav-item", ".nav2") must not
// end the class walk of a link before its pseudo-class rules.
TEST_F(Cascade, ClassWalkOfALinkReachesItsPseudoClassRules) {
  Sheet(
      ".nav.on { color: blue } .nav-item { color: blue } .nav2 { color: blue }"
      " div .nav:link { color: red } div .nav:hover { color: green }");
  Open("div");
  TProperties& a = Open("a", "nav");
  EXPECT_EQ(ColorOf(a), kRed);
  EXPECT_EQ(a.LinkFonts->Ar[LFNormal].iColor, kRed);
  EXPECT_EQ(a.LinkFonts->Ar[LFHover].iColor, kGreen);
}

TEST_F(Cascade, NewerContextualRulesWinBeyondNinety) {
  std::string sheet;
  for (int i = 1; i <= 100; ++i) sheet += "div p { color: rgb(" + std::to_string(i) + ", 0, 0) }\n";
  Sheet(sheet);
  Open("div");
  EXPECT_EQ(ColorOf(Open("p")), 100u);
  // Fewer ancestors first: the deeper rule is merged after, whatever its age.
  stack.Clear();
  SetUp();
  Sheet("body div p { color: red } div p { color: blue }");
  Open("body");
  Open("div");
  EXPECT_EQ(ColorOf(Open("p")), kRed);
}

// Elements with ids of their own each need a plan of their own; the cached
// plans must stay within a budget instead of growing as elements times rules.
TEST_F(Cascade, PlansForManyIdsStayWithinTheBudget) {
  std::string sheet;
  for (int i = 0; i < 600; ++i) sheet += "div p { margin-left: " + std::to_string(i) + "px }\n";
  Sheet(sheet);
  Open("div");
  for (int i = 0; i < 600; ++i) {
    EXPECT_EQ(Open("p", "", "p" + std::to_string(i)).Props[MarginLeft], V::Text("599px"));
    stack.Pop();
  }
  EXPECT_LE(styles.CachedPlanEntries(), TStyleList::kPlanCacheBudget);
}

// Class and id texts come from the message and may hold any byte: two
// elements must not share a plan because their texts run together.
TEST_F(Cascade, PlansOfDifferentElementsStayApart) {
  Sheet(".a { color: red }");
  Open("div");
  EXPECT_EQ(ColorOf(Open("p", "a", std::string("b\x01"))), kRed);
  stack.Pop();
  EXPECT_NE(ColorOf(Open("p",
                         std::string("a\x01"
                                     "b"),
                         "")),
            kRed);
}

TEST_F(Cascade, DefaultSheet) {
  // clang-format off
  struct Row {
    const char* tag;
    double points;
  } sizes[] = {{"h1", 24}, {"h3", 14}, {"h6", 8}, {"pre", 10}, {"big", 15}, {"small", 9},
               {"code", 12 * 0.833}, {"input", 10}, {"p", 12}};
  // clang-format on
  for (const auto& r : sizes) {
    SCOPED_TRACE(r.tag);
    EXPECT_NEAR(Open(r.tag).Props[FontSize].AsReal(), r.points, 1e-9);
    stack.Pop();
  }
  TProperties& p = Open("p");
  EXPECT_EQ(p.Props[MarginTop], V::Int(AutoParagraph));
  stack.Pop();
  Open("pre");
  EXPECT_EQ(Open("p").Props[MarginTop], V::Int(0));  // "p 1000001pre"
  stack.Pop();
  stack.Pop();
  EXPECT_EQ(Open("textarea").Props[FontFamily], V::Text("Courier New"));
  stack.Pop();
  EXPECT_EQ(Open("th").Props[FontWeight], V::Text("bold"));
  stack.Pop();
  TProperties& b = Open("blockquote");
  EXPECT_EQ(b.Props[PaddingLeft], V::Int(35));
  EXPECT_EQ(b.Props[MarginBottom], V::Int(14));
}

TEST_F(Cascade, RuleValuesAndPseudoColours) {
  EXPECT_EQ(styles.NextSequence(), "000010");
  EXPECT_EQ(styles.NextSequence(), "000011");
  styles.AddRuleValue("p", "no-such", "1");
  EXPECT_EQ(styles.FindRule("p")->Props[ZIndex], V::Int(0));
  styles.AddRuleValue("h9", "color", "bogus");
  ASSERT_NE(styles.FindRule("h9"), nullptr);
  EXPECT_TRUE(styles.FindRule("h9")->Props[Color].IsEmpty());
  styles.AddRuleValue(":visited", "color", "green");
  EXPECT_EQ(styles.FindRule("::hover")->Props[Color], V::Int(kGreen));
  EXPECT_EQ(styles.FindRule("::link")->Props[Color], V::Int(kLink));
  // AddObject of a present selector goes before the entries already there.
  auto first = std::make_unique<TProperties>();
  TProperties* raw = first.get();
  styles.AddObject("p", std::move(first));
  EXPECT_EQ(styles.FindRule("p"), raw);
  EXPECT_EQ(raw->PropTag, "p");
  styles.Clear();
  EXPECT_EQ(styles.Count(), 0);
  EXPECT_EQ(styles.NextSequence(), "000010");
}

TEST_F(Cascade, LinkFontFamilyFromInstalledFonts) {
  FakeFonts fonts;
  fonts.names = {"Arial", "Courier New"};
  ScopedPlatform p(nullptr, nullptr, nullptr, &fonts);
  Sheet("a:hover { font-family: Helvetica, sans-serif } a { font-family: 'nosuch', monospace }");
  TProperties& a = Open("a");
  EXPECT_EQ(a.LinkFonts->Ar[LFNormal].iName, "Courier New");
  EXPECT_EQ(a.LinkFonts->Ar[LFHover].iName, "Arial");
}
TEST_F(Cascade, RelativeFontSizes) {
  Sheet("div { font-size: 20px } span { font-size: larger } em { font-size: 50% }");
  auto inlineStyle = std::make_shared<TProperties>();
  inlineStyle->StoreValue(FontSize, "2em");
  // clang-format off
  struct Row {
    const char* tag;
    std::shared_ptr<const TProperties> style;
    double points;
  } rows[] = {{"div", nullptr, 15},     {"big", nullptr, 18.75}, {"span", nullptr, 23.4375},
              {"em", nullptr, 11.71875}, {"small", nullptr, 8.7890625},
              {"p", inlineStyle, 17.578125}, {"h1", nullptr, 24}};
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.tag);
    EXPECT_DOUBLE_EQ(Open(r.tag, "", "", r.style).Props[FontSize].AsReal(), r.points);
  }
}

TEST_F(Cascade, MergeUnsetAndAssignIfUnset) {
  Sheet("a { font-weight: bold }");
  TProperties& a = Open("a");
  a.AssignIfUnset(Color, V::Color(kGreen));  // the cascade set it: kept
  EXPECT_EQ(ColorOf(a), kLink);
  a.AssignIfUnset(FontFamily, V::Text("Verdana"));
  EXPECT_TRUE(a.Originals[FontFamily]);
  for (const auto& f : a.LinkFonts->Ar) EXPECT_EQ(f.iName, "Verdana");
  a.AssignIfUnset(FontFamily, V::Text("Other"));
  EXPECT_EQ(a.Props[FontFamily], V::Text("Verdana"));

  // Values of another entry fill only what is unset; a link rebuilds its fonts.
  TProperties other;
  other.Props[TextAlign] = V::Text("right");
  other.Props[FontWeight] = V::Text("normal");
  a.MergeUnset(other, styles, stack, stack.Count() - 1);
  EXPECT_EQ(a.Props[TextAlign], V::Text("right"));
  EXPECT_EQ(a.Props[FontWeight], V::Text("bold"));
  ASSERT_TRUE(a.HasLinkFonts);
  EXPECT_TRUE(a.LinkFonts->Ar[LFNormal].bold);

  // An entry that is not a link drops link fonts inherited from one.
  TProperties& b = Open("b");
  ASSERT_TRUE(b.HasLinkFonts);
  b.MergeUnset(other, styles, stack, stack.Count() - 1);
  EXPECT_FALSE(b.HasLinkFonts);
  EXPECT_EQ(b.LinkFonts, nullptr);
}

}  // namespace

namespace {

TEST_F(Cascade, LinkStatesKeepTheirInlineStyle) {
  Sheet("a:hover { color: blue }");
  TAttributeList attrs;
  TInlineStyles inlineStyles;
  attrs.Add(TAttribute{StyleSy, "style", 0, "font-weight: bold", 0});
  TProperties& a = Open("a", "", "", attrs.GetStyle(inlineStyles));
  attrs.Clear();
  attrs.Add(TAttribute{StyleSy, "style", 0, "color: red", 0});
  Open("span", "", "", attrs.GetStyle(inlineStyles));
  stack.Pop();
  a.LinkFonts.reset();
  a.LinkFonts = std::make_unique<TFontInfoArray>();
  a.MergeUnset(TProperties(), styles, stack, stack.Count() - 1);  // rebuilds the states
  EXPECT_TRUE(a.LinkFonts->Ar[LFHover].bold);
  EXPECT_EQ(a.LinkFonts->Ar[LFHover].iColor, kBlue);
}

}  // namespace
