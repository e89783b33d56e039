// The markup handed to the HTML viewer and the way back from a position in
// it to the element, across characters of one to four UTF-8 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/webctl/text_tools.h"
#include "platform/webctl/viewer_markup.h"

namespace webctl::standin {
namespace {

std::string Name(const DomNode* n) {
  if (!n) return "none";
  return ToUtf8(n->tag_) + (n->Attr(u"id") ? "#" + ToUtf8(*n->Attr(u"id")) : "");
}

TEST(ViewerMarkup, IsTheDocumentsMarkupInUtf8BehindTheMark) {
  const auto doc =
      DomDocument::Parse(u"file:///C:/m.htm", u"<!DOCTYPE html><p title='\u00e9'>caf\u00e9 \U0001F600</p>");
  const ViewerMarkup m = MarkupForViewer(*doc);
  ASSERT_EQ(m.bytes.substr(0, 3), "\xEF\xBB\xBF");
  // The DOCTYPE runs straight into the HTML element.
  EXPECT_EQ(FromUtf8(m.bytes.substr(3)), u"<!DOCTYPE html>" + OuterHtmlOf(*doc->HtmlNode()));
}

// A STYLE sheet reaches the viewer as written (its at-rules too) until a
// rule is added or removed; then as its rules stand, the spans still right.
TEST(ViewerMarkup, EditedStyleSheetsAreWrittenAsTheirRulesStand) {
  const auto doc = DomDocument::Parse(
      u"file:///C:/m.htm", u"<style>@media print { p { color: red } } p { color: blue }</style><p id=a>text</p>");
  EXPECT_NE(MarkupForViewer(*doc).bytes.find("@media print { p { color: red } } p { color: blue }"), std::string::npos);
  const auto sheets = doc->StyleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_TRUE(sheets[0]->AddRule(u"body *", u"color: green", 0));
  const ViewerMarkup m = MarkupForViewer(*doc);
  EXPECT_EQ(m.bytes.find("@media"), std::string::npos);
  const std::size_t rules = m.bytes.find("<STYLE>body * { color: green }\r\np { color: blue }\r\n</STYLE>");
  EXPECT_NE(rules, std::string::npos);
  EXPECT_EQ(Name(ElementAtSource(m, static_cast<int64_t>(m.bytes.find("text")))), "P#a");
  EXPECT_EQ(Name(ElementAtSource(m, static_cast<int64_t>(rules + 8))), "STYLE");
}

// Run-time styles reach the viewer after the inline ones; saved markup
// never carries them.
TEST(ViewerMarkup, RunTimeStylesFollowTheInlineStyle) {
  const auto doc = DomDocument::Parse(u"file:///C:/m.htm", u"<pre id=a style=\"color: red\">x</pre><p id=b>y</p>");
  const auto all = doc->All();
  for (int32_t i = 0; i < all->Length(); ++i) {
    if (all->Item(i)->Id() == u"a") all->Item(i)->SetRuntimeStyle(StyleProp::WhiteSpace, u"normal");
    if (all->Item(i)->Id() == u"b") all->Item(i)->SetRuntimeStyle(StyleProp::WordWrap, u"break-word");
  }
  const std::string bytes = MarkupForViewer(*doc).bytes;
  EXPECT_NE(bytes.find("<PRE id=\"a\" style=\"color: red; white-space: normal\">"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<P id=\"b\" style=\"word-wrap: break-word\">"), std::string::npos) << bytes;
  EXPECT_EQ(ToUtf8(DocumentMarkup(*doc)).find("normal"), std::string::npos);
}

// A character of a text node is found where it was written: after
// escapes and characters of several bytes.
TEST(ViewerMarkup, TextCharactersAreFoundWhereTheyWereWritten) {
  const auto doc = DomDocument::Parse(u"file:///C:/m.htm", u"<p>a&amp;b \u00e9\u20ac\U0001F600&lt;c&gt;</p>");
  const DomNode* text = doc->BodyNode()->children_[0]->children_[0].get();
  ASSERT_EQ(text->data_, u"a&b \u00e9\u20ac\U0001F600<c>");
  const ViewerMarkup m = MarkupForViewer(*doc);
  struct Case {
    uint32_t offset;
    const char* written;
  };
  // clang-format off
  const Case cases[] = {
      {0, "a&amp;"}, {1, "&amp;b"}, {2, "b \xC3\xA9"}, {4, "\xC3\xA9\xE2\x82\xAC"}, {5, "\xE2\x82\xAC\xF0"},
      {6, "\xF0\x9F\x98\x80&lt;"}, {8, "&lt;c"}, {9, "c&gt;"}, {10, "&gt;</P>"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const int64_t at = SourceOfText(m, *text, c.offset);
    ASSERT_GE(at, 0) << c.offset;
    EXPECT_EQ(m.bytes.compare(static_cast<std::size_t>(at), std::strlen(c.written), c.written), 0) << c.offset;
  }
  EXPECT_EQ(SourceOfText(m, *doc->BodyNode(), 0), -1);  // no text node
}

TEST(ViewerMarkup, PositionsNameTheInnermostElement) {
  const auto doc = DomDocument::Parse(u"file:///C:/m.htm",
                                      u"<p id=a>\u00e9\u20ac<b id=b>x\U0001F600<br id=r>z</b>tail</p><p id=c>y</p>");
  const ViewerMarkup m = MarkupForViewer(*doc);
  auto at = [&](const std::string& text, std::size_t plus = 0) {
    const std::size_t pos = m.bytes.find(text);
    EXPECT_NE(pos, std::string::npos) << text;
    return Name(ElementAtSource(m, static_cast<int64_t>(pos + plus)));
  };
  struct Case {
    std::string text;
    std::size_t plus;
    const char* element;
  };
  // clang-format off
  const Case cases[] = {
      {"\xC3\xA9", 1, "P#a"},           // the second byte of a two-byte character
      {"\xE2\x82\xAC", 2, "P#a"},       // the last of three
      {"x", 0, "B#b"},                  // after characters of 2 and 3 bytes
      {"\xF0\x9F\x98\x80", 3, "B#b"},   // the last of four
      {"<BR", 0, "BR#r"},               // a void element is only its tag
      {"z", 0, "B#b"},                  // after it, the parent again
      {"tail", 0, "P#a"},               // after an end tag
      {"y", 0, "P#c"},                  // a sibling
      {"</BODY>", 0, "BODY"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(at(c.text, c.plus), c.element) << c.text;
  EXPECT_EQ(Name(ElementAtSource(m, -1)), "none");
  EXPECT_EQ(Name(ElementAtSource(m, 0)), "none");  // the mark
  EXPECT_EQ(Name(ElementAtSource(m, static_cast<int64_t>(m.bytes.size()))), "none");
}

}  // namespace
}  // namespace webctl::standin
