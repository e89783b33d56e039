// The stand-in's parser: the tree it builds for the markup mail carries,
// as the markup it serialises back, and the depth bound.
#include <gtest/gtest.h>

#include <string>

#include "platform/webctl/document.h"
#include "platform/webctl/html_parser.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Checks the parser by round trip: markup is parsed into a document, serialised again and compared
// as text, so each expected string shows the whole shape of the tree. The table of cases compares
// only what is inside the body, while the single tests look at the implied outer elements,
// framesets, the compatibility mode and the doctype node. The last two tests cover the depth
// bound, for whole documents and for fragments parsed in the context of a given parent.
std::string Body(const std::string& html) {
  const auto doc = DomDocument::Parse(u"file:///C:/m/x.htm", FromUtf8(html));
  return ToUtf8(doc->Body()->InnerHtml());
}

// Unlike Body, this takes in the doctype and the HTML, HEAD and BODY elements, so it shows what
// the parser adds by itself.
std::string Whole(const std::string& html) {
  const auto doc = DomDocument::Parse(u"file:///C:/m/x.htm", FromUtf8(html));
  return ToUtf8(DocumentMarkup(*doc));
}

// The expected text is in the serialiser's form, not the source's: tag names in capitals,
// attribute values in double quotes, and end tags written out even where the source leaves them
// off.
struct BodyCase {
  const char* html;
  const char* body;
};

class ParserBody : public testing::TestWithParam<BodyCase> {};

// The source markup is added to the failure message because the generated test names carry only an
// index.
TEST_P(ParserBody, GivesTheTreeOfTheMarkup) { EXPECT_EQ(Body(GetParam().html), GetParam().body) << GetParam().html; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ParserBody, testing::Values(
    BodyCase{"plain", "plain"},
    BodyCase{"<p>a<p>b", "<P>a</P><P>b</P>"},
    BodyCase{"<p>a<div>b</div>", "<P>a</P><DIV>b</DIV>"},
    BodyCase{"<ul><li>a<li>b</ul>", "<UL><LI>a</LI><LI>b</LI></UL>"},
    BodyCase{"<dl><dt>a<dd>b<dt>c</dl>", "<DL><DT>a</DT><DD>b</DD><DT>c</DT></DL>"},
    BodyCase{"<table><tr><td>a<td>b</table>", "<TABLE><TBODY><TR><TD>a</TD><TD>b</TD></TR></TBODY></TABLE>"},
    BodyCase{"<table><td>a</table>", "<TABLE><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>"},
    BodyCase{"<table><tr><td>a</td></tr><tr><td>b</td></tr></table>",
             "<TABLE><TBODY><TR><TD>a</TD></TR><TR><TD>b</TD></TR></TBODY></TABLE>"},
    // Text and elements that stray into a table's structure go before it.
    BodyCase{"<table>x<tr><td>a</table>", "x<TABLE><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>"},
    BodyCase{"<table><b>x</b><tr><td>a</table>", "<B>x</B><TABLE><TBODY><TR><TD>a</TD></TR></TBODY></TABLE>"},
    BodyCase{"<td>stray</td>", "stray"},
    BodyCase{"a</b>b</div>c", "abc"},
    BodyCase{"<b>x</p>y</b>", "<B>x<P></P>y</B>"},
    BodyCase{"<a href=1>x<a href=2>y</a>", "<A href=\"1\">x</A><A href=\"2\">y</A>"},
    BodyCase{"<h1>a<h2>b</h2>", "<H1>a</H1><H2>b</H2>"},
    BodyCase{"<select><option>a<option>b</select>", "<SELECT><OPTION>a</OPTION><OPTION>b</OPTION></SELECT>"},
    BodyCase{"<img src=a.gif alt='x \"y\"' IMG-URL=http://h/a.gif>",
             "<IMG src=\"a.gif\" alt=\"x &quot;y&quot;\" IMG-URL=\"http://h/a.gif\">"},
    BodyCase{"<p class=a CLASS=b>x", "<P class=\"a\">x</P>"},
    BodyCase{"<br/><hr><image src=x>", "<BR><HR><IMG src=\"x\">"},
    BodyCase{"&lt;&amp;&gt; &copy; &#65;&#x42; &#150; &nosuch; a&b", "&lt;&amp;&gt; \xC2\xA9 AB \xE2\x80\x93 &amp;nosuch; a&amp;b"},
    BodyCase{"<a href='?a=1&copy=2&amp;b'>x</a>", "<A href=\"?a=1&amp;copy=2&amp;b\">x</A>"},
    BodyCase{"&nbsp;x", "&nbsp;x"},
    BodyCase{"x<script>if (a < b && c) x();</script>", "x<SCRIPT>if (a < b && c) x();</SCRIPT>"},
    BodyCase{"x<style>p > a {}</style>", "x<STYLE>p > a {}</STYLE>"},
    BodyCase{"<textarea>a &amp; <b></textarea>", "<TEXTAREA>a &amp; &lt;b&gt;</TEXTAREA>"},
    BodyCase{"<pre>\nline</pre>", "<PRE>line</PRE>"},
    BodyCase{"y<!-- note -->x<!---->", "y<!-- note -->x<!---->"},
    BodyCase{"y<?xml x?>a<!x>", "y<!--?xml x?-->a<!--x-->"},
    BodyCase{"<o:p></o:p>x", "<O:P></O:P>x"},
    BodyCase{"<div>unclosed", "<DIV>unclosed</DIV>"},
    BodyCase{"<div attr", ""},
    BodyCase{"a<", "a&lt;"},
    BodyCase{"<p>a</P >b", "<P>a</P>b"}));
