// The builder over tables of HTML: the document structure it makes,
// compared as tree dumps (tree_dump.h says how to read them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/builder_internal.h"
#include "htmlengine/html_builder.h"
#include "htmlengine/image_map.h"
#include "htmlengine/tests/builder_fixture.h"
#include "htmlengine/tests/dump_cases.h"
#include "htmlengine/tests/platform_fakes.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Paragraphs, headings, divisions, inline elements, PRE, lists, forms,
// head elements: implied end tags and misnesting as the builder settles
// them.
TEST(Builder, DocumentStructure) {
  static const DumpCase kCases[] = {
      {"<p>a<p>b",
       R"(p mt=0 mb=0
  text 12'a '
p mt=14 mb=14
  text 12'b '
)"},
      {"<p><p align=right><p>x",
       R"(p mt=0 mb=14
  text 12'x '
)"},
      {"<p>a<table><tr><td>c</table>",
       R"(p mt=0 mb=0
  text 12'a '
table mt=0 mb=0
  row body
    cell
      text 12'c '
)"},
      {"<h1>A</h2>b",
       R"(h1 mt=9 mb=19
  text 24b'A '
text 12'b '
)"},
      {"<b>x<i>y</b>z</i>w",
       R"(text 12b'x' 12bi'y' 12i'z' 12'w '
)"},
      {"<font size=+2>a</font><font size=+9>b</font><font size=-5>c</font><basefont size=5><font size=+1>d</font>",
       R"(text 18'a' 36'b' 8.2'c' 24'd '
)"},
      {"<style>font {color: #00ff00}</style><font color=red>x</font><font style='color:#0000ff' "
       "color=red>y</font><font color=red>z</font>",
       R"(text 12#00ff00'x' 12#ff0000'y' 12#00ff00'z '
)"},
      {"<p>a<table><tr><td>b</table><p>c<hr>",
       R"(p mt=0 mb=0
  text 12'a '
table mt=0 mb=0
  row body
    cell
      text 12'b '
p mt=14 mb=0
  text 12'c '
hr
)"},
      {"<pre>a\tb\nc</pre>",
       R"(pre mt=0 mb=0
  pre 9.8'a b '
  pre 9.8'c '
)"},
      {"<pre><b>x\n<p>y</pre>",
       R"(pre mt=0 mb=0
  pre 9.8b'x '
  p mt=0 mb=14
    pre 9.8b'y '
)"},
      {"<pre>a<tt>b</tt>&amp; < c\n</pre>z",
       R"(pre mt=0 mb=0
  pre 9.8'ab& < c '
  pre 9.8' '
text 12'z '
)"},
      {"<wbr><p>a<wbr>b",
       R"(p mt=0 mb=14
  text 12'ab '
)"},
      {"<p>a</p>  <p>b</p>",
       R"(p mt=0 mb=0
  text 12'a '
p mt=14 mb=14
  text 12'b '
)"},
      {"<ul></ul>",
       R"(ul mt=0 mb=14
)"},
      {"<ol start=5><li>a<li value=10>b<li>c</ol>",
       R"(ol mt=0 mb=14
  li ol 5 decimal mt=0 mb=0
    text 12'a '
  li ol 10 decimal mt=0 mb=0
    text 12'b '
  li ol 11 decimal mt=0 mb=0
    text 12'c '
)"},
      {"<ol type=a><li>a</ol><ul type=none><li>b</ul><ul plain><li>c</ul>",
       R"(ol mt=0 mb=0
  li ol 1 lower-alpha mt=0 mb=0
    text 12'a '
ul mt=14 mb=0
  li ul 1 none mt=0 mb=0
    text 12'b '
ul mt=14 mb=14
  li ul 1 none mt=0 mb=0
    text 12'c '
)"},
      {"<ul><li>a<hr>b</ul>",
       R"(ul mt=0 mb=14
  li ul 1 disc mt=0 mb=0
    text 12'a '
  hr
  text 12'b '
)"},
      {"<ul><li>a<h2>h</h2>b</ul>",
       R"(ul mt=0 mb=14
  li ul 1 disc mt=0 mb=0
    text 12'a '
    h2 mt=19 mb=19
      text 18b'h '
    text 12'b '
)"},
      {"<li>x<p>y",
       R"(li alone 1 disc mt=0 mb=0
  text 12'x '
p mt=14 mb=14
  text 12'y '
)"},
      {"<ul><li></ul>",
       R"(ul mt=0 mb=14
  li ul 1 disc mt=0 mb=0
    text 12'~ '
)"},
      {"<ul><li><ul><li>x</ul></ul><ul><li><blockquote><address><ul><li>y</ul></address></blockquote></ul>",
       R"(ul mt=0 mb=0
  li ul 1 disc mt=0 mb=0
    ul mt=0 mb=0
      li ul 1 circle mt=0 mb=0
        text 12'x '
ul mt=14 mb=14
  li ul 1 disc mt=0 mb=0
    blockquote mt=0 mb=0
      address mt=0 mb=0
        ul mt=0 mb=0
          li ul 1 circle mt=0 mb=0
            text 12i'y '
)"},
      {"<dl><dt>t<dd>d</dl><dd>alone",
       R"(dl mt=0 mb=0
  li dl 1 none mt=0 mb=0
    text 12't '
  li dl 2 none mt=0 mb=0
    text 12'd '
li dl 1 disc mt=0 mb=0
  text 12'alone '
)"},
      {"a<br>b<br clear=all>c",
       R"(text 12'a '
text 12'b '
text 12'c '
)"},
      {"<div align=center>x</div>y",
       R"(div mt=0 mb=0
  text 12'x ' center
text 12'y '
)"},
      {"<center>c<p>d</center>e",
       R"(text 12'c ' center
p mt=14 mb=14
  text 12'd ' center
text 12'e '
)"},
      {"<p>a<b>b<p>c",
       R"(p mt=0 mb=0
  text 12'a' 12b'b '
p mt=14 mb=14
  text 12b'c '
)"},
      {"<a href=u1>x<a href=u2>y</a>z",
       R"(text 12u#ff0000'x'@u1 12u#ff0000'y'@u2 12'z '
)"},
      {"<nobr>a b</nobr> c d",
       R"(text 12'a_b c d '
)"},
      {"<form><input type=text></form><form>b<form>c",
       R"(form mt=0 mb=0
  text 12'% '
form mt=0 mb=0
  text 12'b '
form mt=0 mb=0
  text 12'c '
)"},
      {"<h3><center>t</h3>",
       R"(h3 mt=9 mb=19
  text 14.2b't ' center
)"},
      {"<p>one<div>two</div>three",
       R"(p mt=0 mb=0
  text 12'one '
div mt=14 mb=0
  text 12'two '
text 12'three '
)"},
      {"x<hr>y<page>z",
       R"(text 12'x '
hr
text 12'y '
page
text 12'z '
)"},
      {"<title>T</title><style>p {color: #0000ff}</style><script>a<b>c</script><p>x",
       R"(p mt=0 mb=14
  text 12#ff0000'x '
)"},
      {"<img src=a.gif>t",
       R"(text 12'#t '
)"},
      {"<select><option>a<option selected>b</select>t<textarea>x\ny</textarea>",
       R"(text 12'%t% '
)"},

  };
  ExpectDumps(kCases);
}

}  // namespace

