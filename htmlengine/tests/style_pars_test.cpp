// The CSS parser: selector keys, declarations, shorthands, comments,
// at-rules, style attributes and URLs of linked sheets.
#include <gtest/gtest.h>

#include "htmlengine/tests/sheet_helpers.h"
#include "htmlengine/style_list.h"
#include "htmlengine/style_pars.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;
using namespace htmlengine::testing;
using V = TStyleValue;

namespace {

// The text value stored for (selector, property), "<none>" when absent.
std::string Stored(TStyleList& s, const std::string& selector, const char* property) {
  TProperties* p = s.FindRule(selector);
  int i;
  // The null test comes first and PropertyIndex fills i before Props is indexed, so neither an
  // unknown selector nor an unknown property name reaches the lookup below.
  if (!p || !StyleUn::PropertyIndex(property, i)) return "<none>";
  const V& v = p->Props[i];
  if (v.IsEmpty() || (v.IsInt() && v.AsInt() == IntNull)) return "<none>";
  return v.ToText();
}

}  // namespace

// A key is lower case, with classes sorted and the id or pseudo-class after them. For nested
// selectors the last part leads, then a number, then the ancestors from nearest to farthest: "div
// p span" gives "span 2000010p div ". The number's first digit is 1 for one ancestor and 2 for
// two, but stays at 9 for the eleven ancestors of the last row. Trailing blanks and the ">" after
// a parent belong to the key.
TEST(StylePars, SelectorKeys) {
  struct Row {
    const char* selector;
    const char* key;
  } rows[] = {
      {"P.B.A", "p.a.b"},
      {"p.a.b", "p.a.b"},
      {"*.x", ".x"},
      {"a:hover.x", "a.x:hover"},
      {"p#x.b.a", "p.a.b#x"},
      {"div p span", "span 2000010p div "},
      {"div > p", "p 1000010div> "},
      {"div>p", "p 1000010div> "},
      {"> p >", "p"},
      {"UL LI.B.A", "li.a.b 1000010ul "},
      {"a b c d e f g h i j k l", "l 9000010k j i h g f e d c b a "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.selector);
    TStyleList s;
    ParseSheet(s, std::string(r.selector) + " { color: red }");
    // This has to be an ASSERT, because the next line dereferences begin(), which an empty list
    // does not allow. The count also shows that a list without DefaultSheet starts empty.
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Entries().begin()->first, r.key);
  }
}

// Attribute tests and sibling combinators are not understood: such a
// selector goes whole, the others of its rule stay.
TEST(StylePars, UnsupportedSelectorsAreDropped) {
  // The row with title=",{" checks that a comma and a brace inside a quoted attribute value
  // neither split the selector list nor open the declarations, so h2 after it is still found. The
  // @media row checks the same dropping inside a nested block.
  struct Row {
    const char* sheet;
    const char* kept;  // the one selector left, or nullptr
  } rows[] = {
      {"h1 + p {color:green}", nullptr},
      {"h1 ~ p {color:green}", nullptr},
      {"h1+p {color:green}", nullptr},
      {"a[x-apple-data-detectors]{text-decoration:none!important;font-size:inherit!important}", nullptr},
      {"div a[href] {color:green}", nullptr},
      {"h1 + p, h2 {color:green}", "h2"},
      {"h2, h1 ~ p {color:green}", "h2"},
      {"a[title=\",{\"], h2 {color:green}", "h2"},
      {"h1 + p {color:green} h2 {color:green}", "h2"},
      {"@media screen { a[x] {color:green} h2 {color:green} }", "h2"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sheet);
    TStyleList s;
    ParseSheet(s, r.sheet);
    ASSERT_EQ(s.Count(), r.kept ? 1 : 0);
    if (r.kept) {
      // Green is 0x008000, which is 32768 in decimal.
      EXPECT_EQ(Stored(s, r.kept, "color"), "32768");
    }
  }
}