// clang-format on

TEST(Parser, ImpliesTheDocumentElements) {
  EXPECT_EQ(Whole(""), "<HTML><HEAD></HEAD><BODY></BODY></HTML>");
  // Neither HEAD nor BODY is written here: TITLE and META go into an implied HEAD, and the first
  // text opens the BODY.
  EXPECT_EQ(
      Whole("<title>T</title><meta http-equiv=refresh content=\"5; url=x\">text"),
      "<HTML><HEAD><TITLE>T</TITLE><META http-equiv=\"refresh\" content=\"5; url=x\"></HEAD><BODY>text</BODY></HTML>");
  // A second body tag makes no new element. It adds its attributes to the one already open, so
  // bgcolor comes from the first tag and text from the second.
  EXPECT_EQ(Whole("<html lang=en><body bgcolor=red>x<body text=blue></html>"),
            "<HTML lang=\"en\"><HEAD></HEAD><BODY bgcolor=\"red\" text=\"blue\">x</BODY></HTML>");
  // The line break after the doctype comes from the serialiser; the source has none.
  EXPECT_EQ(Whole("<!DOCTYPE html><p>x"), "<!DOCTYPE html>\r\n<HTML><HEAD></HEAD><BODY><P>x</P></BODY></HTML>");
}

// Body() gives the FRAMESET element for such a document, so a caller can't take the result to be a
// BODY.
TEST(Parser, FramesetDocumentsHaveNoBody) {
  const auto doc = DomDocument::Parse(u"file:///C:/m/x.htm",
                                      u"<frameset cols=50%,*><frame src=a.htm name=left><frame src=b.htm></frameset>");
  EXPECT_EQ(ToUtf8(doc->Body()->OuterHtml()),
            "<FRAMESET cols=\"50%,*\"><FRAME src=\"a.htm\" name=\"left\"><FRAME src=\"b.htm\"></FRAMESET>");
  EXPECT_EQ(doc->FramesLength(), 2);
}

