/*
 * Feeds HTML to the reader and checks the resulting document's text, fonts, paragraph formats,
 * cells, links and pictures, mostly from tables of cases. The style sheet value parsers and the
 * nesting limit are also tested directly. The round-trip tests join reader and writer, some by way
 * of RTF, and compare documents or their dumps. Sizes in the model are twips, 1440 to the inch and
 * 15 to the pixel, and colours keep red in the lowest byte.
 */
#include "platform/ter32/model/html_css.h"
#include "platform/ter32/model/html_reader.h"
#include "platform/ter32/model/html_writer.h"
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"

#include "platform/ter32/tests/doc_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ter;

namespace {

// Reads the HTML and records a failure if the reader refuses it, but returns the document in
// either case, so the calling test goes on and may report more.
Document read_good_html(const std::string& html) {
  Document doc;
  HtmlStatus status = read_html(html, doc);
  EXPECT_TRUE(status.ok) << status.error;
  return doc;
}

// The whole text with "\r\n" between lines, so one comparison covers both the line breaks and the
// characters.
std::u16string text_of(const Document& doc) { return doc.text(Pos{}, doc.end()); }

// Goes from the character's attribute to the font it names. The column must lie inside the line's
// text, since an empty line has no attributes.
const Font& font_at(const Document& doc, int32_t line, int32_t column) {
  return doc.font(doc.line(line).attrs[column].font);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

// Pins where lines begin and end and which blanks survive: runs of blanks shrink to one outside
// pre and stay as they are inside it.
TEST(HtmlReadTest, BlocksBreaksAndBlanks) {
  struct Case {
    const char* html;
    const char16_t* text;
  } cases[] = {
      {"<p>a  b\n c </p><p>d</p>", u"a b c\r\nd"},
      {"a<br>b<br><br>c", u"a\r\nb\r\n\r\nc"},
      // A break that ends a block makes no line of its own; an empty
      // block makes none at all.
      {"<p>x<br></p><p></p><p><br></p>", u"x\r\n"},
      {"<div>one<div>two</div>three</div>", u"one\r\ntwo\r\nthree"},
      {"<pre>a  b\n\tc</pre>after", u"a  b\r\n\tc\r\nafter"},
      {"<pre> two  blanks </pre>", u" two  blanks "},
      {"&lt;&amp;&eacute;&#8364;&#x4E2D;&nbsp;|", u"<&\u00E9\u20AC\u4E2D\u00A0|"},
      {"<head><title>t</title><style>p{}</style></head><body>v<script>x</script><!-- c --></body>", u"v"},
      {"a\xEF\xBF\xBC"
       "b",
       u"a\uFFFDb"},  // the model's object mark is not text
      {"<h1>Title</h1>body<hr>end", u"Title\r\nbody\r\n\uFFFC\r\nend"},
      {"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(read_good_html(c.html)), c.text) << c.html;
}

// Each case marks the character to look at with an x and lists its complete font, so a property
// that changed by mistake fails too.
TEST(HtmlReadTest, CharacterFormats) {
  struct Case {
    const char* html;
    std::u16string face;
    // Half-points, so 14pt is 28, 16px is 12pt or 24, and 150% of the default 20 is 30.
    int32_t half_points;
    uint32_t style;
    // Red is the lowest byte: rgb(0, 128, 255) becomes 0xFF8000 and navy becomes 0x800000.
    uint32_t colour, background;
  } cases[] = {
      {"<b>x</b>", u"Arial", 20, kStyleBold, 0, kNoColour},
      {"<strong><em><u>x</u></em></strong>", u"Arial", 20, kStyleBold | kStyleItalic | kStyleUnderline, 0, kNoColour},
      {"<font face=\"Times New Roman, serif\" size=\"5\" color=\"#ff0000\">x</font>", u"Times New Roman", 36, 0, 0xFF,
       kNoColour},
      {"<font size=\"+1\">x</font>", u"Arial", 28, 0, 0, kNoColour},
      {"<span style=\"font-weight:700; font-style:italic; text-decoration:underline\">x</span>", u"Arial", 20,
       kStyleBold | kStyleItalic | kStyleUnderline, 0, kNoColour},
      {"<span style=\"color:rgb(0, 128, 255); background-color:#0f0\">x</span>", u"Arial", 20, 0, 0xFF8000, 0x00FF00},
      {"<span style='font-family:\"Courier New\"; font-size:14pt'>x</span>", u"Courier New", 28, 0, 0, kNoColour},
      {"<span style=\"font-size:16px\">x</span>", u"Arial", 24, 0, 0, kNoColour},
      {"<span style=\"font-size:150%\">x</span>", u"Arial", 30, 0, 0, kNoColour},
      {"<b>b<span style=\"font-weight:normal\">x</span></b>", u"Arial", 20, 0, 0, kNoColour},
      {"<h2>x</h2>", u"Arial", 36, kStyleBold, 0, kNoColour},
      {"<tt>x</tt>", u"Courier New", 20, 0, 0, kNoColour},
      {"<span style=\"color:navy !important; font-family:monospace\">x</span>", u"Courier New", 20, 0, 0x800000,
       kNoColour},
  };
  for (const Case& c : cases) {
    Document doc = read_good_html(c.html);
    const std::u16string& text = doc.line(0).text;
    // The x isn't always the first character; one case puts a bold b before it.
    size_t x = text.find(u'x');
    ASSERT_NE(x, std::u16string::npos) << c.html;
    const Font& f = font_at(doc, 0, static_cast<int32_t>(x));
    EXPECT_EQ(f.face, c.face) << c.html;
    EXPECT_EQ(f.half_points, c.half_points) << c.html;
    EXPECT_EQ(f.style, c.style) << c.html;
    EXPECT_EQ(f.colour, c.colour) << c.html;
    EXPECT_EQ(f.background, c.background) << c.html;
  }
}

// Checks alignment, indents and spacing in twips, and the data-ter attributes that carry tags
// through HTML.
TEST(HtmlReadTest, ParagraphFormatsAndTheControlsTags) {
  Document doc = read_good_html(
      "<p align=\"center\">c</p><div style=\"text-align:right;margin-left:1in;text-indent:-18pt\">r</div>"
      "<blockquote>q<p style=\"margin-top:6pt;margin-bottom:12px\">s</p></blockquote>"
      "<div data-ter-ptag=\"4660\" data-ter-pattr=\"16\"><span data-ter-ftag=\"9029\">t</span></div>");
  // The lines are c, r, q, s and t. Later checks index them, so a wrong count ends the test.
  ASSERT_EQ(doc.line_count(), 5);
  EXPECT_EQ(doc.para(doc.line(0).para).align, Align::centre);
  const ParaFormat& r = doc.para(doc.line(1).para);
  EXPECT_EQ(r.align, Align::right);
  EXPECT_EQ(r.left_indent, 1440);
  // -18pt at 20 twips to the point.
  EXPECT_EQ(r.first_indent, -360);
  EXPECT_EQ(doc.para(doc.line(2).para).left_indent, 720);
  const ParaFormat& s = doc.para(doc.line(3).para);
  // The inner paragraph sets no left margin and keeps the 720 of the blockquote around it.
  EXPECT_EQ(s.left_indent, 720);
  EXPECT_EQ(s.space_before, 120);
  // 12px at 15 twips to the pixel; the 6pt above it gives 120.
  EXPECT_EQ(s.space_after, 180);
  EXPECT_EQ(doc.para(doc.line(4).para).tag, 4660);
  EXPECT_EQ(doc.para(doc.line(4).para).attribute, 16u);
  EXPECT_EQ(font_at(doc, 4, 0).tag, 9029);
}

// Each list level adds 360 to the indent. A second paragraph in an item keeps the indent but gets
// no mark, and text after the list returns to 0.
TEST(HtmlReadTest, ListsNestAndNumber) {
  Document doc = read_good_html(
      "<ul><li>a<ul><li>b</li></ul></li><li>c<p>more</p></li></ul>"
      "<ol start=\"3\"><li>three<li>four<li value=\"9\">nine</ol>after");
  struct Expect {
    const char16_t* text;
    int32_t left;
    bool bullet;
    // number is 0 for lines without one. The ordered list starts at 3 and counts on to 4, then
    // value="9" overrides the count; its items also lack end tags.
    int32_t number;
  } lines[] = {{u"a", 360, true, 0},      {u"b", 720, true, 0},     {u"c", 360, true, 0},     {u"more", 360, false, 0},
               {u"three", 360, false, 3}, {u"four", 360, false, 4}, {u"nine", 360, false, 9}, {u"after", 0, false, 0}};
  ASSERT_EQ(doc.line_count(), 8) << dump(doc);
  for (int i = 0; i < 8; ++i) {
    const ParaFormat& p = doc.para(doc.line(i).para);
    EXPECT_EQ(doc.line(i).text, lines[i].text) << i;
    EXPECT_EQ(p.left_indent, lines[i].left) << i;
    EXPECT_EQ(p.bullet, lines[i].bullet) << i;
    EXPECT_EQ(p.number, lines[i].number) << i;
  }
}

// Reads two adjacent tables. The first has given and missing widths, a cell of two lines, an empty
// cell, a spanning cell and borders set in two ways.
TEST(HtmlReadTest, TablesCellsWidthsAndBorders) {
  Document doc = read_good_html(
      "before<table border=\"1\" width=\"600\" bordercolor=\"red\">"
      "<tr><th width=\"100\">h</th><td bgcolor=\"#dddddd\">a<br>b</td><td style=\"width:2in\"></td></tr>"
      "<tr><td colspan=\"2\" style=\"border:none;border-top:2pt solid blue\">wide</td><td>x</td></tr>"
      "</table><table><tr><td>next</td></tr></table>after");
  // One line before, six in the first table, one in the second and one after.
  ASSERT_EQ(doc.line_count(), 9) << dump(doc);
  // Cell id 0 means outside a table.
  EXPECT_EQ(doc.line(0).cell, 0u);
  // clang-format off
  struct Expect {
    int line;
    // column counts the cells of the row, not the grid: the cell after the spanning one is 1.
    uint32_t row, column;
    // The table is 600px, or 9000 twips. In row 0 the first cell takes 1500 and the last 2880,
    // which leaves 4620 for the middle one. Row 1 gives no widths and shares the 9000 by span:
    // 6000 for the cell spanning two columns, 3000 for the other.
    int32_t width;
  } cells[] = {{1, 0, 0, 1500}, {2, 0, 1, 4620}, {3, 0, 1, 4620}, {4, 0, 2, 2880},
               {5, 1, 0, 6000}, {6, 1, 1, 3000}};
  // clang-format on
  for (const Expect& e : cells) {
    const Cell* c = doc.cell(doc.line(e.line).cell);
    ASSERT_NE(c, nullptr) << e.line;
    EXPECT_EQ(c->row, e.row) << e.line;
    EXPECT_EQ(c->column, e.column) << e.line;
    EXPECT_EQ(c->width, e.width) << e.line;
  }
  const Cell* h = doc.cell(doc.line(1).cell);
  // A border of one pixel is 15 twips.
  EXPECT_EQ(h->border[0], 15);
  EXPECT_EQ(h->border_colour[3], 0x0000FFu);
  // A th makes its text bold without a b element.
  EXPECT_EQ(font_at(doc, 1, 0).style, kStyleBold);
  EXPECT_EQ(doc.cell(doc.line(2).cell)->shading, 0xDDDDDDu);
  // Both lines of the cell carry one cell id, so the break didn't split it.
  EXPECT_EQ(doc.line(2).cell, doc.line(3).cell);
  EXPECT_TRUE(doc.line(4).text.empty());  // an empty cell keeps a line
  const Cell* wide = doc.cell(doc.line(5).cell);
  // Index 0 is the top side: the later border-top of 2pt, 40 twips, replaces what border:none set,
  // while side 1 stays 0.
  EXPECT_EQ(wide->border[0], 40);
  EXPECT_EQ(wide->border_colour[0], 0xFF0000u);
  EXPECT_EQ(wide->border[1], 0);
  // Adjacent tables stay apart; text after a table is outside it.
  const Cell* next = doc.cell(doc.line(7).cell);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->table, h->table);
  EXPECT_EQ(doc.line(8).cell, 0u);
}

// Reads links and pictures whose bytes aren't in the page: a picture then has a name and a size,
// and its data stays empty.
TEST(HtmlReadTest, LinksAndPicturesByName) {
  Document doc = read_good_html(
      "<body background=\"paper.gif\"><a href=\"http://example.org/?a=1&amp;b=2\">site</a> "
      "<img src=\"cid:logo@x\" width=\"30\" height=\"20\"><img src=\"cid:logo@x\" width=\"30\" height=\"20\">"
      "<a href=\"JUMP:setup\"><img src=\"C:\\pics\\p.bmp\"></a><img src=\"data:image/png;base64,AAAA\"></body>");
  const Line& line = doc.line(0);
  // Three object marks for four img elements: the data: picture leaves none. "site" takes columns
  // 0 to 3, the blank 4 and the objects 5 to 7.
  ASSERT_EQ(line.text, u"site \uFFFC\uFFFC\uFFFC");
  const Link* link = doc.link(line.attrs[0].link);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->target, u"http://example.org/?a=1&b=2");
  EXPECT_TRUE(font_at(doc, 0, 0).style & kStyleLink);
  // The blank behind the link is not part of it; 0 stands for no link.
  EXPECT_EQ(line.attrs[4].link, 0u);
  const InlineObject* first = doc.object(line.attrs[5].object);
  const InlineObject* second = doc.object(line.attrs[6].object);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->picture, second->picture);  // one picture, asked for once
  const Picture* logo = doc.picture(first->picture);
  EXPECT_EQ(logo->name, u"cid:logo@x");
  EXPECT_TRUE(logo->data.empty());
  // 30px and 20px at 15 twips each give 450 and 300.
  EXPECT_EQ(logo->width, 450);
  EXPECT_EQ(logo->height, 300);
  // A link around a picture is kept in the attribute of the object's character, as for text.
  const Link* picture_link = doc.link(line.attrs[7].link);
  ASSERT_NE(picture_link, nullptr);
  EXPECT_EQ(picture_link->target, u"JUMP:setup");
  EXPECT_EQ(doc.picture(doc.object(line.attrs[7].object)->picture)->name, u"C:\\pics\\p.bmp");
  ASSERT_NE(doc.picture(doc.background_picture), nullptr);
  EXPECT_EQ(doc.picture(doc.background_picture)->name, u"paper.gif");
}

// Covers the ways the reader settles on a character set: meta elements, an XML declaration, a byte
// order mark, and without these valid UTF-8 before Windows-1252.
TEST(HtmlReadTest, CharacterSets) {
  struct Case {
    // A std::string, because the UTF-16 case contains zero bytes; its length of 10 is given so
    // that they aren't taken as the end.
    std::string html;
    const char16_t* text;
  } cases[] = {
      {"<meta charset=\"windows-1251\">\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">\xB1\xE6", u"\u0105\u0107"},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"?><p>\xC3\xA9</p>", u"\u00E9"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},      // valid UTF-8 without a declaration
      {"\xE9t\xE9 \x80", u"\u00E9t\u00E9 \u20AC"},  // else Windows-1252
      {std::string("\xFF\xFE<\0b\0>\0\x41\0", 10), u"A"},
      {"\xEF\xBB\xBF<p>\xE2\x82\xAC</p>", u"\u20AC"},
      {"<meta charset=\"utf-8\">a\xFF"
       "b",
       u"a\uFFFDb"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(read_good_html(c.html)), c.text) << c.html;
}

// Broken, deeply nested or very repetitive markup must still be read successfully with the named
// text present. Where that text ends up is left open.
TEST(HtmlReadTest, BrokenAndHostileMarkupReadsBestEffort) {
  struct Case {
    // Holds its length itself, which the case with a zero byte inside needs.
    std::string html;
    const char16_t* contains;
  } cases[] = {
      {"<p>unclosed <b>bold <i>both</p>next", u"next"},
      {"</td></tr></table>stray ends<table><td>cell", u"stray ends"},
      {"<<<>>> a < b > c <a href=\"x", u"c"},
      {"<p style=\"color:\">x</p><font size=\"huge\" color=\"#zzz\">y</font>", u"y"},
      {"<table><tr><td>" + repeat("<table><tr><td>", 3000) + "deep" + repeat("</td></tr></table>", 3000), u"deep"},
      {repeat("<div>", 100000) + "divs", u"divs"},
      {repeat("<b><i>", 50000) + "inline", u"inline"},
      {repeat("<p>a", 20000) + "<p>z", u"z"},
      {std::string("nul\0byte", 8), u"nulbyte"},
      {"<ul><li>" + repeat("<ol><li>", 2000) + "item", u"item"},
  };
  for (const Case& c : cases) {
    Document doc = read_good_html(c.html);
    // The message shows 80 characters at most, since some inputs run to hundreds of thousands.
    EXPECT_NE(text_of(doc).find(c.contains), std::u16string::npos) << c.html.substr(0, 80);
  }
  Document big;
  // One byte more than the limit is refused as a whole instead of being read in part.
  EXPECT_FALSE(read_html(std::string(kMaxHtmlInput + 1, 'a'), big).ok);
}

// Checks the limit on its own, comparing the markup it returns character by character.
TEST(HtmlReadTest, NestingLimitDropsOnlyWhatIsTooDeep) {
  std::string deep = repeat("<div>", 300) + "x" + repeat("</div>", 300) + "<span>y</span>";
  std::string limited = limit_html_nesting(deep, 256);
  // Of 300 levels the innermost 44 lose both their start and end tags, while the text inside them
  // stays. The span behind them shows that the depth is back at zero after the end tags.
  EXPECT_EQ(limited, repeat("<div>", 256) + "x" + repeat("</div>", 256) + "<span>y</span>");
  // Elements that end themselves do not count as nested.
  for (const std::string& flat :
       {repeat("<p>a", 1000), repeat("<li>a", 1000), repeat("<tr><td>a", 1000), repeat("<br><img src=x>", 1000),
        "<script>" + repeat("<div>", 1000) + "</script>", repeat("<a/>", 1000)})
    EXPECT_EQ(limit_html_nesting(flat, 256), flat) << flat.substr(0, 40);
}

// Calls the value parsers directly, with values at their limits and values they must refuse by
// returning nothing.
TEST(HtmlCssTest, ValuesTheReaderTakes) {
  // Hexadecimal digits count in either case, and the bytes are reversed: red FF ends up lowest.
  EXPECT_EQ(css_colour("#FfA500"), 0x00A5FFu);
  EXPECT_EQ(css_colour("abc"), std::nullopt);  // three letters without # are a name
  // 50% of 255 is 127.5 and rounds up to 0x80.
  EXPECT_EQ(css_colour("rgb(100%, 0%, 50%)"), 0x8000FFu);
  EXPECT_EQ(css_colour("rgb(1,2)"), std::nullopt);
  EXPECT_EQ(css_length("1in", 0), 1440);
  EXPECT_EQ(css_length("2.54cm", 0), 1440);
  EXPECT_EQ(css_length("-10px", 0), -150);
  // An em is taken from the second argument: 2 x 240.
  EXPECT_EQ(css_length("2em", 240), 480);
  EXPECT_EQ(css_length("50%", 240), std::nullopt);
  // A number too large to hold gives nothing, not a clamped length.
  EXPECT_EQ(css_length("1e999pt", 0), std::nullopt);
  EXPECT_EQ(css_font_size("x-large", 20), 36);
  // Sizes too large are clamped to 3276 half-points, while the negative size below is refused.
  EXPECT_EQ(css_font_size("99999pt", 20), 3276);
  EXPECT_EQ(css_font_size("-3pt", 20), std::nullopt);
  // Sizes outside the HTML scale are clamped to it: 9 gives the largest, 72 half-points, and -5,
  // counted from the base size, gives the smallest, 16.
  EXPECT_EQ(html_font_size("9"), 72);
  EXPECT_EQ(html_font_size("-5"), 16);
  // The first face of the list is taken, without its quotes and without the semicolon inside it.
  EXPECT_EQ(css_font_face(" 'Segoe UI;X' , sans-serif"), u"Segoe UIX");
  auto d = css_declarations("A:1; ;b : two words ; c:3 !IMPORTANT;broken");
  // The blank part and the one without a colon are dropped. Of the rest, names become lower case,
  // blanks at the ends go, and !important is cut from the value.
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], (std::pair<std::string, std::string>{"a", "1"}));
  EXPECT_EQ(d[1].second, "two words");
  EXPECT_EQ(d[2].second, "3");
}

namespace {

// Text, formats, links, lists, tables and pictures the HTML form carries.
const char kRichPage[] =
    "<html><body>"
    "<h1>Heading</h1>"
    "<p align=\"center\">Plain <b>bold</b> <i>italic</i> <u>under</u> "
    "<font face=\"Courier New\" color=\"#800000\">code</font> <span style=\"background-color:yellow;font-size:7.5pt\">"
    "mark</span> &eacute;&#x1F600;</p>"
    "<p>See <a href=\"http://example.org/a?b=&quot;c&quot;&amp;d\">the <b>site</b></a> and "
    "<a href=\"JUMP:pictures\"><img src=\"logo.gif\" width=\"40\" height=\"20\"></a>.</p>"
    "<ul><li>one</li><li>two<ul><li>deeper</li></ul></li></ul>"
    "<ol start=\"2\"><li>second</li><li>third</li></ol>"
    "<table border=\"1\"><tr><td width=\"120\" bgcolor=\"#eeeeee\">a1</td><td>b1<br>b1 again</td></tr>"
    "<tr><td></td><td><ul><li>in a cell</li></ul></td></tr></table>"
    "<hr width=\"50%\" size=\"3\">"
    "<div style=\"margin-left:36pt;text-indent:-18pt\" data-ter-ptag=\"4660\">"
    "<span data-ter-ftag=\"4660\">&gt; quoted  text</span></div>"
    "<p><br></p>"
    "</body></html>";

}  // namespace

// Takes the page through HTML, RTF and HTML again. Comparing dumps covers formats as well as text.
TEST(HtmlRoundTripTest, HtmlThroughRtfAndBackKeepsTheDocument) {
  Document first = read_good_html(kRichPage);
  Document through_rtf = read_good_rtf(write_rtf(first));
  std::string html = write_html(through_rtf);
  Document again = read_good_html(html);
  EXPECT_EQ(dump(again), dump(first)) << html;
  // Written again, the page is the same page.
  EXPECT_EQ(write_html(again), html);
}

// Sets up three pictures, one with just a link name and two with bytes, and writes the page with
// and without export settings.
TEST(HtmlWriteTest, BareBodyAsciiAndPictureNames) {
  Document doc = read_good_html("<p>\xC3\xA9 <img src=\"a.gif\"><img src=\"b.png\"><img src=\"c.jpg\"></p>");
  const Line& line = doc.line(0);
  // Column 0 is the é and 1 the blank, so the pictures are at 2, 3 and 4.
  Picture* a = doc.picture(doc.object(line.attrs[2].object)->picture);
  Picture* b = doc.picture(doc.object(line.attrs[3].object)->picture);
  Picture* c = doc.picture(doc.object(line.attrs[4].object)->picture);
  a->link_name = u"12-image1.gif";
  b->data = "\x89PNG";
  b->format = "png";
  c->data = "\xFF\xD8\xFF";
  c->format = "jpeg";
  std::string plain = write_html(doc);
  EXPECT_NE(plain.find("\n<body>\n"), std::string::npos);
  // Characters outside ASCII must be written as numbers, so the page reads the same in whatever
  // ASCII-based character set it is opened.
  EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }));
  EXPECT_NE(plain.find("&#233;"), std::string::npos);
  // Without export settings: the link name, else the name read.
  EXPECT_NE(plain.find("src=\"12-image1.gif\""), std::string::npos);
  EXPECT_NE(plain.find("src=\"b.png\""), std::string::npos);
  // With them: pictures with bytes are files beside the page.
  std::vector<HtmlPictureFile> files;
  // The first argument in the options is the start of the file names; the list receives an entry
  // for each picture to be stored.
  std::string exported = write_html(doc, HtmlWriteOptions{u"12-image"}, &files);
  // The picture without bytes gets no file and keeps its link name in the page.
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].name, u"12-image1.png");
  // Numbers run over the exported files, from 1, and the jpeg format gets the ending .jpg.
  EXPECT_EQ(files[1].name, u"12-image2.jpg");
  // The entry names the picture's id, which lets a caller find the bytes to write.
  EXPECT_EQ(files[1].picture, doc.object(line.attrs[4].object)->picture);
  EXPECT_NE(exported.find("src=\"12-image1.gif\""), std::string::npos);
  EXPECT_NE(exported.find("src=\"12-image2.jpg\""), std::string::npos);
}