// Values are expected in lower case, and a lone quoted font family loses its quotes while a family
// list keeps them. Shorthands are checked through the longhands they fill: "margin: 1px 2px" puts
// 1px on top and bottom and 2px on left and right. An invalid later colour leaves the earlier one
// standing. A weight of 700 in "font" is not stored, yet the size after it is. Colours have blue
// in the high byte, so #00f is 0xFF0000, or 16711680.
TEST(StylePars, Declarations) {
  struct Row {
    const char* sheet;
    const char* selector;
    const char* property;
    const char* value;
  } rows[] = {
      {"h1, H2 { TEXT-ALIGN: Center }", "h2", "text-align", "center"},
      {"h1,\r\nh2 { text-align: center }", "h2", "text-align", "center"},
      {"p { font-family: 'Arial Black' }", "p", "font-family", "arial black"},
      {"p { font-family: 'a' }", "p", "font-family", "a"},
      {"p { text-align = right }", "p", "text-align", "right"},
      {"p { text-align: center !important }", "p", "text-align", "center !important"},
      {"p { bogus: 1; width: 5px }", "p", "width", "5px"},
      {"p { color: red; color: bogus }", "p", "color", "255"},
      {"p{width:1px}p{height:2px}", "p", "height", "2px"},
      {"p { width: 1px", "p", "width", "1px"},
      {"a { color: #00f }", "::link", "color", "16711680"},
      {"p { margin: 1px 2px }", "p", "margin-right", "2px"},
      {"p { margin: 1px 2px }", "p", "margin-bottom", "1px"},
      {"p { margin: 1px 2px }", "p", "margin-left", "2px"},
      {"p { padding: 1px 2px 3px }", "p", "padding-bottom", "3px"},
      {"p { padding: 1px 2px 3px }", "p", "padding-left", "2px"},
      {"p { border-width: 1px 2px 3px 4px }", "p", "border-left-width", "4px"},
      {"p { border-style: solid none }", "p", "border-right-style", "none"},
      {"p { border-style: solid none }", "p", "border-style", "solid"},
      {"p { font: bold 12px/14px arial }", "p", "font-weight", "bold"},
      {"p { font: bold 12px/14px arial }", "p", "font-size", "12px"},
      {"p { font: bold 12px/14px arial }", "p", "line-height", "14px"},
      {"p { font: bold 12px/14px arial }", "p", "font-family", "arial"},
      {"p { font: 700 12px arial }", "p", "font-weight", "<none>"},
      {"p { font: 700 12px arial }", "p", "font-size", "12px"},
      {"p { font: italic small-caps x-large 'times new roman', serif }", "p", "font-family", "'times new roman',serif"},
      {"p { font: italic small-caps x-large serif }", "p", "font-variant", "small-caps"},
      {"p { font: normal 10pt a }", "p", "font-weight", "normal"},
      {"p { border: 1px solid red }", "p", "border-bottom-width", "1px"},
      {"p { border: 1px solid red }", "p", "border-style", "solid"},
      {"p { border: 1px solid red }", "p", "border-color", "255"},
      {"p { border-top: 2px dashed rgb(0, 0, 255) }", "p", "border-top-color", "16711680"},
      {"p { border-top: 2px dashed rgb(0, 0, 255) }", "p", "border-top-width", "2px"},
      {"p { border-top: 2px dashed rgb(0, 0, 255) }", "p", "border-left-width", "<none>"},
      {"p { background: url(x.gif) no-repeat #fff center top }", "p", "background-image", "url(x.gif)"},
      {"p { background: url(x.gif) no-repeat #fff center top }", "p", "background-repeat", "no-repeat"},
      {"p { background: url(x.gif) no-repeat #fff center top }", "p", "background-position", "center top "},
      {"p { background: url(x.gif) no-repeat #fff center top }", "p", "background-color", "16777215"},
      {"p { background: none }", "p", "background-color", "536870911"},
      {"p { background: fixed 10px }", "p", "background-attachment", "fixed"},
      {"p { list-style: square url(b.gif) }", "p", "list-style-type", "square"},
      {"p { list-style: square url(b.gif) }", "p", "list-style-image", "url(b.gif)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sheet);
    TStyleList s;
    DefaultSheet(s);
    ParseSheet(s, r.sheet);
    EXPECT_EQ(Stored(s, r.selector, r.property), r.value) << r.property;
  }
}

TEST(StylePars, CommentsAndMarkup) {
  TStyleList s;
  // The '\0' is what the reader returns at the end of the text, so this result means the whole
  // sheet was read and the "<!--" did not stop it.
  EXPECT_EQ(ParseSheet(s, "<!-- p { color: red } /* note */ h1 { color: blue } -->"), '\0');
  EXPECT_NE(s.FindRule("p"), nullptr);
  EXPECT_NE(s.FindRule("h1"), nullptr);

  // Without the flag the sheet ends at "<" and hands it back.
  TStyleList t;
  EXPECT_EQ(ParseSheet(t, "p { color: red } </style> h1 { color: blue }"), '<');
  EXPECT_EQ(t.FindRule("h1"), nullptr);

  // An unclosed comment ends at "<", which the parser does not see.
  TStyleList u;
  // Getting '\0' and not '<' shows that the "<" was used up as the end of the comment, so it did
  // not end the sheet as it does above.
  EXPECT_EQ(ParseSheet(u, "p{color:red} /* open </style> {} h3 {color:red}"), '\0');
  EXPECT_NE(u.FindRule("p"), nullptr);
  EXPECT_NE(u.FindRule("h3"), nullptr);

  // With the flag a "<" is skipped up to the next space.
  TStyleList v;
  EXPECT_EQ(ParseSheet(v, "p{color:red} <junk> h4 {color:red}", true), '\0');
  EXPECT_NE(v.FindRule("h4"), nullptr);
}

TEST(StylePars, AtRules) {
  TStyleList s;
  // The block under "screen, print" is read, while those under "print" and "all" are skipped
  // whole, inner braces included; otherwise h3 at the end would be lost or misread. The final
  // count of 3 also proves that @import, @font-face and @page leave no entry of their own.
  ParseSheet(s,
             "@import url(x.css); @media screen, print { p { color: red } div { color: red } }"
             " @media print { h1 { color: red } } @media all { h2 { color: red } }"
             " @font-face { font-family: x; src: url(y) } @page { margin: 1in }"
             " h3 { color: red }");
  EXPECT_NE(s.FindRule("p"), nullptr);
  EXPECT_NE(s.FindRule("div"), nullptr);
  EXPECT_NE(s.FindRule("h3"), nullptr);
  EXPECT_EQ(s.FindRule("h1"), nullptr);
  EXPECT_EQ(s.FindRule("h2"), nullptr);
  EXPECT_EQ(s.Count(), 3);
}

TEST(StylePars, StyleAttribute) {
  TProperties p;
  // The declarations go straight into the properties, with no selector or style list involved.
  // Names and values are lower-cased, even the file name inside url(), and the last declaration
  // needs no semicolon.
  StylePars::ParseStyleAttribute(
      "COLOR: Red; Background-Image: URL(Pic.GIF); margin: 1px 2px; font: bold 12px Arial;"
      " border: thin solid; text-align:'center'",
      p);
  EXPECT_EQ(p.Props[Color], V::Int(0x0000FF));
  EXPECT_EQ(p.Props[BackgroundImage], V::Text("url(pic.gif)"));
  EXPECT_EQ(p.Props[MarginLeft], V::Text("2px"));
  EXPECT_EQ(p.Props[FontWeight], V::Text("bold"));
  EXPECT_EQ(p.Props[FontFamily], V::Text("arial"));
  EXPECT_EQ(p.Props[BorderTopWidth], V::Text("thin"));
  EXPECT_EQ(p.Props[BorderStyle], V::Text("solid"));
  EXPECT_EQ(p.Props[TextAlign], V::Text("center"));
  TProperties q;
  // An "inherit" colour leaves the slot empty, and empty declarations or a name without a value
  // must be passed over without harm.
  StylePars::ParseStyleAttribute("color: inherit; ; ;width", q);
  EXPECT_TRUE(q.Props[Color].IsEmpty());
}

TEST(StylePars, UrlsOfLinkedSheets) {
  struct Row {
    const char* base;
    const char* value;
    const char* stored;
  } rows[] = {
      {"http://h/css/", "url(../i/x.gif)", "url(http://h/i/x.gif)"},
      {"http://h/css/", "url('http://o/p.gif')", "url(http://o/p.gif)"},
      {"c:\\sheets\\", "url(img/x.gif)", "url(c:\\sheets\\img\\x.gif)"},
      {"c:\\sheets\\", "url(d:/p.gif)", "url(d:\\p.gif)"},
      {"c:\\sheets\\", "url(//srv/p.gif)", "url(\\\\srv\\p.gif)"},
      {"", "url(x.gif)", "url(x.gif)"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    TStyleList s;
    ParseSheet(s, std::string("p { background-image: ") + r.value + " } q { background: " + r.value + " }", true,
               r.base);
    EXPECT_EQ(Stored(s, "p", "background-image"), r.stored);
    EXPECT_EQ(Stored(s, "q", "background-image"), r.stored);
  }
}

TEST(StylePars, SortSimpleSelector) {
  // The id moves behind the sorted classes, and in the next check a repeated class is kept once,
  // so different spellings of one selector share a key.
  EXPECT_EQ(StylePars::SortSimpleSelector("p#x.b.a"), "p.a.b#x");
  EXPECT_EQ(StylePars::SortSimpleSelector(".b.a.b"), ".a.b");
  EXPECT_EQ(StylePars::SortSimpleSelector("a:hover.x"), "a.x:hover");
}