// The public identifier alone doesn't settle the mode: HTML 4.01 Transitional gives BackCompat
// without a system address and CSS1Compat with one, while plain HTML 4.01 gives CSS1Compat even
// without it. No doctype at all gives BackCompat.
TEST(Parser, CompatibilityModeFollowsTheDoctype) {
  struct Case {
    const char16_t* doctype;
    const char16_t* mode;
  };
  // clang-format off
  const Case cases[] = {
      {u"", u"BackCompat"},
      {u"<!DOCTYPE html>", u"CSS1Compat"},
      {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", u"BackCompat"},
      {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">", u"CSS1Compat"},
      {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", u"CSS1Compat"},
      {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", u"BackCompat"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto doc = DomDocument::Parse(u"x.htm", std::u16string(c.doctype) + u"<p>x");
    EXPECT_EQ(doc->CompatMode(), c.mode) << ToUtf8(c.doctype);
  }
}

// The doctype is kept as a comment node whose value still has its angle brackets and its original
// letter case. The second child is the HTML element, which the source never mentions.
TEST(Parser, DoctypeIsTheFirstCommentNode) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<!doctype html public \"x\"><p>");
  const auto nodes = doc->ChildNodes();
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->Kind(), NodeKind::Comment);
  EXPECT_EQ(nodes[0]->NodeValue(), u"<!doctype html public \"x\">");
  EXPECT_EQ(nodes[1]->NodeName(), u"HTML");
}

// Nesting that a mail could never need is cut at the bound: the tree stays
// kMaxDepth deep, the text is all there, and unmatched end tags of the cut
// elements close nothing above them.
TEST(Parser, DeepNestingIsBounded) {
  // The three tags nest in different ways: a block, an inline element, and a table whose string
  // opens three elements each time, as in "<table><tr><td>".
  for (const char* tag : {"div", "b", "table><tr><td"}) {
    std::string html = "<span id=outer>";
    const std::string open = std::string("<") + tag + ">";
    for (int i = 0; i < 100000; ++i) html += open;
    html += "deep";
    // The table case closes only the table, since its tag string isn't a name that an end tag
    // could use.
    for (int i = 0; i < 100000; ++i) html += std::string("</") + (tag[0] == 't' ? "table" : tag) + ">";
    html += "after</span>";
    const auto doc = DomDocument::Parse(u"x.htm", FromUtf8(html));
    int deepest = 0;
    Walk(*doc->root_, [&](const DomNode& n) {
      deepest = std::max(deepest, n.Depth());
      return true;
    });
    EXPECT_LE(deepest, kMaxDepth) << tag;
    const std::u16string text = doc->Body()->InnerText();
    EXPECT_NE(text.find(u"deep"), std::u16string::npos) << tag;
    EXPECT_NE(text.find(u"after"), std::u16string::npos) << tag;
    // The doubt is only about what follows the cut elements; the serialiser
    // and the text model walk the whole tree without recursion.
    EXPECT_FALSE(DocumentMarkup(*doc).empty());
  }
}

TEST(Parser, FragmentsRespectTheirDepthAndContext) {
  const auto doc = DomDocument::Parse(u"x.htm", u"<table><tr id=row><td>a</table>");
  // The name given is the parent the fragment is parsed for. With TBODY a row is accepted as it
  // stands, and with TR so are bare cells, though a stray TD in a body loses its tag in the cases
  // above.
  const auto rows = ParseFragment(*doc, u"TBODY", u"<tr><td>x</td></tr>", 10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(ToUtf8(rows[0]->OuterHtml()), "<TR><TD>x</TD></TR>");
  const auto cells = ParseFragment(*doc, u"TR", u"<td>x<td>y", 10);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(ToUtf8(cells[1]->OuterHtml()), "<TD>y</TD>");
  const auto shallow = ParseFragment(*doc, u"DIV", u"<b><i><u>x</u></i></b>", 2);
  ASSERT_EQ(shallow.size(), 1u);
  // Three nested elements around a text, parsed with a bound of 2, still come back as one top
  // node, but with a height of at most 1.
  EXPECT_LE(SubtreeHeight(*shallow[0]), 1);
}

}  // namespace
}  // namespace webctl::standin