// Builds a document through the model instead of from HTML, with values that are awkward in HTML:
// an odd half-point size, blanks at both ends, markup characters, a tab and empty lines at the
// end.
TEST(HtmlWriteTest, ModelDocumentsComeBackThroughHtml) {
  // What the editor makes: fonts, paragraph formats, a link, a table.
  Document doc;
  Font big;
  // 14.5 points: a writer that rounded to whole points would lose the half.
  big.half_points = 29;
  big.style = kStyleBold | kStyleUnderline;
  big.colour = 0x123456;
  big.tag = 4660;
  ParaFormat para;
  para.align = Align::justify;
  para.right_indent = 99;
  para.space_before = 30;
  para.attribute = 16;
  // Returns the position behind the inserted text, where the next insertion continues.
  Pos at = doc.insert(Pos{}, u"  lead <&> blanks\ttab ", CharAttr{doc.font_id(big), 0, 0}, 0);
  at = doc.insert(at, u"\r\nlink", CharAttr{0, doc.add_link(u"mailto:a@b.c"), 0}, 0, false);
  doc.insert(at, u"\r\n\r\n", CharAttr{}, 0, false);
  uint32_t para_id = doc.para_id(para);
  doc.map_paras(0, 0, [&](uint32_t) { return para_id; });
  std::string html = write_html(doc);
  Document back = read_good_html(html);
  SCOPED_TRACE(html);
  // Link text takes the link style; otherwise the documents agree.
  EXPECT_EQ(text_of(back), text_of(doc));
  EXPECT_EQ(doc.font(back.line(0).attrs[0].font), big);
  EXPECT_EQ(back.para(back.line(0).para), para);
  EXPECT_EQ(back.link(back.line(1).attrs[0].link)->target, u"mailto:a@b.c");
}