namespace {

TEST(Builder, OverlappingStylesReinheritWithOrWithoutBody) {
  for (const char* html : {"<b>x<i>y</b>z</i>w", "<body><b>x<i>y</b>z</i>w"}) {
    BuilderFixture f;
    f.Html(html);
    EXPECT_EQ(f.Dump(), "text 12b'x' 12bi'y' 12i'z' 12'w '\n") << html;
  }
}

std::string Links(int n) {
  std::string html;
  for (int i = 0; i < n; ++i)
    html += "<a href=u" + std::to_string(i) + " tabindex=" + std::to_string(i % 3) + ">x</a> ";
  return html + "<a name=n>no link</a>";
}

TEST(Builder, MoreThan400LinksLeaveTheTabOrder) {
  auto stops = [](TSectionList& doc) {
    int n = 0;
    for (const TFontObj* run : doc.Links) n += run->FocusControl() != nullptr;
    return n;
  };
  BuilderFixture few, many;
  few.Html(Links(400));
  many.Html(Links(401));
  EXPECT_FALSE(few.doc.NoTabLinks);
  EXPECT_EQ(stops(few.doc), 400);
  EXPECT_EQ(few.doc.TabOrderList().Count(), 266);  // tab index 1 and 2
  EXPECT_TRUE(many.doc.NoTabLinks);
  EXPECT_EQ(stops(many.doc), 0);
  EXPECT_EQ(many.doc.TabOrderList().Count(), 0);
  EXPECT_EQ(many.doc.Links.size(), 401u);
  // The next document of the same viewer counts afresh.
  many.doc.Clear();
  many.Html(Links(3));
  EXPECT_FALSE(many.doc.NoTabLinks);
  EXPECT_EQ(stops(many.doc), 3);
}

TEST(Builder, DroppedEmptySectionsLeaveNoLinkBehind) {
  // An empty section holding only the start of a link is dropped (before
  // a paragraph in PRE, at a new section, at BODY); its link run must leave
  // the document's link list with it.
  for (const char* html : {"<pre><a href=x><p>y</a> <a href=x>z</a></pre>", "<a href=x><body><a href=x>z</a>",
                           "<pre>a<a href=x><p><a href=x>b</a><p>c</pre><a href=x>d</a>"}) {
    SCOPED_TRACE(html);
    BuilderFixture f;
    f.Html(html);
    for (TFontObj* link : f.doc.Links) EXPECT_NE(link->Section, nullptr);
    EXPECT_GT(f.Layout(400), 0);
    f.Draw();
  }
}

const TStyleValue& BodyBox(BuilderFixture& f, int index) {
  auto* body = dynamic_cast<TBodyBlock*>(f.doc.Items(0));
  EXPECT_NE(body, nullptr);
  return body->MargArrayO[static_cast<std::size_t>(index - kBoxFirst)];
}

TEST(Builder, OnlyTheFirstBodyBeforeAnyContentCounts) {
  struct {
    const char* html;
    int32_t marginLeft, marginTop;
    const char* dump;
  } cases[] = {
      {"<body marginwidth=500 topmargin=-3 text=red>x", 200, 0, "text 12#0000ff'x '\n"},
      {"<body leftmargin=7><body marginwidth=30 text=red>x", 7, 10, "text 12'x '\n"},
      // Text read before the tag is content.
      {"x<body marginwidth=30>y", 10, 10, "text 12'xy '\n"},
      {"<p>x</p><body marginwidth=30>y", 10, 10, "p mt=0 mb=14\n  text 12'x '\ntext 12'y '\n"},
      {"<table><tr><td><body marginwidth=30>y</table>", 10, 10,
       "table mt=0 mb=0\n  row body\n    cell\n      text 12'y '\n"},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    f.Html(c.html);
    EXPECT_EQ(BodyBox(f, MarginLeft), TStyleValue::Int(c.marginLeft)) << c.html;
    EXPECT_EQ(BodyBox(f, MarginTop), TStyleValue::Int(c.marginTop)) << c.html;
    EXPECT_EQ(f.Dump(), c.dump) << c.html;
  }
}

TEST(Builder, BodyBackgroundColourReachesThePage) {
  // From the attribute, the body's style, a sheet's body rule (also when no
  // BODY tag comes) or the shorthand; the fixture's page is white.
  struct {
    const char* html;
    uint32_t page;
  } cases[] = {
      {"<body bgcolor=#cccccc>x", 0xCCCCCC},
      // Line ends between the document's tags are no content.
      {"<!DOCTYPE html>\n<html>\r\n<head><title>t</title></head>\n\n<body bgcolor=#cccccc>x", 0xCCCCCC},
      {"<body style=\"background-color:#336699\">x", 0x996633},
      {"<body style=\"background:#336699\">x", 0x996633},
      {"<style>body{background:#cccccc}</style><body>x", 0xCCCCCC},
      {"<style>body { background-color: red }</style>x", 0x0000FF},
      {"<html><head><style>body{background:#010203}</style></head>x", 0x030201},
      // The attribute fills only what the sheet left unset.
      {"<style>body{background-color:#010203}</style><body bgcolor=red>x", 0x030201},
      {"<style>p{background:#010203}</style><p>x", 0xFFFFFF},
      {"x", 0xFFFFFF},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    f.Html(c.html);
    EXPECT_EQ(f.doc.BackgroundColor & 0xFFFFFF, c.page) << c.html;
  }
}

TEST(Builder, LinksThatLookAlikeShareTheirStatesOnlyWhileNothingElseDecides) {
  // The hover colour of each link: ancestors reached through a contextual
  // state rule, a sheet read between two links and the links' own values
  // each tell alike-looking links apart.
  struct {
    const char* html;
    std::vector<uint32_t> hover;
  } cases[] = {
      {"<a href=u>x</a> <a href=v>y</a>", {0xFF, 0xFF}},
      {"<style>div.n a:hover{color:#00ff00}</style><div class=n><a href=u>x</a></div><div><a href=v>y</a></div>",
       {0x00FF00, 0xFF}},
      {"<a href=u>x</a><style>a:hover{color:#00ff00}</style> <a href=v>y</a>", {0xFF, 0x00FF00}},
      {"<style>.k:hover{color:#00ff00}</style><a href=u>x</a> <a class=k href=v>y</a> <a href=w>z</a>",
       {0xFF, 0x00FF00, 0xFF}},
      {"<a href=u style=\"color:#010203\">x</a> <a href=v>y</a> <a href=u style=\"color:#010203\">z</a>",
       {0x030201, 0xFF, 0x030201}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    BuilderFixture f;
    f.Html(c.html);
    ASSERT_EQ(f.doc.Links.size(), c.hover.size());
    for (std::size_t i = 0; i < c.hover.size(); ++i)
      EXPECT_EQ(f.doc.Links[i]->FIArray()->Ar[LFHover].iColor, c.hover[i]) << i;
  }
}

TEST(Builder, BodyLinkColoursAndFixedBackground) {
  struct {
    const char* html;
    uint32_t normal, visited, hover;  // colours of the link's state fonts
    bool linksActive, fixed;
  } cases[] = {
      {"<body link=red vlink=#00ff00 olink=blue background=x.gif bgproperties=FIXED><a href=u>x</a>", 0x0000FF,
       0x00FF00, 0xFF0000, true, true},
      // Colours that do not parse are ignored (the fixture's link, visited
      // and hover colours stay); OLINK still makes links active.
      {"<body link=nosuch olink=nosuch background=x.gif bgproperties=fixedly><a href=u>x</a>", 0xFF0000, 0x800080, 0xFF,
       true, false},
      {"<body vlink=#123456 background=x.gif><a href=u>x</a>", 0xFF0000, 0x563412, 0xFF, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    BuilderFixture f;
    f.Html(c.html);
    ASSERT_EQ(f.doc.Links.size(), 1u);
    const TFontInfoArray* fonts = f.doc.Links[0]->FIArray();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->Ar[LFNormal].iColor, c.normal);
    EXPECT_EQ(fonts->Ar[LFVisited].iColor, c.visited);
    EXPECT_EQ(fonts->Ar[LFHover].iColor, c.hover);
    EXPECT_EQ(f.doc.LinksActive, c.linksActive);
    EXPECT_EQ(f.doc.BackgroundPos[0].fixed && f.doc.BackgroundPos[1].fixed, c.fixed);
  }
}

TEST(Builder, FontFaceTakesTheFirstInstalledFamily) {
  FakeFonts fonts;
  fonts.names = {"Narrow", "Wide"};
  ScopedPlatform platform(nullptr, nullptr, nullptr, &fonts);
  struct {
    const char* html;
    const char* face;
  } cases[] = {
      {"<font face='NoSuch, wide'>x</font>", "Wide"},
      {"<font face=nosuch>x</font>", "Narrow"},  // none installed: the font stays
      // A style's family is the element's own, which FACE does not replace.
      {"<font face=wide style='font-family:narrow'>x</font>", "Narrow"},
      {"<basefont face=wide>x", "Narrow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html);
    BuilderFixture f;
    f.Html(c.html);
    auto* body = dynamic_cast<TBlock*>(f.doc.Items(0));
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->MyCell->Count(), 0);
    auto* text = dynamic_cast<TSection*>(body->MyCell->Items(0));
    ASSERT_NE(text, nullptr);
    int index;
    EXPECT_EQ(text->Fonts.GetFontAt(0, index)->TheFont.Name, c.face);
  }
}

TEST(Builder, AnchorNamesAndIDsAreFound) {
  BuilderFixture f;
  f.Html("<p id=Para>a <a name='#x'>b</a> <a name=Top>c</a>");
  EXPECT_NE(f.doc.IDNames.Find("X"), nullptr);
  EXPECT_NE(f.doc.IDNames.Find("TOP"), nullptr);
  EXPECT_NE(f.doc.IDNames.Find("para"), nullptr);
  EXPECT_EQ(f.doc.IDNames.Find("#X"), nullptr);
}

TEST(Builder, AFailureKeepsWhatWasBuilt) {
  struct {
    const char* html;
    const char* dump;
  } cases[] = {
      {"<p>a<b>b<!-- open", "p mt=0 mb=14\n  text 12'a' 12b'b '\n"},
      // Inside a table the table read so far joins the document.
      {"<p>a<table><tr><td>x<td>y<div>z<!-- open",
       "p mt=0 mb=0\n  text 12'a '\ntable mt=0 mb=0\n  row body\n    cell\n      text 12'x '\n    cell\n"
       "      text 12'y '\n      div mt=0 mb=0\n        text 12'z '\n"},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    EXPECT_TRUE(f.Html(c.html).Ended) << c.html;
    EXPECT_EQ(f.Dump(), c.dump) << c.html;
    EXPECT_GT(f.Layout(400), 0);
  }
  BuilderFixture whole;
  EXPECT_FALSE(whole.Html("<p>a<!-- closed -->b").Ended);
}

TEST(Builder, FontSizeTables) {
  const double proportional[7] = {8, 10, 12, 14, 18, 24, 36}, fixed[7] = {7, 8, 10, 12, 15, 20, 30};
  for (int size = 1; size <= 7; ++size) {
    EXPECT_DOUBLE_EQ(ReadHTML::FontSizeOf(size, false, 12), proportional[size - 1]);
    EXPECT_DOUBLE_EQ(ReadHTML::FontSizeOf(size, true, 12), fixed[size - 1]);
    EXPECT_DOUBLE_EQ(ReadHTML::FontSizeOf(size, false, 9), proportional[size - 1] * 9 / 12);
  }
}

// What the parse hands the viewer besides the document.
TEST(Builder, TitleBaseAndEvents) {
  BuilderFixture f;
  std::vector<std::string> seen;
  TParseEvents events;
  events.Meta = [&](const std::string& h, const std::string& n, const std::string& c) {
    seen.push_back("meta " + h + "|" + n + "|" + c);
  };
  events.Link = [&](const std::string& rel, const std::string& rev, const std::string& href) {
    seen.push_back("link " + rel + "|" + rev + "|" + href);
  };
  events.Sound = [&](const std::string& src, int32_t loop, bool) {
    seen.push_back("sound " + src + "|" + std::to_string(loop));
  };
  TParseResult r = f.Html(
      "<title>The  title</title><base href='http://b/' target=t><meta name=n content=c>"
      "<link rel=next href=h><bgsound src=s.wav loop=3><p>x",
      nullptr, events);
  EXPECT_EQ(r.Title, "The title");
  EXPECT_EQ(r.Base, "http://b/");
  EXPECT_EQ(r.BaseTarget, "t");
  EXPECT_EQ(seen, (std::vector<std::string>{"meta |n|c", "link next||h", "sound s.wav|3"}));
}

TEST(TextDocument, LinesAsWritten) {
  struct {
    const char* text;
    const char* dump;
  } cases[] = {
      {"", "pre mt=0 mb=0\n  pre 9.8' '\n"},
      {"a <b> &amp;\tc\r\nd\n", "pre mt=0 mb=0\n  pre 9.8'a <b> &amp; c '\n  pre 9.8'd '\n  pre 9.8' '\n"},
      {"<!-- x -->", "pre mt=0 mb=0\n  pre 9.8'<!-- x --> '\n"},
      {"see http://example.com/a?b=1&c=2 now", "pre mt=0 mb=0\n  pre 9.8'see http://example.com/a?b=1&c=2 now '\n"},
      // The sections' own marks never come from the text.
      {"a\x02\x04\x08z", "pre mt=0 mb=0\n  pre 9.8'a???z '\n"},
      {"\xe9\xff", "pre mt=0 mb=0\n  pre 9.8'\\u00e9\\u00ff '\n"},
  };
  for (const auto& c : cases) {
    BuilderFixture f;
    f.Text(c.text);
    EXPECT_EQ(f.Dump(), c.dump) << c.text;
  }
}

TEST(TextDocument, LongLineIsOneSection) {
  BuilderFixture f;
  f.Text(std::string(1000, 'x') + "\nend");
  auto* body = dynamic_cast<TBlock*>(f.doc.Items(0));
  ASSERT_NE(body, nullptr);
  auto* block = dynamic_cast<TBlock*>(body->MyCell->Items(0));
  ASSERT_NE(block, nullptr);
  ASSERT_EQ(block->MyCell->Count(), 2);
  auto* line = dynamic_cast<TSection*>(block->MyCell->Items(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Buff.substr(0, 1000), std::u16string(1000, u'x'));
  // Source positions run on across the pieces.
  EXPECT_EQ(line->DocPosToSourcePos(999), 999);
}

TEST(TextDocument, ControlBytesLayOutPaintAndCopy) {
  BuilderFixture f;
  f.Text("a\x02\x04\x08z\nline two");
  EXPECT_GT(f.Layout(300), 0);
  f.Draw();
  f.doc.SelB = 0;
  f.doc.SelE = 100;
  char16_t buffer[64] = {};
  int32_t n = f.doc.GetSelTextBuf(buffer, 64);
  EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(std::max(n, 0))).substr(0, 5), u"a???z");
}

}  // namespace

