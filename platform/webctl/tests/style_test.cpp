// Inline, computed and run-time style, and style sheets with their rules.
#include <gtest/gtest.h>

#include "platform/webctl/css.h"
#include "platform/webctl/document.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Checks how an element's style is worked out from its layers: the style attribute, the rules of
// the page's sheets, inherited values, defaults and the run-time style. The tests parse a small
// page, find elements by id through the helper, and read single properties back. Selector matching
// is also tested by itself, through the specificity it returns, since that number decides between
// rules. The later tests change sheets while the document is alive, by editing rules or by
// pointing a link at another address, and expect the next read to follow.
ElementPtr ById(const std::shared_ptr<DomDocument>& doc, const char16_t* id) {
  const auto all = doc->All();
  for (int32_t i = 0; i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

TEST(Style, InlineStyleReadsShorthandsAndWritesLonghands) {
  const auto doc = DomDocument::Parse(
      u"x.htm",
      u"<body id=b style=\"border: 1px solid silver; font: 10pt/1.2em sans-serif; BACKGROUND: url(a.gif) red\">");
  const auto body = ById(doc, u"b");
  EXPECT_EQ(body->Style(StyleProp::BorderStyle), u"solid");
  EXPECT_EQ(body->Style(StyleProp::BorderWidth), u"1px");
  EXPECT_EQ(body->Style(StyleProp::FontSize), u"10pt");
  // The font shorthand is split at the slash: 10pt is the size and 1.2em the line height.
  EXPECT_EQ(body->Style(StyleProp::LineHeight), u"1.2em");
  EXPECT_EQ(body->Style(StyleProp::FontFamily), u"sans-serif");
  EXPECT_EQ(body->Style(StyleProp::BackgroundImage), u"url(a.gif)");
  // The property is written in capitals and the image stands before the colour, so neither letter
  // case nor the order of the parts may matter.
  EXPECT_EQ(body->Style(StyleProp::BackgroundColor), u"red");
  // Style gives an empty string for what isn't declared inline; defaults come in only with
  // CurrentStyle.
  EXPECT_EQ(body->Style(StyleProp::Cursor), u"");
  // A longhand written after a shorthand wins over it.
  EXPECT_TRUE(body->SetStyle(StyleProp::BorderStyle, u"inset"));
  EXPECT_TRUE(body->SetStyle(StyleProp::BackgroundImage, u"url(file:///C:/c/a.gif)"));
  EXPECT_EQ(body->Style(StyleProp::BorderStyle), u"inset");
  EXPECT_EQ(body->Style(StyleProp::BackgroundImage), u"url(file:///C:/c/a.gif)");
  EXPECT_EQ(body->CurrentStyle(StyleProp::BorderStyle), u"inset");
  // An empty value removes the declaration again.
  body->SetStyle(StyleProp::BorderStyle, u"");
  // The border shorthand was still there beneath the longhand, so its value shows again once the
  // longhand is removed.
  EXPECT_EQ(body->Style(StyleProp::BorderStyle), u"solid");
  // Style writes end up in the style attribute, so they are part of the markup, unlike the
  // run-time style tested below.
  EXPECT_NE(body->GetAttribute(u"style", 2)->find(u"background-image: url(file:///C:/c/a.gif)"), std::u16string::npos);
}

TEST(Style, CurrentStyleComesFromRulesInheritanceAndDefaults) {
  const auto doc =
      DomDocument::Parse(u"x.htm",
                         u"<style>* { line-height: 0 } p { white-space: pre } body * { visibility: hidden }"
                         u" .ignored { display: none }</style>"
                         u"<div id=d><p id=p><b id=b>x</b></p><span id=s style=\"display:none\">y</span>"
                         u"<pre id=pre>z</pre><table><tr><td id=td background=t.gif>c</table></div>");
  EXPECT_EQ(ById(doc, u"b")->CurrentStyle(StyleProp::LineHeight), u"0");
  EXPECT_EQ(ById(doc, u"b")->CurrentStyle(StyleProp::WhiteSpace), u"pre");  // inherited from P
  EXPECT_EQ(ById(doc, u"d")->CurrentStyle(StyleProp::WhiteSpace), u"normal");
  EXPECT_EQ(ById(doc, u"pre")->CurrentStyle(StyleProp::WhiteSpace), u"pre");
  // "body *" matches the DIV but not the BODY itself, which therefore keeps the default on the
  // next line.
  EXPECT_EQ(ById(doc, u"d")->CurrentStyle(StyleProp::Visibility), u"hidden");
  EXPECT_EQ(doc->Body()->CurrentStyle(StyleProp::Visibility), u"visible");
  EXPECT_EQ(ById(doc, u"s")->CurrentStyle(StyleProp::Display), u"none");
  EXPECT_EQ(ById(doc, u"b")->CurrentStyle(StyleProp::Display), u"inline");
  EXPECT_EQ(ById(doc, u"d")->CurrentStyle(StyleProp::Display), u"block");
  EXPECT_EQ(ById(doc, u"b")->CurrentStyle(StyleProp::BackgroundImage), u"none");
  // The cell has no style for this. The value comes from its background attribute, turned into the
  // url() form.
  EXPECT_EQ(ById(doc, u"td")->CurrentStyle(StyleProp::BackgroundImage), u"url(t.gif)");
  EXPECT_EQ(doc->Body()->CurrentStyle(StyleProp::BorderStyle), u"none");
  // The run-time layer is above everything, and not part of the markup.
  const auto p = ById(doc, u"p");
  EXPECT_TRUE(p->SetRuntimeStyle(StyleProp::WhiteSpace, u"normal"));
  EXPECT_TRUE(p->SetRuntimeStyle(StyleProp::WordWrap, u"break-word"));
  EXPECT_EQ(p->CurrentStyle(StyleProp::WhiteSpace), u"normal");
  EXPECT_EQ(p->RuntimeStyle(StyleProp::WordWrap), u"break-word");
  // P never had a style attribute, and two run-time writes must not have made one.
  EXPECT_EQ(p->GetAttribute(u"style", 2), std::nullopt);
}

// Selectors of types, classes, ids and attributes with descendant and child
// combinators match with their specificity; what is not read never matches.
TEST(Style, SelectorsMatchWithTheirSpecificity) {
  const auto doc = DomDocument::Parse(u"x.htm",
                                      u"<div id=outer class=\"box wide\"><table><tr><td><p id=p class=Note title=t>"
                                      u"<b id=b>x</b></p></td></tr></table></div>");
  // SelectorMatch takes the node class, not the element interface that ById returns. The result is
  // dereferenced in the loop, so each id in the table must exist in the page.
  const auto node = [&](const char16_t* id) { return std::dynamic_pointer_cast<DomNode>(ById(doc, id)); };
  struct Case {
    const char16_t* selector;
    const char16_t* id;
    // An id counts 10000, a class or attribute 100 and a type 1, while "*" counts nothing. So
    // "#outer .note b" is 10000 + 100 + 1 = 10101, and "div.box.wide" is 1 + 200 = 201. -1 means
    // no match, which keeps it apart from the 0 of "*".
    int specificity;
  };
  // clang-format off
  const Case cases[] = {
      {u"*", u"b", 0},
      {u"b", u"b", 1},
      {u"body *", u"b", 1},
      {u"p b", u"b", 2},
      {u"p > b", u"b", 2},
      {u"div > b", u"b", -1},            // a child, not a descendant
      {u"div b", u"b", 2},
      {u"div > table td > p > b", u"b", 5},
      {u"div > td b", u"b", -1},
      {u"div > * b", u"b", 2},           // "*" is not the nearest ancestor but the table
      {u".box", u"outer", 100},
      {u"div.box.wide", u"outer", 201},
      {u".box.narrow", u"outer", -1},
      {u".note", u"p", 100},             // old pages: class names without regard to case
      {u"#outer .note b", u"b", 10101},
      {u"#OUTER", u"outer", 10000},
      {u"p[title]", u"p", 101},
      {u"p[title=\"t\"]", u"p", 101},
      {u"p[title=u]", u"p", -1},
      {u"p[title~=t]", u"p", -1},         // not read
      {u"a:hover", u"b", -1},
      {u"b:first-child", u"b", -1},
      {u"p + b", u"b", -1},
      {u"> b", u"b", -1},
      {u"b >", u"b", -1},
      {u"i", u"b", -1},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(SelectorMatch(c.selector, *node(c.id)), c.specificity) << ToUtf8(c.selector);
  // A standards page compares class names by case.
  const auto strict = DomDocument::Parse(u"x.htm", u"<!DOCTYPE html><p id=p class=Note>x</p>");
  EXPECT_EQ(SelectorMatch(u".Note", *std::dynamic_pointer_cast<DomNode>(ById(strict, u"p"))), 100);
  EXPECT_EQ(SelectorMatch(u".note", *std::dynamic_pointer_cast<DomNode>(ById(strict, u"p"))), -1);
}

// The current style takes the most specific rule, the later of equals; a
// long chain of descendant selectors over a deep page ends at once.
TEST(Style, CurrentStyleTakesTheMostSpecificRule) {
  const auto doc = DomDocument::Parse(
      u"x.htm",
      u"<style>td.bg { background-image: url(a.gif) } .bg { background-image: url(b.gif) }"
      u" #c { background-image: url(c.gif) } td { background-image: url(d.gif) }"
      u" p { white-space: pre } p { white-space: nowrap }</style>"
      u"<table><tr><td id=a class=bg>1</td><td id=c class=bg>2</td><td id=d>3</td></tr></table><p id=p>x</p>");
  // "td.bg" scores 101 and beats the later ".bg" with 100, so order counts only between equals.
  EXPECT_EQ(ById(doc, u"a")->CurrentStyle(StyleProp::BackgroundImage), u"url(a.gif)");
  // The id rule with 10000 wins over both class rules and the later "td" rule.
  EXPECT_EQ(ById(doc, u"c")->CurrentStyle(StyleProp::BackgroundImage), u"url(c.gif)");
  EXPECT_EQ(ById(doc, u"d")->CurrentStyle(StyleProp::BackgroundImage), u"url(d.gif)");
  // Both P rules score 1, so the later one wins.
  EXPECT_EQ(ById(doc, u"p")->CurrentStyle(StyleProp::WhiteSpace), u"nowrap");

  std::u16string deep, chain;
  for (int i = 0; i < 400; ++i) deep += u"<div>";
  for (int i = 0; i < 60; ++i) chain += u"div ";
  const auto hostile = DomDocument::Parse(u"x.htm", deep + u"<b id=b>x</b>");
  const auto b = std::dynamic_pointer_cast<DomNode>(ById(hostile, u"b"));
  // The last part is compared with the element itself, and "i" isn't B, so the sixty parts before
  // it can't help.
  EXPECT_EQ(SelectorMatch(chain + u"i", *b), -1);
  // Sixty DIV parts and the B count one each, which makes 61. It needs at least sixty DIV
  // ancestors left in the tree after the parser's depth bound.
  EXPECT_EQ(SelectorMatch(chain + u"b", *b), 61);
  EXPECT_EQ(SelectorMatch(chain + chain + u"b", *b), -1);  // too long to be read
}

TEST(Style, SheetRulesCanBeRemovedAndAddedAtAnIndex) {
  const auto doc = DomDocument::Parse(
      u"x.htm",
      u"<style>/* c */ * { overflow: hidden; color: red } @media print { p { x: y } } a, b { overflow: auto }"
      u" @import url(x.css); body { margin: 0 }</style><p id=p>x");
  auto sheets = doc->StyleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  const auto& sheet = sheets[0];
  // The list "a, b" counts as two rules, and the @media and @import parts as none: "*", "a", "b"
  // and "body" make four.
  ASSERT_EQ(sheet->RuleCount(), 4);
  EXPECT_EQ(sheet->RuleSelector(0), u"*");
  EXPECT_EQ(sheet->RuleStyle(0, StyleProp::Overflow), u"hidden");
  EXPECT_EQ(sheet->RuleSelector(1), u"a");
  EXPECT_EQ(sheet->RuleSelector(2), u"b");
  // The body rule sets only a margin; a property the rule doesn't declare reads as empty, not as
  // its default.
  EXPECT_EQ(sheet->RuleStyle(3, StyleProp::Overflow), u"");
  // The host's move of "*" to "body *" at the same place.
  const Text css = sheet->RuleCssText(0);
  EXPECT_EQ(css, u"overflow: hidden; color: red");
  EXPECT_TRUE(sheet->RemoveRule(0));
  // AddRule returns the index the rule got. Removing at 0 and adding at 0 keeps the order of the
  // sheet, which decides between rules of equal specificity.
  EXPECT_EQ(sheet->AddRule(u"body *", css, 0), 0);
  EXPECT_EQ(sheet->RuleSelector(0), u"body *");
  // An index of -1 appends: four rules are there, so the new one gets index 4.
  EXPECT_EQ(sheet->AddRule(u"p", u"display: none", -1), 4);
  EXPECT_FALSE(sheet->RemoveRule(9));
  // A blank selector is refused with no index, which a caller must tell apart from index 0.
  EXPECT_EQ(sheet->AddRule(u" ", u"x: y", 0), std::nullopt);
  // The changed rules apply, and the sheet keeps them on the next read.
  EXPECT_EQ(ById(doc, u"p")->CurrentStyle(StyleProp::Overflow), u"hidden");
  EXPECT_EQ(ById(doc, u"p")->CurrentStyle(StyleProp::Display), u"none");
  // BODY isn't its own descendant, so the move to "body *" frees it from the hidden overflow that
  // "*" would have given it.
  EXPECT_EQ(doc->Body()->CurrentStyle(StyleProp::Overflow), u"visible");
  EXPECT_EQ(doc->StyleSheets()[0], sheet);
}

TEST(Style, LinkedSheetsComeFromTheLoaderWhenTheirAddressChanges) {
  const auto doc =
      DomDocument::Parse(u"file:///C:/m/x.htm", u"<link id=l rel=stylesheet href=\"http://h/s.css\"><p id=p>");
  std::vector<Text> asked;
  // Only the local address is answered. An empty optional means that the sheet couldn't be had,
  // and the document then lists no sheet for the link.
  doc->sheetLoader_ = [&](const Text& url) -> std::optional<std::u16string> {
    asked.push_back(url);
    if (url == u"file:///C:/c/s.css") return u"p { display: none }";
    return std::nullopt;
  };
  EXPECT_TRUE(doc->StyleSheets().empty());
  ById(doc, u"l")->SetProperty(Prop::Href, u"file:///C:/c/s.css");
  ASSERT_EQ(doc->StyleSheets().size(), 1u);
  EXPECT_EQ(ById(doc, u"p")->CurrentStyle(StyleProp::Display), u"none");
  // Each address is asked for once, although the sheets are used again by CurrentStyle after the
  // second load.
  EXPECT_EQ(asked, (std::vector<Text>{u"http://h/s.css", u"file:///C:/c/s.css"}));
}

TEST(Style, DeclarationListsRoundTrip) {
  // Names are lowered and trimmed and empty declarations dropped. A semicolon inside parentheses
  // or quotes doesn't end a value, so three declarations come out of this text.
  const auto decls = ParseDeclarations(u" A : b ; ;c:url(x;y) ; d: 'e;f' ");
  ASSERT_EQ(decls.size(), 3u);
  EXPECT_EQ(decls[0].name, u"a");
  EXPECT_EQ(decls[1].value, u"url(x;y)");
  EXPECT_EQ(decls[2].value, u"'e;f'");
  EXPECT_EQ(SerializeDeclarations(decls), u"a: b; c: url(x;y); d: 'e;f'");
}

}  // namespace
}  // namespace webctl::standin