// Reads two mail bodies from the fuzzer's sample folder and checks for text and structure that
// must be found, without fixing the complete result.
TEST(HtmlReadTest, MailBodiesWithBrokenMarkup) {
  Document outlook = read_good_html(test_file("html_reader_fuzz/mail_outlook.html"));
  std::u16string text = text_of(outlook);
  EXPECT_NE(text.find(u"Hello Anna,"), std::u16string::npos);
  EXPECT_NE(text.find(u"M\u00E4rz are below \u2013 see"), std::u16string::npos);
  EXPECT_EQ(text.find(u"MsoNormal"), std::u16string::npos);  // style sheets are no text
  bool table = false, picture = false, bullet = false;
  for (int32_t l = 0; l < outlook.line_count(); ++l) {
    const Line& line = outlook.line(l);
    table = table || outlook.cell(line.cell);
    bullet = bullet || outlook.para(line.para).bullet;
    for (size_t i = 0; i < line.text.size(); ++i)
      if (const InlineObject* o = line.text[i] == kObjectChar ? outlook.object(line.attrs[i].object) : nullptr)
        picture = picture || (o->kind == ObjectKind::picture &&
                              outlook.picture(o->picture)->name == u"cid:image001.png@01D4A1B2.C3D4E5F0");
  }
  EXPECT_TRUE(table);
  EXPECT_TRUE(picture);
  EXPECT_TRUE(bullet);
  Document broken = read_good_html(test_file("html_reader_fuzz/mail_broken.html"));
  text = text_of(broken);
  for (const char16_t* part : {u"Re: your message", u"Original Message", u"nesting", u"wide", u"tail"})
    EXPECT_NE(text.find(part), std::u16string::npos) << utf8(part);
}