namespace {

// A viewer that takes objects and scripts.
class TakingHost : public THtmlParseHost {
 public:
  bool take = true;
  std::vector<std::string> params, scripts;
  bool HasObjectTag() override { return true; }
  bool ObjectTag(TPanelObj&, const TAttributeList&, const std::vector<std::string>& p) override {
    params = p;
    return take;
  }
  bool HasScript() override { return true; }
  void Script(const std::string& name, const std::string& language, const std::string& text) override {
    scripts.push_back(name + "|" + language + "|" + text);
  }
};

TEST(Builder, ObjectsScriptsMapsAndPageBreaks) {
  const char* object = "<object data=x><param name=p value=1><param name=q>fallback</object>after";
  {
    BuilderFixture f;
    f.Html(object);
    EXPECT_EQ(f.Dump(), "text 12'fallbackafter '\n");  // no handler: the tag goes, its content stays
  }
  for (bool take : {true, false}) {
    BuilderFixture f;
    TakingHost host;
    host.take = take;
    f.Html(object, &host);
    EXPECT_EQ(f.Dump(), take ? "text 12'#after '\n" : "text 12'fallbackafter '\n");
    EXPECT_EQ(host.params, (std::vector<std::string>{"p=1", "q"}));
  }
  {
    BuilderFixture f;
    TakingHost host;
    f.Html("<script language=js name=n>if (a<b)\r\n  c();\r\nd = a<b</script>x", &host);
    // The line end after tag-like text stays a line end.
    EXPECT_EQ(host.scripts, (std::vector<std::string>{"n|js|if (a<b)\r\n  c();\r\nd = a<b"}));
    EXPECT_EQ(f.Dump(), "text 12'x '\n");
  }
  {
    BuilderFixture f;
    f.Html(
        "<map name=m><area shape=rect coords=0,0,9,9 href=x>t</map><map name=lost><b><i><u>x</map>"
        "a<br style='page-break-after:always'>b");
    ASSERT_EQ(f.doc.MapList.size(), 1u);  // three stray tags end the second map
    EXPECT_EQ(f.doc.MapList[0]->MapName, "M");
    EXPECT_EQ(f.doc.MapList[0]->AreaCount(), 1);
    EXPECT_EQ(f.Dump(), "text 12'xa '\npage\ntext 12'b '\n");
  }
}

}  // namespace