// What the renderer converts: its interface texts wrapped in a font, bold
// through <b>, empty paragraphs, a red centred warning, and coloured runs
// that must come back as font elements.
TEST(HtmlRoundTripTest, TheRenderersTextsSurviveBothWays) {
  const std::string wrapped = "<font style=\"font-family: Tahoma; font-size: 8pt\"><b>Note</b> plain</font>";
  std::string rtf = write_rtf(read_good_html(wrapped));
  EXPECT_NE(rtf.find("Tahoma"), std::string::npos) << rtf;
  // \fs counts half-points, so 8pt is written as 16.
  EXPECT_NE(rtf.find("\\fs16"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b"), std::string::npos) << rtf;
  Document back = read_good_html(write_html(read_good_rtf(rtf)));
  EXPECT_EQ(text_of(back), u"Note plain");
  EXPECT_EQ(font_at(back, 0, 0).face, u"Tahoma");
  EXPECT_EQ(font_at(back, 0, 0).half_points, 16);
  EXPECT_EQ(font_at(back, 0, 0).style, kStyleBold);
  // "Note " takes five characters, so column 5 is the p of "plain", which must not be bold.
  EXPECT_EQ(font_at(back, 0, 5).style, 0u);

  Document empty_paragraph = read_good_rtf(write_rtf(read_good_html("<p>a</p><p><br></p><p>b</p>")));
  // The paragraph holding just a break comes back from RTF as one empty line between the two
  // others.
  EXPECT_EQ(text_of(empty_paragraph), u"a\r\n\r\nb");

  const std::string warning = "<div align=\"center\" style=\"color: red; font-weight: bold\">Careful</div>";
  rtf = write_rtf(read_good_html(warning));
  for (const char* word : {"\\qc", "\\cf", "\\b", "\\red255\\green0\\blue0"})
    EXPECT_NE(rtf.find(word), std::string::npos) << word << " in " << rtf;
  Document red = read_good_rtf(rtf);
  EXPECT_EQ(red.para(red.line(0).para).align, Align::centre);
  EXPECT_EQ(font_at(red, 0, 0).colour, 0x0000FFu);

  // The options dialog takes the colour from "color=" up to the next "</font>".
  std::string html = write_html(read_good_rtf(write_rtf(read_good_html("plain <font color=\"red\">red</font> end"))));
  size_t color = html.find("color=");
  ASSERT_NE(color, std::string::npos) << html;
  // The 16 characters run from "color=" to the closing bracket, so color has to be the last
  // attribute of the element and the run's text starts directly behind it.
  EXPECT_EQ(html.substr(color, 16), "color=\"#ff0000\">");
  size_t end = html.find("</font>", color);
  ASSERT_NE(end, std::string::npos);
  // Cuts out what lies between the start tag and "</font>", the way the dialog does.
  std::string run = html.substr(color + 16, end - color - 16);
  EXPECT_EQ(run.substr(0, run.find_last_not_of(' ') + 1), "red");  // the blank read after it may join it
}
